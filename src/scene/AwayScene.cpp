/*
 * Builds the scene objects for the time away and the special event and wires them to their
 * controllers. BuildAwayScene sets up the competitor lines first, since they need no menu, and
 * then hangs two windows under the main menu's window list. Both windows follow one pattern: the
 * objects and images are made, then the controller component is added and receives them as fields,
 * and the clicks are bound last because a binding needs the finished controller. The code here
 * sets only the starting state; showing, hiding and paying are left to those controllers.
 */
#include "scene/AwayScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progression/BotLine.h"
#include "progression/BotsRecord.h"
#include "progression/DailyRewardBlock.h"
#include "progression/DailyRewardController.h"
#include "progression/MiningController.h"
#include "progression/RewardOnOffController.h"
#include "scene/HudLayout.h"
#include "scene/SceneBuild.h"
#include "scene/art/ArtNames.h"
#include "scene/art/FlagSprites.h"
#include "scene/art/Palette.h"
#include "services/AdButtonController.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
using eng::Vec3;
namespace ui = eng::ui;

namespace {

using namespace scene;

// ---- the offline window -------------------------------------------------------------------------

void BuildMiningWindow(GameObject* windows) {
    // The window's own object stays active for the pause, resume and quit moments; its first child
    // is the panel, hidden until there is something to pay.
    GameObject* window = UiFill("MiningWindow", windows);
    GameObject* panel = UiFill("Panel", window);
    // The group sits on the same object as the dimmed backdrop, so one alpha value fades the
    // backdrop, the box and its contents together. The backdrop fills the window and takes
    // presses, which keeps them off the menu behind it.
    ui::CanvasGroup* alpha = panel->AddComponent<ui::CanvasGroup>();
    UiImage(panel, art::kWhiteSquare, art::palette::kLabelInk.WithAlpha(0.6f), true);

    GameObject* box = UiCentered("Box", panel, {0, hud::kWindowCentreY}, {900, 900});
    UiImage(box, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    SafeAreaRow(box, hud::kSafeWindow);
    GameObject* title = UiElement("Title", box, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 110});
    UiText(title, "WHILE YOU WERE AWAY", 64, art::palette::kLabelInk);
    GameText(title, "AWAY_TITLE");
    GameObject* icon = UiCentered("OfflineIcon", box, {0, 210}, {150, 150});
    UiImage(icon, art::kIconOffline, Color::White());

    GameObject* amountObject = UiCentered("MiningAmount", box, {0, 70}, {700, 140});
    ui::Text* amount = UiText(amountObject, "$ 0", 110, art::palette::kLabelGold);
    UiOutline(amountObject, 6.0f, art::palette::kLabelOutline);

    // The mark is a child that fills the badge, and the controller gets both: the badge as x2Box,
    // the mark alone as x2BoxToAnim. The mark can move or grow while the badge behind it keeps
    // still.
    GameObject* badge = UiCentered("x2Box", box, {0, -50}, {230, 96});
    UiImage(badge, art::kButtonAccent, Color::White(), false, ui::Image::Type::Sliced);
    GameObject* mark = UiFill("x2Mark", badge);
    UiText(mark, "x2", 62, Color::White());
    UiOutline(mark, 4.0f, art::palette::kLabelOutline);

    // The double and the triple button share one place and one size, so at most one of them may be
    // active at a time. With both on, the triple button, made later, would cover the double one.
    GameObject* doubleObject = UiCentered("MiningDoubleButton", box, {0, -210}, {660, 160});
    ui::Button* doubleButton =
        VideoOfferButton(doubleObject, "GET x2", "RESULTS_DOUBLE", TypeWindow::OfflineWindow);
    GameObject* tripleObject = UiCentered("MiningTripleButton", box, {0, -210}, {660, 160});
    ui::Button* tripleButton =
        VideoOfferButton(tripleObject, "GET x3", "RESULTS_TRIPLE", TypeWindow::OfflineWindow);
    GameObject* collectObject = UiCentered("MiningCollectButton", box, {0, -360}, {480, 120});
    // LabelButton makes the caption itself and hands its text back through the last argument. It
    // is needed here only to reach the caption's object, which gets the table key.
    ui::Text* collectText = nullptr;
    ui::Button* collect =
        LabelButton(collectObject, art::kButtonSecondary, "COLLECT", 54, 3.0f, nullptr, &collectText);
    GameText(collectText->gameObject(), "AWAY_COLLECT");

    auto* mining = window->AddComponent<MiningController>([&](MiningController& m) {
        m.ToAlpha = alpha;
        m.CountMining = amount;
        m.DoubleButton = doubleObject;
        m.TripleButton = tripleObject;
        m.x2Box = badge;
        m.x2BoxToAnim = mark;
    });
    ButtonFeel(doubleButton);
    ButtonFeel(tripleButton);
    // Collecting plays the coins' sound.
    ButtonFeel(collect, true);
    // Both video buttons call the same method and the binding passes nothing that tells them
    // apart, so the factor cannot come from the click. Collect goes through a lambda because
    // CloseWindowMining takes an argument, here false.
    doubleButton->onClick.Add(mining, &MiningController::DoubleScore);
    tripleButton->onClick.Add(mining, &MiningController::DoubleScore);
    collect->onClick.Add(
        eng::Event<>::CallbackType::Bind(mining, 0, [mining] { mining->CloseWindowMining(false); }));
    // A short absence leaves the window untouched: it must start hidden.
    panel->SetActive(false);
}

// ---- the competitor lines ----------------------------------------------------------------------

constexpr Color kLineGreen = Color::Hex(0x128B1C);

// A burst of sparks where the rocket passed, switched on when the line is beaten.
GameObject* LineFireworks(GameObject* parent) {
    GameObject* o = Make("Fireworks", parent, {0, 0.3f, 0});
    o->AddComponent<eng::ParticleSystem>([](eng::ParticleSystem& p) {
        auto& main = p.main();
        main.duration = 1.0f;
        main.looping = false;
        // Playing on awake is what ties the burst to the object: it is left switched off at the
        // end, and switching it on starts the system without a separate call.
        main.playOnAwake = true;
        main.startLifetime = eng::MinMaxCurve(0.5f, 0.9f);
        main.startSpeed = eng::MinMaxCurve(2.0f, 4.0f);
        main.startSize = eng::MinMaxCurve(0.1f, 0.22f);
        main.startColor = eng::MinMaxGradient(Color::Hex(0x9CFF6B), Color::Hex(0xFFE066));
        main.gravityModifier = 0.3f;
        // Sparks already in the air keep their place in the world and do not move along if the
        // line is shifted.
        main.simulationSpace = eng::ParticleSystemSimulationSpace::World;
        main.maxParticles = 80;
        // No steady stream: the sparks come from a single burst of 45 at time 0. The limit of 80
        // particles leaves room for that burst, so a larger burst must be checked against it.
        p.emission().rateOverTime = eng::MinMaxCurve(0.0f);
        p.emission().bursts = {eng::ParticleBurst{0.0f, 45, 1, 0.01f}};
        p.shape().shapeType = eng::ParticleSystemShapeType::Circle;
        p.shape().radius = 0.2f;
        p.SetSortingOrder(30);
        p.SetSharedMaterial(eng::Material::Get("Fireworks", art::kShaderAdditive));
    });
    o->SetActive(false);
    return o;
}

// One competitor line: a thin strip across the sky, the nickname box with its flag on the right
// (drawn at twice its size and shown at half, so that it can shrink when beaten), the fireworks,
// and the trigger the climbing rocket meets. Out of view under the ground until it has data.
GameObject* BuildBotLine(eng::Transform* parent) {
    // A template builder is handed a transform that may be null, while Make takes an object.
    // Without a parent the line is built at the top of the scene.
    GameObject* line = Make("BotLine", parent ? parent->gameObject() : nullptr, {0, -20, 0});
    GameObject* canvasObject = WorldCanvas("BotCanvas", line, {}, {1400, 140});
    GameObject* strip = UiElement("Strip", canvasObject, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 8});
    ui::Image* stripImage = UiImage(strip, art::kWhiteSquare, kLineGreen);

    GameObject* box =
        UiElement("Box", canvasObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0}, {200, 6}, {760, 150});
    // At half scale the 760 by 150 box covers 380 by 75 of the canvas, from 10 to 390 right of the
    // centre. Its pivot is at the bottom middle, so when the scale changes the lower edge stays 6
    // above the strip's middle and the box shrinks down towards the strip.
    box->transform().SetLocalScale({0.5f, 0.5f, 1});
    ui::Image* back = UiImage(box, art::kPanel, kLineGreen, false, ui::Image::Type::Sliced);
    GameObject* flag = UiElement("Flag", box, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {144, 96});
    ui::Image* flagImage = UiImage(flag, art::kFlags[0], Color::White());
    // The name starts at 190, 22 past the flag's right edge (24 + 144 = 168), and its width is 760
    // - 210 = 550. It ends at 740 and leaves 20 free on the right. A wider flag needs both numbers
    // changed.
    GameObject* nickObject = UiElement("Nick", box, {0, 0}, {1, 1}, {0, 0.5f}, {190, 0}, {-210, 0});
    ui::Text* nick = UiText(nickObject, "", 64, Color::White(), ui::TextAnchor::MiddleLeft);
    UiOutline(nickObject, 4.0f, art::palette::kLabelOutline);

    GameObject* fireworks = LineFireworks(line);
    // The trigger is 40 wide, far more than the strip needs, so that a rocket steered to the side
    // still crosses it. As a trigger it reports the contact without pushing the rocket back.
    line->AddComponent<eng::BoxCollider2D>([](eng::BoxCollider2D& b) {
        b.SetSize({40, 0.2f});
        b.SetIsTrigger(true);
    });
    line->AddComponent<BotLine>([&](BotLine& l) {
        l.TextNick = nick;
        l.FlagImage = flagImage;
        l.BoxToAnimation = box;
        l.BoxFierworks = fireworks;
        // These two images start in the same green. They are handed over as one list so that a
        // colour change can treat the strip and the box alike.
        l.SpritesFon = {stripImage, back};
    });
    return line;
}

void BuildBotsRecord() {
    // The builder has to be registered under this name before Template asks for it a few lines
    // below.
    eng::Prefabs::Register("BotLine", BuildBotLine);
    GameObject* holder = Make("BotsRecord", nullptr);
    holder->AddComponent<BotsRecord>([](BotsRecord& b) {
        b.BotsPrefab = eng::Prefabs::Template("BotLine");
        // The whole flag table is copied in its own order, so an index into Flags means the same
        // flag as an index into art::kFlags. The first flag, set on a new line, is only a start
        // value.
        b.Flags.assign(std::begin(art::kFlags), std::end(art::kFlags));
    });
}

// ---- the special event --------------------------------------------------------------------------

constexpr Color kMissed = Color::Hex(0xD63A44);
constexpr Color kDone = Color::Hex(0x1FAE74);
// One day takes 340 + 24 = 364 of the list's height, so the view of 680 shows a little less than
// two days. The window's height, the blocks' places and the snap positions are all worked out from
// these three values.
constexpr float kBlockHeight = 340.0f;
constexpr float kBlockGap = 24.0f;
constexpr float kViewHeight = 680.0f;
// The title row, the day list and the three toggle rows under it.
constexpr float kEventHeight = 160.0f + kViewHeight + 30.0f + 350.0f;
static_assert(kEventHeight <= hud::kWindowMaxHeight, "the event window fits under the HUD on 3:4");

// What each day gives, as the block shows it when the day is not a cash day (the game's table keys;
// the cash days show their amount).
const char* const kDayRewards[7] = {
    "EVENT_REWARD_TRAIL", "", "", "", "EVENT_REWARD_PLANET", "EVENT_REWARD_TRAIL", "EVENT_REWARD_ROCKET"};
// Read with day - 1, like the reward keys above. Both tables need one entry for each of the seven
// days, in the same order.
const char* kDayIcons[7] = {art::kIconSpeed, art::kIconCoin,  art::kIconCoin, art::kIconCoin,
                            art::kIconStar,  art::kIconSpeed, art::kIconTank};

// The table key is made from the shown English word: "MISSED" gives "EVENT_MISSED". Changing the
// word here changes the key too, so the text table has to follow.
GameObject* StatusLabel(const std::string& name, GameObject* parent, const std::string& text, Color color) {
    GameObject* o = UiElement(name, parent, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-30, -30}, {300, 120});
    UiText(o, text, 54, color);
    GameText(o, "EVENT_" + text);
    UiOutline(o, 2.0f, art::palette::kLabelInk.WithAlpha(0.25f));
    return o;
}

// Builds one day's block and returns its component. The day must be 1 to 7, since day - 1 is used
// as the index into the icon and reward tables. Blocks are placed from the top of the list
// downwards: day 1 at 0, day 3 at -728.
DailyRewardBlock* BuildDayBlock(GameObject* content, int day) {
    GameObject* block = UiElement("Day" + std::to_string(day), content, {0, 1}, {1, 1}, {0.5f, 1},
                                  {0, -(day - 1) * (kBlockHeight + kBlockGap)}, {-40, kBlockHeight});
    UiImage(block, art::kPanel, Color::White(), false, ui::Image::Type::Sliced);
    GameObject* title = UiElement("Title", block, {0, 1}, {1, 1}, {0, 1}, {36, -22}, {-72, 80});
    ui::Text* titleText =
        UiText(title, "Day " + std::to_string(day), 58, art::palette::kLabelInk, ui::TextAnchor::MiddleLeft);

    // The body leaves out the top 80 of the block, where the title stands: 340 - 80 = 260 high,
    // and moved down by 40 so that its lower edge meets the block's. The things placed at half
    // height in it are therefore centred below the title.
    GameObject* body = UiElement("Content", block, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -40}, {0, -80});
    GameObject* icon = UiElement("Icon", body, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {40, 0}, {150, 150});
    UiImage(icon, kDayIcons[day - 1], Color::White());
    // Left of the collect button and the stage texts; a long prize takes two lines.
    GameObject* rewardObject =
        UiElement("Reward", body, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, 0}, {270, 150});
    ui::Text* reward = UiText(rewardObject, "", 56, art::palette::kLabelGold, ui::TextAnchor::MiddleLeft);
    reward->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    if (*kDayRewards[day - 1]) GameText(rewardObject, kDayRewards[day - 1]);
    UiOutline(rewardObject, 3.0f, art::palette::kLabelOutline);

    // The collect button is a child of this object, so it can be seen and pressed only while the
    // ready state is on. The object covers the whole block, which lets the button be placed by the
    // block's right edge.
    GameObject* ready = UiElement("Ready", block, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    GameObject* collect = UiElement("DailyCollect" + std::to_string(day), ready, {1, 0.5f}, {1, 0.5f},
                                    {1, 0.5f}, {-30, -30}, {340, 130});
    ui::Text* collectText = nullptr;
    ui::Button* collectButton =
        LabelButton(collect, art::kButtonPrimary, "COLLECT", 50, 3.0f, nullptr, &collectText);
    GameText(collectText->gameObject(), "AWAY_COLLECT");
    GameObject* completed = StatusLabel("Completed", block, "COLLECTED", kDone);
    GameObject* fail = StatusLabel("Missed", block, "MISSED", kMissed);
    GameObject* waiting = UiElement("Waiting", block, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // The lock takes 60 to 180 from the left, and the timer begins where it ends: its centre is
    // moved right by 80 and its width cut by 200, so it runs from 180 to 20 before the right edge.
    // The lock lies over the spot of the prize icon (40 to 190), so the two overlap when the body
    // is shown as well.
    GameObject* lock = UiElement("Lock", waiting, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {60, -40}, {120, 120});
    UiImage(lock, art::kIconLock, Color::White());
    GameObject* timerObject =
        UiElement("Timer", waiting, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {80, -40}, {-200, 110});
    ui::Text* timer = UiText(timerObject, "", 64, art::palette::kLabelInk);

    // These three stay null on days other than 2 and 4, and the block's component is given the
    // nulls as they are. Code that uses the fields has to check them first.
    GameObject* freeButton = nullptr;
    GameObject* extraReady = nullptr;
    GameObject* extraFail = nullptr;
    if (day == 2 || day == 4) {
        // The extra reward of the day is already the player's from the first start.
        const std::string extra = day == 2 ? "+ AUTO BOOST" : "+ ROCKET";
        const std::string extraKey = day == 2 ? "EVENT_EXTRA_BOOST" : "EVENT_EXTRA_ROCKET";
        freeButton = UiElement("FreeReward", body, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, -70}, {200, 56});
        UiImage(freeButton, art::kButtonAccent, Color::White(), false, ui::Image::Type::Sliced);
        GameObject* freeLabel = UiFill("Label", freeButton);
        UiText(freeLabel, "FREE", 36, Color::White());
        GameText(freeLabel, "UPGRADE_FREE");
        extraReady = UiElement("ExtraReady", body, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, 70}, {270, 56});
        UiText(extraReady, extra, 38, kDone, ui::TextAnchor::MiddleLeft);
        GameText(extraReady, extraKey);
        extraFail = UiElement("ExtraFail", body, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {200, 70}, {270, 56});
        UiText(extraFail, extra, 38, Color::Hex(0x8A8F99), ui::TextAnchor::MiddleLeft);
        GameText(extraFail, extraKey);
    }

    // The entries of StatusList are plain objects with nothing that names their state, so the
    // position carries the meaning: ready, collected, missed, waiting. Adding or moving an entry
    // has to be matched where the list is read.
    auto* component = block->AddComponent<DailyRewardBlock>([&](DailyRewardBlock& b) {
        b.DayNumber = day;
        b.Content = body;
        b.TitleText = titleText;
        b.TimerText = timer;
        b.RewardText = reward;
        b.StatusList = {ready, completed, fail, waiting};
        b.FreeRewardButton = freeButton;
        b.ExtraRewardReady = extraReady;
        b.ExtraRewardFail = extraFail;
    });
    ButtonFeel(collectButton, true);
    collectButton->onClick.Add(component, &DailyRewardBlock::GetRewards_1);
    return component;
}

// The name serves three times: "ToggleTrail1" names the button, "ToggleTrail1Row" the row, and
// "EVENT_TOGGLE_ToggleTrail1" is the caption's table key. The height y is measured from the
// window's lower edge to the row's lower edge.
void BuildToggleRow(GameObject* parent, const std::string& name, const std::string& caption, float y,
                    RewardOnOffList type) {
    GameObject* row = UiElement(name + "Row", parent, {0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {-80, 100});
    // The caption starts 20 from the left and is 340 narrower than the row, so it ends 320 before
    // the right edge. The button takes the last 290 (280 and a margin of 10), which leaves 30
    // between them.
    GameObject* label = UiElement("Caption", row, {0, 0}, {1, 1}, {0, 0.5f}, {20, 0}, {-340, 0});
    UiText(label, caption, 46, art::palette::kLabelInk, ui::TextAnchor::MiddleLeft);
    GameText(label, "EVENT_TOGGLE_" + name);
    GameObject* buttonObject = UiElement(name, row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-10, 0}, {280, 96});
    ui::Text* text = nullptr;
    // The button starts with an empty caption, because its wording depends on the reward's state.
    // The text goes to the toggle's component as EnableText.
    ui::Button* button = LabelButton(buttonObject, art::kButtonSecondary, "", 44, 3.0f, nullptr, &text);
    auto* toggle = buttonObject->AddComponent<RewardOnOffController>([&](RewardOnOffController& r) {
        r.CurrentType = type;
        r.EnableText = text;
    });
    ButtonFeel(button, true);
    button->onClick.Add(toggle, &RewardOnOffController::ChangeStatus);
}

void BuildDailyWindow(GameObject* windows) {
    // Starts active: its first frame hides it, and the singleton base finds it while hidden.
    GameObject* window = UiFill("DailyRewardWindow", windows);
    ui::CanvasGroup* fade = window->AddComponent<ui::CanvasGroup>();
    // The window is active until its first frame, so without the zero alpha it could be seen for a
    // moment while the scene starts.
    fade->SetAlpha(0.0f);
    UiImage(window, art::kWhiteSquare, art::palette::kLabelInk.WithAlpha(0.6f), true);

    GameObject* body =
        UiCentered("Body", window, {0, hud::kWindowCentreY}, {hud::kWindowMaxWidth, kEventHeight});
    UiImage(body, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    SafeAreaRow(body, hud::kSafeTallWindow);
    // Clear of the close button in the corner.
    GameObject* title = UiElement("Title", body, {0, 1}, {1, 1}, {0.5f, 1}, {0, -40}, {-280, 100});
    UiText(title, "SPECIAL EVENT", 76, art::palette::kLabelInk);
    GameText(title, "EVENT_TITLE");
    GameObject* close = UiElement("DailyRewardClose", body, {1, 1}, {1, 1}, {1, 1}, {-20, -20}, {110, 110});
    UiImage(close, art::kButtonRound, Color::White(), true);
    UiImage(UiCentered("Icon", close, {0, 2}, {66, 66}), art::kIconClose, Color::White());
    ui::Button* closeButton = close->AddComponent<ui::Button>();
    ButtonFeel(closeButton, true);

    GameObject* viewport =
        UiElement("DailyScroll", body, {0, 1}, {1, 1}, {0.5f, 1}, {0, -160}, {-40, kViewHeight});
    // The mask cuts off the blocks that reach past the view. The image under it is fully
    // transparent and is there to take the touch, so that a drag begun in a gap between two blocks
    // still scrolls the list.
    viewport->AddComponent<ui::RectMask2D>();
    UiImage(viewport, art::kWhiteSquare, Color::White().WithAlpha(0.0f), true);
    // Seven days of 364 make 2548. The last gap is counted as well, so the list ends 24 below day
    // 7.
    const float contentHeight = 7 * (kBlockHeight + kBlockGap);
    GameObject* content =
        UiElement("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, contentHeight});
    ui::ScrollRect* scroll = viewport->AddComponent<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.SetContent(content->GetComponent<ui::RectTransform>());
        s.SetHorizontal(false);
        s.SetVertical(true);
    });
    // Sits on the same object as the scroll view, so the start and the end of a drag can be passed
    // on to the controller while the view does the scrolling itself.
    auto* drag = viewport->AddComponent<ui::EventTrigger>();
    for (int day = 1; day <= 7; ++day) BuildDayBlock(content, day);

    // Rows of 100 placed every 110 leave 10 between them. The upper edge of the top row is at 250
    // + 100 = 350, the share set aside in kEventHeight; a fourth row needs that number raised.
    BuildToggleRow(body, "ToggleTrail1", "TRAIL 1", 250, RewardOnOffList::Trail_1_Enable);
    BuildToggleRow(body, "ToggleTrail2", "TRAIL 2", 140, RewardOnOffList::Trail_2_Enable);
    BuildToggleRow(body, "ToggleAutoEndBoost", "AUTO BOOST", 30, RewardOnOffList::AutoEndBoostEnable);

    // Day d at the top of the view: 1 for the first day, 0 for the last that can reach the top.
    std::vector<float> positions;
    // The list can travel 2548 - 680 = 1868. Day 2 gives 1 - 364 / 1868, about 0.81, and day 6
    // about 0.03. Day 7 would come out below 0 and is clamped to 0: it cannot reach the top, and
    // the view stops at the end of the list. Entry d - 1 belongs to day d.
    const float travel = contentHeight - kViewHeight;
    for (int day = 1; day <= 7; ++day)
        positions.push_back(std::clamp(1.0f - (day - 1) * (kBlockHeight + kBlockGap) / travel, 0.0f, 1.0f));

    auto* daily = window->AddComponent<DailyRewardController>([&](DailyRewardController& d) {
        d.FadeWindow = fade;
        d.AnimateWindow = body;
        d.ScrollList = scroll;
        d.ListScrollBlock = positions;
    });
    closeButton->onClick.Add(
        eng::Event<>::CallbackType::Bind(daily, 0, [daily] { daily->CloseWindow(true); }));
    scroll->onValueChanged.Add(
        eng::Event<eng::Vec2>::CallbackType::Bind(daily, 0, [daily](eng::Vec2) { daily->ProgressSnap(); }));
    // A new touch cancels a running snap, which would otherwise pull the list against the finger.
    // The snap starts again when the drag ends.
    drag->onBeginDrag.Add(eng::Event<const ui::PointerEventData&>::CallbackType::Bind(
        daily, 0, [daily](const ui::PointerEventData&) { daily->CancelSnap(); }));
    drag->onEndDrag.Add(eng::Event<const ui::PointerEventData&>::CallbackType::Bind(
        daily, 1, [daily](const ui::PointerEventData&) { daily->StartSnap(); }));
}

}  // namespace

void BuildAwayScene() {
    BuildBotsRecord();
    // Without the main menu or its "Windows" child neither window is built and nothing is
    // reported. The competitor lines exist by then, because they were built before this check.
    GameObject* menu = eng::FindObjectByName("MainMenu", true);
    eng::Transform* windows = menu ? menu->transform().Find("Windows") : nullptr;
    if (!windows) return;
    BuildMiningWindow(windows->gameObject());
    BuildDailyWindow(windows->gameObject());
}
