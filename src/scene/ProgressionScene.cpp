/*
 * Builds the menu canvas, the results window and the record line as object trees, then hands their
 * texts, groups and images to the controllers that drive them. The menu root gets three full-size
 * layers, and each builder receives the layer it fills. Controllers are attached after the objects
 * they refer to, because their fields are filled from pointers the building helpers return. Two
 * small structs carry such pointers from one builder to the next. The code here sets starting
 * values and click listeners; later showing, fading and counting belong to the attached
 * components.
 */
#include "scene/ProgressionScene.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/FinalWindow.h"
#include "progression/LeftButtonAlpha.h"
#include "progression/OpenWindowButton.h"
#include "progression/RecordController.h"
#include "progression/SkinsController.h"
#include "progression/StarTextController.h"
#include "progression/UICounts.h"
#include "scene/HudLayout.h"
#include "scene/SceneBuild.h"
#include "scene/art/ArtNames.h"
#include "scene/art/Palette.h"
#include "services/AdButtonController.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

using namespace scene;

// ---- helpers ----------------------------------------------------------------------------------

ui::CanvasGroup* Group(GameObject* o) {
    return o->AddComponent<ui::CanvasGroup>();
}

// A one-shot spray of sparks, switched on by the record show.
GameObject* FireWork(const std::string& name, GameObject* parent, Vec3 position, Color from, Color to) {
    GameObject* o = Make(name, parent, position);
    o->AddComponent<eng::ParticleSystem>([&](eng::ParticleSystem& p) {
        auto& main = p.main();
        main.duration = 1.2f;
        main.looping = false;
        main.playOnAwake = true;
        main.startLifetime = eng::MinMaxCurve(0.6f, 1.1f);
        main.startSpeed = eng::MinMaxCurve(2.5f, 5.0f);
        main.startSize = eng::MinMaxCurve(0.12f, 0.28f);
        main.startColor = eng::MinMaxGradient(from, to);
        main.gravityModifier = 0.35f;
        // Particles already in flight keep their place in the world if the line they hang under is
        // moved.
        main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
        main.maxParticles = 120;
        // The steady rate is zero, so all particles come from the single burst of 60 at time 0.
        // The cap of 120 is twice that, so it never cuts the burst short.
        p.emission().rateOverTime = eng::MinMaxCurve(0.0f);
        p.emission().bursts = {eng::ParticleBurst{0.0f, 60, 1, 0.01f}};
        p.shape().shapeType = eng::ParticleSystemShapeType::Circle;
        p.shape().radius = 0.15f;
        // The white keys leave the start colour as it is; only the alpha changes. It stays full
        // for 60 % of a particle's life and then runs out: a particle living 1.0 s is opaque for
        // 0.6 s and fades over the last 0.4 s.
        p.colorOverLifetime().enabled = true;
        p.colorOverLifetime().color = eng::Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                                    {{1.0f, 0.0f}, {1.0f, 0.6f}, {0.0f, 1.0f}});
        p.SetSortingOrder(30);
        p.SetSharedMaterial(eng::Material::Get("Fireworks", art::kShaderAdditive));
    });
    // Left off until the record show needs it; the object is reached later through the list given
    // to RecordController.
    o->SetActive(false);
    return o;
}

// ---- the main menu ----------------------------------------------------------------------------

struct Menu {
    GameObject* root = nullptr;
    GameObject* startMenu = nullptr;
    GameObject* windows = nullptr;
    GameObject* topBar = nullptr;
};

Menu BuildMenuCanvas() {
    Menu m;
    m.root = UiCanvas("MainMenu", ProgressionScene::kMenuSortingOrder);
    // In drawing order: the menu, the windows over it, then the counters, which stay readable over
    // a window's dimmed backdrop.
    m.startMenu = UiFill("StartMenu", m.root);
    m.windows = UiFill("Windows", m.root);
    m.topBar = UiFill("TopBar", m.root);
    return m;
}

// Carries the counter texts out of BuildCounters, so that BuildProgressionScene can pass them to
// UICounts once the whole menu is built.
struct Counters {
    ui::Text* money = nullptr;
    ui::Text* height = nullptr;
    ui::Text* record = nullptr;
    // Holds the outlines of the height and the money text. The outline of the record text is not
    // among them.
    std::vector<eng::Handle<ui::Outline>> outlines;
};

// The second row of the HUD: the height counter beside the flight HUD's height indicator on the
// left half, the money on the right half; the new-best line under them. Each sits on its plate.
Counters BuildCounters(GameObject* topBar) {
    Counters c;
    const Color plate = art::palette::kLabelInk.WithAlpha(hud::kPlateAlpha);
    GameObject* heightPill =
        UiElement("HeightPill", topBar, {0, 1}, {0.5f, 1}, {0, 1}, {0, -hud::kRowTop}, {0, 0});
    ui::RectTransform* heightRect = heightPill->GetComponent<ui::RectTransform>();
    // The two offsets replace the position and size given at creation. They put the pill from 164
    // units off the left edge to 12 units short of the middle, and from 244 to 372 units below the
    // top. On a canvas 788 units wide that is 164 to 382.
    heightRect->SetOffsetMin({hud::kHeightLeft, -hud::kRowTop - hud::kRowHeight});
    heightRect->SetOffsetMax({-hud::kGap * 0.5f, -hud::kRowTop});
    UiImage(heightPill, art::kPanel, plate, false, ui::Image::Type::Sliced);
    // Both pills take up at most half the width, so they ask for the doubled move: -220, which
    // halves to the -110 of the full-width record line. With different values the rows would drift
    // apart on a device with a notch.
    SafeAreaRow(heightPill, hud::kSafeTopNarrow);
    // Stretched over the pill: shifted 24 units in and 48 units narrower, which leaves 24 units
    // free at both ends.
    GameObject* height = UiElement("HeightCounter", heightPill, {0, 0}, {1, 1}, {0, 0.5f}, {24, 0}, {-48, 0});
    c.height = UiText(height, "0", 64, Color::White(), ui::TextAnchor::MiddleLeft);
    c.outlines.push_back(UiOutline(height, 4.0f, art::palette::kLabelOutline));

    GameObject* pill = UiElement("MoneyPill", topBar, {0.5f, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 0});
    ui::RectTransform* pillRect = pill->GetComponent<ui::RectTransform>();
    // Mirrors the height pill: it starts 12 units right of the middle, so the gap between the two
    // is the full kGap of 24, and it ends kMargin before the right edge.
    pillRect->SetOffsetMin({hud::kGap * 0.5f, -hud::kRowTop - hud::kRowHeight});
    pillRect->SetOffsetMax({-hud::kMargin, -hud::kRowTop});
    UiImage(pill, art::kPanel, plate, false, ui::Image::Type::Sliced);
    SafeAreaRow(pill, hud::kSafeTopNarrow);
    GameObject* coin = UiElement("CoinIcon", pill, {0, 0.5f}, {0, 0.5f}, {0.5f, 0.5f}, {56, 0}, {80, 80});
    UiImage(coin, art::kIconCoin, Color::White());
    // Pinned to the right end and 128 units narrower than the pill, so its box begins 104 units
    // from the left. The coin spans 16 to 96, which leaves 8 units between them; a larger coin
    // needs a narrower text.
    GameObject* money = UiElement("MoneyText", pill, {0, 0}, {1, 1}, {1, 0.5f}, {-24, 0}, {-128, 0});
    c.money = UiText(money, "0", 56, Color::White(), ui::TextAnchor::MiddleRight);
    c.outlines.push_back(UiOutline(money, 3.0f, art::palette::kLabelOutline));

    // Follows directly under the pills, from 380 to 450 units below the top edge, with kMargin
    // free on both sides. The text starts empty.
    GameObject* record = UiElement("RecordText", topBar, {0, 1}, {1, 1}, {0.5f, 1}, {0, -hud::kRecordTop},
                                   {-2 * hud::kMargin, hud::kRecordHeight});
    c.record = UiText(record, "", 48, art::palette::kLabelGold);
    SafeAreaRow(record, hud::kSafeTop);
    UiOutline(record, 3.0f, art::palette::kLabelOutline);
    return c;
}

// The title and the left button column, faded by the windows that open over the menu.
void BuildMenuContent(GameObject* startMenu) {
    // Under the HUD rows, narrow enough to pass between the button columns on every screen.
    GameObject* titleGroup =
        UiElement("TitleGroup", startMenu, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -hud::kTitleTop}, {740, 220});
    // The title and the tagline share this group, so one alpha fades both. It is nested in the
    // group that BuildProgressionScene later puts on the whole start menu.
    ui::CanvasGroup* titleAlpha = Group(titleGroup);
    SafeAreaRow(titleGroup, hud::kSafeTop);
    // The title takes the upper 150 units of the 220 and the tagline the lower 64, so 6 units
    // remain between them.
    GameObject* title = UiElement("Title", titleGroup, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150});
    UiText(title, "LIFTOFF", 120, Color::White());
    GameText(title, "MENU_TITLE");
    ui::Outline* titleOutline = UiOutline(title, 7.0f, art::palette::kLabelOutline);
    GameObject* tagline = UiElement("Tagline", titleGroup, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 64});
    UiText(tagline, "HOW HIGH CAN YOU GO?", 40, art::palette::kLabelGold);
    GameText(tagline, "MENU_TAGLINE");
    UiOutline(tagline, 3.0f, art::palette::kLabelOutline);
    startMenu->AddComponent<StarTextController>([&](StarTextController& s) {
        s.ToAlpha = {titleAlpha};
        s.ToAlphaOutline = titleOutline;
    });

    // Hangs from the middle of the left edge, not from the top, so its distance to the rows
    // depends on the screen's height. On the shortest screen, 1663 units, its top is 831.5 - 314 -
    // 115 = 402.5 units down, still below the pills that end at 372.
    GameObject* left =
        UiElement("LeftButtons", startMenu, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {36, 314}, {180, 230});
    ui::CanvasGroup* leftAlpha = Group(left);
    left->AddComponent<LeftButtonAlpha>([&](LeftButtonAlpha& l) { l.ToAlpha = leftAlpha; });
    GameObject* daily =
        UiElement("DailyRewardButton", left, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {160, 160});
    UiImage(daily, art::kButtonRound, Color::White(), true);
    GameObject* star = UiCentered("Icon", daily, {0, 4}, {96, 96});
    UiImage(star, art::kIconStar, Color::White());
    auto* opener = daily->AddComponent<OpenWindowButton>();
    // The button gets its haptics and sound component first and its action after that, the same
    // order as the buttons of the results window.
    ui::Button* dailyButton = daily->AddComponent<ui::Button>();
    // The window's opening plays its own fanfare.
    ButtonFeel(dailyButton, true);
    dailyButton->onClick.Add(opener, &OpenWindowButton::OpenDailyReward);
    GameObject* caption = UiElement("Caption", left, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 60});
    UiText(caption, "EVENT", 40, Color::White());
    GameText(caption, "MENU_EVENT");
    UiOutline(caption, 3.0f, art::palette::kLabelOutline);
}

// ---- the results window -----------------------------------------------------------------------

void BuildFinalWindow(GameObject* windows) {
    // Starts active: its first frame hides it, and the singleton base finds it while hidden.
    GameObject* window = UiFill("FinalWindow", windows);
    // This group covers the backdrop and the panel together, while AnimateWindow below names the
    // panel alone, so the backdrop can fade without moving.
    ui::CanvasGroup* alpha = Group(window);
    // The dim backdrop keeps touches away from the menu and the press area below.
    UiImage(window, art::kWhiteSquare, art::palette::kLabelInk.WithAlpha(0.6f), true);

    // Below the HUD counters, which stay on top of the window, and below the overheat warning, which
    // stays shown over the results after an overheat explosion, down to the shortest screen (3:4).
    constexpr float kPanelHeight = 980.0f;
    // Works out to -(396 + 120 + 12 + 490 - 831.5) = -186.5, measured from the screen's centre
    // with up as positive. On the shortest screen the panel then runs from 528 to 1508 units below
    // the top, 12 units under the warning. Taller screens only widen that distance, because the
    // panel hangs from the centre and the warning from the top.
    constexpr float kPanelY = -(hud::kWarningTop + hud::kWarningHeight + hud::kGap * 0.5f +
                                kPanelHeight * 0.5f - hud::kShortestScreenHeight * 0.5f);
    // 900 units wide on 9:16, narrower on narrower screens so it keeps a margin on the narrowest.
    GameObject* panel = UiElement("Panel", window, {0.226f, 0.5f}, {0.774f, 0.5f}, {0.5f, 0.5f}, {0, kPanelY},
                                  {308, kPanelHeight});
    // The panel's width is 54.8 % of the canvas plus 308 units: about 844 on a canvas 978 wide and
    // about 740 on one 788 wide, where 24 units stay free on each side.
    UiImage(panel, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    SafeAreaRow(panel, hud::kSafeWindow);

    GameObject* titleObject = UiElement("Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 110});
    ui::Text* title = UiText(titleObject, "GREAT FLIGHT!", 72, art::palette::kLabelInk);
    GameText(titleObject, "RESULTS_TITLE");

    GameObject* glow = UiCentered("Glow", panel, {0, 170}, {760, 340});
    UiImage(glow, art::kSoftGlow, art::palette::kLabelGold.WithAlpha(0.35f));
    GameObject* coin = UiCentered("CoinIcon", panel, {-300, 180}, {110, 110});
    UiImage(coin, art::kIconCoin, Color::White());
    GameObject* scoreObject = UiCentered("Score", panel, {40, 180}, {620, 160});
    ui::Text* score = UiText(scoreObject, "$ 0", 120, art::palette::kLabelGold);
    UiOutline(scoreObject, 6.0f, art::palette::kLabelOutline);

    // The doubling badge under the amount: every award of this window is doubled.
    GameObject* badge = UiCentered("x2Box", panel, {0, 40}, {230, 96});
    UiImage(badge, art::kButtonAccent, Color::White(), false, ui::Image::Type::Sliced);
    GameObject* mark = UiFill("x2Mark", badge);
    UiText(mark, "x2", 62, Color::White());
    UiOutline(mark, 4.0f, art::palette::kLabelOutline);

    // The double and the triple offer fill the same rectangle, so at most one of them may be
    // active at a time. The window receives both objects in order to switch them.
    GameObject* doubleObject = UiCentered("DoubleButton", panel, {0, -140}, {660, 170});
    ui::Button* doubleButton =
        VideoOfferButton(doubleObject, "GET x2", "RESULTS_DOUBLE", TypeWindow::FinalWindow);
    GameObject* tripleObject = UiCentered("TripleButton", panel, {0, -140}, {660, 170});
    ui::Button* tripleButton =
        VideoOfferButton(tripleObject, "GET x3", "RESULTS_TRIPLE", TypeWindow::FinalWindow);

    GameObject* continueObject = UiCentered("ContinueButton", panel, {0, -345}, {480, 130});
    // Filled by LabelButton. The label's own object is needed because the localization component
    // goes beside the Text, not on the button.
    ui::Text* continueText = nullptr;
    ui::Button* continueButton =
        LabelButton(continueObject, art::kButtonSecondary, "CONTINUE", 56, 3.0f, nullptr, &continueText);
    GameText(continueText->gameObject(), "RESULTS_CONTINUE");

    // Attached once all the parts exist, as every field here points at an object built above.
    auto* results = window->AddComponent<FinalWindow>([&](FinalWindow& w) {
        w.Score = score;
        w.TextTitle = title;
        w.ToAlpha = alpha;
        w.AnimateWindow = panel;
        w.DoubleButton = doubleObject;
        w.TripleButton = tripleObject;
        w.x2Box = badge;
        w.x2BoxToAnim = mark;
    });
    for (ui::Button* b : {doubleButton, tripleButton, continueButton}) ButtonFeel(b);
    // Both offers lead to the same handler, which is not told by the listener which button was
    // pressed.
    doubleButton->onClick.Add(results, &FinalWindow::DoubleScore);
    tripleButton->onClick.Add(results, &FinalWindow::DoubleScore);
    // Restart takes an argument, so a lambda fixes it to false; the callback is bound to the
    // window component that the lambda uses.
    continueButton->onClick.Add(
        eng::Event<>::CallbackType::Bind(results, 0, [results] { results->Restart(false); }));
}

// ---- the record line --------------------------------------------------------------------------

void BuildRecordLine() {
    // Out of view above the pad until a record places it.
    GameObject* line = Make("RecordLine", nullptr, {0, 30, 0});
    // The world canvas is scaled by 0.01, so 1400 by 140 units measure 14 by 1.4 in the world, and
    // the 12-unit strip is 0.12 thick.
    GameObject* canvasObject = WorldCanvas("RecordCanvas", line, {}, {1400, 140});
    GameObject* strip = UiElement("Line", canvasObject, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 12});
    ui::Image* image = UiImage(strip, art::kWhiteSquare, art::palette::kLabelGold.WithAlpha(0.9f));
    // Its lower edge sits 12 units above the centre, 6 above the strip's upper edge. The label is
    // a separate object from the strip because RecordController moves it alone.
    GameObject* label =
        UiElement("Label", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {-250, 12}, {360, 110});
    GameObject* flag = UiElement("Flag", label, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 100});
    UiImage(flag, art::kIconRecordFlag, Color::White());
    // Starts 110 units in, 10 past the 100-unit flag, and gives up the same 110 in width so that
    // it still ends at the label's right edge.
    GameObject* caption = UiElement("Caption", label, {0, 0}, {1, 1}, {0, 0.5f}, {110, 0}, {-110, 0});
    UiText(caption, "RECORD", 64, art::palette::kLabelGold, ui::TextAnchor::MiddleLeft);
    GameText(caption, "RECORD_LINE");
    UiOutline(caption, 4.0f, art::palette::kLabelOutline);

    // Children of the line and not of its canvas, so these positions are in world units, free of
    // the 0.01 scale, and follow the line wherever it is placed.
    std::vector<eng::Handle<GameObject>> fireworks = {
        FireWork("FireWork_0", line, {-3.0f, 0.6f, 0}, Color::Hex(0xFFE066), Color::Hex(0xFF6A3D)),
        FireWork("FireWork_1", line, {3.0f, 0.9f, 0}, Color::Hex(0x7FE3FF), Color::Hex(0x9B6BFF)),
        FireWork("FireWork_2", line, {0.0f, 1.6f, 0}, Color::Hex(0xFF8AD8), Color::Hex(0xFFE066)),
    };
    line->AddComponent<RecordController>([&](RecordController& r) {
        r.Line = image;
        r.ToMove = label;
        r.FireWork = fireworks;
    });
}

}  // namespace

// The canvas comes first, since the other builders hang their objects under its layers. The
// counters must be built before UICounts is attached, as it takes their texts and outlines.
void BuildProgressionScene() {
    Menu menu = BuildMenuCanvas();
    Counters counters = BuildCounters(menu.topBar);
    BuildMenuContent(menu.startMenu);
    BuildFinalWindow(menu.windows);
    // The start menu and the top bar each get their own group, so they can be faded apart. The
    // windows layer between them gets none and is untouched by either fade.
    ui::CanvasGroup* startMenu = Group(menu.startMenu);
    ui::CanvasGroup* topBar = Group(menu.topBar);
    menu.root->AddComponent<UICounts>([&](UICounts& u) {
        u._totalScoreText = counters.money;
        u._heightRocketText = counters.height;
        u.RecordText = counters.record;
        u.StartMenu = startMenu;
        u.BarIndicator = topBar;
        u.OutlinesText = counters.outlines;
    });
    BuildRecordLine();
    GameObject::Create("SkinsController")->AddComponent<SkinsController>();
}
