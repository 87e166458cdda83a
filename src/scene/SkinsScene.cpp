#include "scene/SkinsScene.h"

#include <string>
#include <vector>

#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "progression/CustomPlanetController.h"
#include "progression/SkinPlanet.h"
#include "progression/SkinWindowOpen.h"
#include "progression/WipeController.h"
#include "scene/HudLayout.h"
#include "scene/SceneBuild.h"
#include "scene/art/ArtNames.h"
#include "scene/art/Palette.h"
#include "scene/art/SkinSprites.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

namespace SkinsScene {
namespace {

using R = ListRockets;
using S = SettingsRocketList;

// Skin number -> rocket: the default, the seven height rockets, the seven world rockets (world s at
// s + 7), the VIP, the three real-life rockets, the five unique ones and the two bought ones (the
// special event's prize last, at 25). Every rocket but the default and the prize is open from the
// first start; the unique and bought ones have no height entry, so only their force-open rule
// decides them.
const RocketEntry kRocketTable[kRocketSkins] = {
    {R::Rocket_0, true},
    {R::Rocket_1},
    {R::Rocket_2},
    {R::Rocket_3},
    {R::Rocket_4},
    {R::Rocket_5},
    {R::Rocket_6},
    {R::Rocket_7},
    {R::Rocket_World_1, false, false, false, 1},
    {R::Rocket_World_2, false, false, false, 2},
    {R::Rocket_World_3, false, false, false, 3},
    {R::Rocket_World_4, false, false, false, 4},
    {R::Rocket_World_5, false, false, false, 5},
    {R::Rocket_World_6, false, false, false, 6},
    {R::Rocket_World_7, false, false, false, 7},
    {R::Rocket_VIP},
    {R::Rocket_8, false, false, false, 0, S::WW2},
    {R::Rocket_9, false, false, false, 0, S::Falcon},
    {R::Rocket_10, false, false, false, 0, S::Apollo},
    {R::Rocket_Unique_1, false, true},
    {R::Rocket_Unique_2, false, true},
    {R::Rocket_Unique_3, false, true},
    {R::Rocket_Unique_4, false, true},
    {R::Rocket_Unique_5, false, true},
    {R::Rocket_Buy_1, false, true},
    {R::Rocket_Buy_2, false, true, true},
};

}  // namespace

// Hands out a reference into the static table, so it stays valid for the whole run. Numbers 0 to
// 25 pass the range check; -1 or 26 gives row 0, so a caller needs no check of its own.
const RocketEntry& RocketAt(int skinNumber) {
    return skinNumber >= 0 && skinNumber < kRocketSkins ? kRocketTable[skinNumber] : kRocketTable[0];
}

}  // namespace SkinsScene

namespace {

using namespace scene;

// The panels' slide: closed just off the left edge, open once moved in by the slide, a margin in
// from the edge (so nothing on them starts off the screen).
constexpr float kPanelWidth = SkinWindowOpen::kSlide - hud::kMargin;
constexpr float kPanelHeight = 940.0f;
// GridPosition and the content height in SlidingPanel both step by this height plus 12. The
// columns are centred 82 either side of the middle, so 150 wide leaves a gap of 14 and anything
// above 164 would make them overlap.
constexpr Vec2 kButtonSize{150, 190};

// The planet skins' ground tint (none for the first world, which keeps its grass) and the big moon
// low over its horizon.
struct PlanetScenery {
    // Read when tinted is set; for planet 0 the value has no effect.
    uint32_t ground;
    bool tinted;
    int moon;  // the planet sprite hanging in the sky
};
// Indexed by planet skin number. Raising kPlanetSkins without adding rows here would still
// compile: the new rows would be zero-filled, which means no tint and planet 0 as the moon.
const PlanetScenery kScenery[SkinsScene::kPlanetSkins] = {
    {0x7BD35B, false, 2}, {0xF2A65E, true, 0}, {0x8BE0B5, true, 4}, {0xB59BF2, true, 1}, {0xF27C7C, true, 6},
    {0xCFF1FF, true, 3},  {0xF2D65E, true, 5}, {0x9AA7B8, true, 7}, {0xF28CCF, true, 8},
};

// Numbers outside the ordinary planets, negative ones included, fall back to the special sprite,
// so the event's planet needs no row in art::kPlanets.
std::string PlanetSprite(int planet) {
    return planet >= 0 && planet < art::kPlanetCount ? art::kPlanets[planet] : art::kPlanetSpecial;
}

// The outline sits on the same object as the text. Returning the text lets a caller reach that
// object to give it a GameText key, or pass the text on to a controller.
ui::Text* Label(GameObject* parent, const std::string& name, Vec2 position, Vec2 size,
                const std::string& text, int fontSize, Color color) {
    GameObject* o = UiCentered(name, parent, position, size);
    ui::Text* t = UiText(o, text, fontSize, color);
    UiOutline(o, 3.0f, art::palette::kLabelOutline);
    return t;
}

ui::Button* TextButton(GameObject* o, const std::string& sprite, const std::string& text, int fontSize) {
    UiImage(o, sprite, Color::White(), true, ui::Image::Type::Sliced);
    GameObject* label = ButtonLabel(o);
    UiText(label, text, fontSize, Color::White());
    UiOutline(label, 3.0f, art::palette::kLabelOutline);
    return o->AddComponent<ui::Button>();
}

// What a rocket and a planet button share: the face, the selection frame, the icon, the height box,
// the lock and the new label.
struct SkinButtonParts {
    GameObject* root = nullptr;
    GameObject* frame = nullptr;
    // Starts with the shadow picture; the real picture travels separately, as the skin component's
    // RocketOnSprite.
    ui::Image* icon = nullptr;
    // The strip along the button's bottom edge. Unlike the frame, the lock and the new label it
    // starts shown, with an empty height text.
    GameObject* closeBox = nullptr;
    ui::Text* height = nullptr;
    GameObject* lock = nullptr;
    GameObject* newLabel = nullptr;
};

SkinButtonParts SkinButton(GameObject* content, const std::string& name, Vec2 position,
                           const std::string& shadow, Vec2 iconSize) {
    SkinButtonParts b;
    b.root = UiElement(name, content, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, position, kButtonSize);
    UiImage(b.root, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    b.frame = UiFill("Frame", b.root);
    UiImage(b.frame, art::kSkinFrame, Color::White(), false, ui::Image::Type::Sliced);
    b.frame->SetActive(false);
    GameObject* icon = UiCentered("Icon", b.root, {0, 12}, iconSize);
    b.icon = UiImage(icon, shadow, Color::White());
    b.icon->SetPreserveAspect(true);
    b.closeBox = UiElement("CloseBox", b.root, {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {-16, 44});
    UiImage(b.closeBox, art::kButtonDisabled, Color::White(), false, ui::Image::Type::Sliced);
    GameObject* height = UiFill("Height", b.closeBox);
    b.height = UiText(height, "", 30, Color::White());
    UiOutline(height, 2.0f, art::palette::kLabelOutline);
    b.lock = UiElement("Lock", b.root, {1, 1}, {1, 1}, {1, 1}, {-6, -6}, {56, 56});
    UiImage(b.lock, art::kIconLock, Color::White());
    b.lock->SetActive(false);
    // Inside the button's corner: the scroll view clips what lies outside the buttons' columns.
    b.newLabel = UiElement("NewLabel", b.root, {0, 1}, {0, 1}, {0, 1}, {4, -4}, {76, 36});
    UiImage(b.newLabel, art::kButtonAccent, Color::White(), false, ui::Image::Type::Sliced);
    GameObject* newText = UiFill("Text", b.newLabel);
    UiText(newText, "NEW", 24, Color::White());
    GameText(newText, "SKIN_NEW");
    UiOutline(newText, 2.0f, art::palette::kLabelOutline);
    b.newLabel->SetActive(false);
    return b;
}

// What is still needed once SlidingPanel returns: content receives the skin buttons, the other
// members go to WirePanel.
struct Panel {
    GameObject* group = nullptr;
    GameObject* window = nullptr;
    GameObject* content = nullptr;
    ui::ScrollRect* scroll = nullptr;
    ui::Button* close = nullptr;
};

// A sliding panel with its title, close button and a scrolling list of `rows` rows of buttons.
Panel SlidingPanel(GameObject* startMenu, const std::string& name, const std::string& title, int rows) {
    Panel p;
    p.group = UiFill(name, startMenu);
    p.group->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) {
        g.SetInteractable(false);
        g.SetBlocksRaycasts(false);
    });
    GameObject* slide = UiFill("Slide", p.group);
    p.window = UiElement("Window", slide, {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
                         {hud::kMargin - SkinWindowOpen::kSlide, -40}, {kPanelWidth, kPanelHeight});
    UiImage(p.window, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    SafeAreaRow(p.window, hud::kSafeWindowNarrow);
    GameObject* titleObject = UiElement("Title", p.window, {0, 1}, {1, 1}, {0, 1}, {24, -24}, {-130, 64});
    UiText(titleObject, title, 44, art::palette::kLabelInk, ui::TextAnchor::MiddleLeft);
    GameText(titleObject, "SKINS_" + title);
    GameObject* close = UiElement("SkinsCloseButton", p.window, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {84, 84});
    UiImage(close, art::kButtonRound, Color::White(), true);
    UiImage(UiCentered("Icon", close, {0, 2}, {52, 52}), art::kIconClose, Color::White());
    p.close = close->AddComponent<ui::Button>();
    // Closing slides the panel out with its own sound.
    ButtonFeel(p.close, true);

    GameObject* viewport = UiElement("Scroll", p.window, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -50}, {-12, -130});
    viewport->AddComponent<ui::RectMask2D>();
    UiImage(viewport, art::kWhiteSquare, Color::White().WithAlpha(0.0f), true);
    const float height = rows * (kButtonSize.y + 12.0f) + 12.0f;
    p.content = UiElement("Content", viewport, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height});
    p.scroll = viewport->AddComponent<ui::ScrollRect>([&](ui::ScrollRect& s) {
        s.SetContent(p.content->GetComponent<ui::RectTransform>());
        s.SetHorizontal(false);
        s.SetVertical(true);
    });
    return p;
}

Vec2 GridPosition(int index) {
    const int column = index % 2;
    const int row = index / 2;
    return {column == 0 ? -80.0f : 80.0f, -12.0f - row * (kButtonSize.y + 12.0f)};
}

// The menu button that opens a panel, with its badge of new skins.
struct MenuButton {
    GameObject* root = nullptr;
    // Hidden at first. Badge and count are passed to SkinWindowOpen as its indicator and the
    // indicator's text.
    GameObject* badge = nullptr;
    ui::Text* count = nullptr;
    ui::Button* button = nullptr;
};

MenuButton PanelButton(GameObject* column, const std::string& name, float y, const std::string& icon,
                       const std::string& caption) {
    MenuButton m;
    m.root = UiElement(name, column, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, y}, {160, 160});
    UiImage(m.root, art::kButtonRound, Color::White(), true);
    ui::Image* image = UiImage(UiCentered("Icon", m.root, {0, 4}, {104, 104}), icon, Color::White());
    image->SetPreserveAspect(true);
    ui::Text* captionText = Label(m.root, "Caption", {0, -104}, {220, 56}, caption, 38, Color::White());
    GameText(captionText->gameObject(), "SKINS_" + caption);
    m.badge = UiElement("Badge", m.root, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-14, -14}, {60, 60});
    UiImage(m.badge, art::kWhiteCircle, Color::Hex(0xFF4B3A));
    GameObject* count = UiFill("Count", m.badge);
    m.count = UiText(count, "1", 34, Color::White());
    m.badge->SetActive(false);
    m.button = m.root->AddComponent<ui::Button>();
    // Opening slides the panel in with its own sound.
    ButtonFeel(m.button, true);
    return m;
}

// One SkinWindowOpen on the menu button serves both directions: the menu button's click opens and
// the panel's close button closes. The two panels pass different save names, "Rocket" and
// "Planet", to keep their components distinguishable. The panel must come from SlidingPanel, since
// its CanvasGroup is fetched here.
void WirePanel(const MenuButton& menu, const Panel& panel, const std::string& saveName) {
    auto* opener = menu.root->AddComponent<SkinWindowOpen>([&](SkinWindowOpen& w) {
        w.SkinWindow = panel.window;
        w.GroupSkinWindow = panel.group->GetComponent<ui::CanvasGroup>();
        w.NewIndicator = menu.badge;
        w.TextIndicator = menu.count;
        w.SaveName = saveName;
        w.ScrollWindow = panel.scroll;
    });
    menu.button->onClick.Add(opener, &SkinWindowOpen::OpenSkin);
    panel.close->onClick.Add(opener, &SkinWindowOpen::CloseSkin);
}

void BuildRocketPanel(GameObject* startMenu, GameObject* column) {
    MenuButton menu = PanelButton(column, "RocketSkinsButton", -250, art::RocketSkinSprite(1), "ROCKETS");
    Panel panel = SlidingPanel(startMenu, "RocketSkinsPanel", "ROCKETS", (SkinsScene::kRocketSkins + 1) / 2);
    for (int n = 0; n < SkinsScene::kRocketSkins; ++n) {
        const SkinsScene::RocketEntry& entry = SkinsScene::RocketAt(n);
        const std::string picture = n == 0                         ? std::string(art::kRocketDefault)
                                    : n == SkinsScene::kMoveUpSkin ? std::string(art::kRocketUpperStage)
                                                                   : art::RocketSkinSprite(n);
        SkinButtonParts b = SkinButton(panel.content, "RocketButton_" + std::to_string(n), GridPosition(n),
                                       art::kRocketShadow, {90, 130});
        auto* skin = b.root->AddComponent<SkinOpen>([&](SkinOpen& s) {
            s._AllOpen = entry.allOpen;
            s.OnlyBuy = entry.onlyBuy;
            s.DailyRocket = entry.daily;
            s.ThisRocket = entry.id;
            s.NumberSkin = n;
            s.SelectedRamka = b.frame;
            s.CloseBox = b.closeBox;
            s.TextHeight = b.height;
            s.RocketIcon = b.icon;
            s.RocketOnSprite = picture;
            s.NewLabels = b.newLabel;
            s.WipeNumberOpen = entry.wipe;
            s.LockGO = b.lock;
            s.SettingRocket = entry.setting;
        });
        // Choosing plays the click, a locked rocket the refusal.
        ui::Button* choose = b.root->AddComponent<ui::Button>();
        ButtonFeel(choose, true);
        choose->onClick.Add(skin, &SkinOpen::SelectSkin);
        // The VIP rocket's look is the scene's own: it is shown open from the start.
        if (entry.id == ListRockets::Rocket_VIP) {
            b.icon->SetSprite(picture);
            b.closeBox->SetActive(false);
        }
    }
    WirePanel(menu, panel, "Rocket");
}

void BuildPlanetPanel(GameObject* startMenu, GameObject* column) {
    MenuButton menu = PanelButton(column, "PlanetSkinsButton", -470, art::kPlanets[1], "WORLDS");
    Panel panel = SlidingPanel(startMenu, "PlanetSkinsPanel", "WORLDS", (SkinsScene::kPlanetSkins + 1) / 2);
    for (int n = 0; n < SkinsScene::kPlanetSkins; ++n) {
        const bool special = n == SkinsScene::kPlanetSkins - 1;
        GameObject* parent = panel.content;
        if (special) parent = UiFill("CustomPlanet", panel.content);
        SkinButtonParts b = SkinButton(parent, "PlanetButton_" + std::to_string(n), GridPosition(n),
                                       art::kPlanetShadow, {120, 120});
        GameObject* check = UiElement("Check", b.root, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-26, -26}, {52, 52});
        UiImage(check, art::kCheckMark, Color::White());
        check->SetActive(false);
        auto* planet = b.root->AddComponent<SkinPlanet>([&](SkinPlanet& p) {
            p.NumSkin = n;
            p.WipeCount = special ? 0 : n;
            p.SelectedRamka = b.frame;
            p.CloseBox = b.closeBox;
            p.TextHeight = b.height;
            p.RocketIcon = b.icon;
            p.RocketOnSprite = PlanetSprite(n);
            p.NewLabels = b.newLabel;
            p.LockGO = b.lock;
            p.CheckGO = check;
        });
        ui::Button* choose = b.root->AddComponent<ui::Button>();
        ButtonFeel(choose, true);
        choose->onClick.Add(
            eng::Event<>::CallbackType::Bind(planet, 0, [planet] { planet->SelectSkin(true); }));
        // The special event's planet shows once its day has been collected.
        if (special)
            parent->AddComponent<CustomPlanetController>([&](CustomPlanetController& c) {
                c.PlanetID = "OpenCustomPlanet_1";
                c.ButtonBox = b.root;
            });
    }
    WirePanel(menu, panel, "Planet");
}

// One object per planet skin under the skins manager: the world's ground tint and a moon low over
// its horizon. Only the selected one is shown.
void BuildPlanetSkins(SkinsController* skins) {
    GameObject* holder = skins->gameObject();
    for (int n = 0; n < SkinsScene::kPlanetSkins; ++n) {
        GameObject* planet = Make("Planet_" + std::to_string(n), holder);
        const PlanetScenery& look = kScenery[n];
        GameObject* moon = Make("Moon", planet, {3.2f, 7.0f, 0});
        moon->transform().SetLocalScale({0.8f, 0.8f, 1});
        moon->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
            r.SetSprite(eng::Sprites::Find(PlanetSprite(look.moon)));
            // In front of the sky gradient at -1000 and behind the layers of SkyScene.cpp, the
            // lowest of which is the stars at -60.
            r.SetSortingOrder(-900);
            r.SetColor(Color::White().WithAlpha(0.85f));
        });
        if (look.tinted) {
            GameObject* surface = Make("Surface", planet, {0, -0.4f, 0});
            surface->transform().SetLocalScale({60, 0.9f, 1});
            surface->AddComponent<eng::SpriteRenderer>([&](eng::SpriteRenderer& r) {
                r.SetSprite(eng::Sprites::Find(art::kWhiteSquare));
                // One step in front of the ground at -10, so the tint covers the grass.
                r.SetSortingOrder(-9);
                r.SetColor(Color::Hex(look.ground));
            });
        }
        planet->SetActive(n == 0);
        // Appended in step with n, so the list index equals the skin number as long as the list
        // was empty before. Running this twice would put a second set behind the first.
        skins->SkinListPlanet.push_back(planet);
    }
}

void BuildWipeWindow(GameObject* windows) {
    // Starts active: its first frame hides it, and the singleton base finds it while hidden.
    GameObject* window = UiFill("WipeWindow", windows);
    GameObject* fade = UiFill("Fade", window);
    auto* group = fade->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) {
        g.SetAlpha(0.0f);
        g.SetInteractable(false);
        g.SetBlocksRaycasts(false);
    });
    // Wider than the screen so that the pop-in never shows its edge.
    GameObject* backdrop = UiElement("Backdrop", fade, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {600, 600});
    UiImage(backdrop, art::kWhiteSquare, art::palette::kLabelInk.WithAlpha(0.65f), true);
    GameObject* panel = UiCentered("Panel", fade, {0, hud::kWindowCentreY}, {900, 1000});
    UiImage(panel, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    SafeAreaRow(panel, hud::kSafeWindow);
    GameObject* title = UiElement("Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 110});
    UiText(title, "NEW WORLD!", 84, art::palette::kLabelInk);
    GameText(title, "WORLD_TITLE");
    UiImage(UiCentered("Glow", panel, {0, 150}, {520, 520}), art::kSoftGlow,
            art::palette::kLabelGold.WithAlpha(0.45f));
    // Between the title and the bonus line.
    ui::Image* icon =
        UiImage(UiCentered("WorldIcon", panel, {0, 150}, {300, 300}), art::kPlanets[1], Color::White());
    ui::Text* bonus =
        Label(panel, "BonusEarning", {0, -60}, {820, 100}, "ALL EARNINGS x2", 70, art::palette::kLabelGold);
    // The window's first frame puts the next world's multiplier in place of the "2": the label,
    // made before the window's controller, takes its text from the table on the same first frame
    // just before that (first frames run in the order the components were made).
    GameText(bonus->gameObject(), "WORLD_BONUS");
    ui::Button* accept = TextButton(UiCentered("WipeAcceptButton", panel, {0, -220}, {620, 160}),
                                    art::kButtonPrimary, "FLY THERE!", 64);
    ui::Button* cancel = TextButton(UiCentered("WipeCancelButton", panel, {0, -390}, {440, 120}),
                                    art::kButtonSecondary, "NOT NOW", 52);

    GameText(accept->gameObject()->transform().Find("Label")->gameObject(), "WORLD_ACCEPT");
    GameText(cancel->gameObject()->transform().Find("Label")->gameObject(), "WORLD_CANCEL");

    std::vector<std::string> icons;
    for (int i = 0; i < art::kPlanetCount; ++i) icons.emplace_back(art::kPlanets[i]);
    auto* wipe = window->AddComponent<WipeController>([&](WipeController& w) {
        w.FadeWindow = group;
        w.BonusEarning = bonus;
        w.IconImage = icon;
        w.SkinsSprite = icons;
    });
    ButtonFeel(accept);
    ButtonFeel(cancel);
    accept->onClick.Add(wipe, &WipeController::StartWipe);
    cancel->onClick.Add(wipe, &WipeController::CancelWipe);
}

}  // namespace

// Needs "MainMenu" with its "StartMenu" and "Windows" children, and "SkinsController" with its
// component. These are checked before anything is built, so when one is absent the scene is left
// untouched, not half furnished.
void BuildSkinsScene() {
    GameObject* menu = eng::FindObjectByName("MainMenu", true);
    eng::Transform* start = menu ? menu->transform().Find("StartMenu") : nullptr;
    eng::Transform* windows = menu ? menu->transform().Find("Windows") : nullptr;
    GameObject* skinsObject = eng::FindObjectByName("SkinsController", true);
    SkinsController* skins = skinsObject ? skinsObject->GetComponent<SkinsController>() : nullptr;
    if (!start || !windows || !skins) return;
    // The column is optional: without "LeftButtons" the two menu buttons hang from the top centre
    // of the start menu instead.
    eng::Transform* column = start->Find("LeftButtons");
    GameObject* left = column ? column->gameObject() : start->gameObject();

    // Also optional. Without a "Rocket" object SkinBox keeps its value and the panels are still
    // built.
    if (GameObject* rocket = eng::FindObjectByName("Rocket", true)) skins->SkinBox = rocket;
    BuildPlanetSkins(skins);
    BuildRocketPanel(start->gameObject(), left);
    BuildPlanetPanel(start->gameObject(), left);
    BuildWipeWindow(windows->gameObject());
}
