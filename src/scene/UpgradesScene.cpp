#include "scene/UpgradesScene.h"

#include "engine/ui/Button.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/FreeUpgradeController.h"
#include "progression/LearnUpgradeController.h"
#include "progression/OnOffButtonController.h"
#include "progression/UpgradeManager.h"
#include "services/AdButtonController.h"
#include "services/AdsFonController.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

namespace {

// Sprite names of the game's art set (scene/art/ArtNames.h).
namespace sprite {
constexpr const char* kPanel = "UI/Panel";
constexpr const char* kButtonPrimary = "UI/ButtonPrimary";
constexpr const char* kButtonSecondary = "UI/ButtonSecondary";
constexpr const char* kButtonAccent = "UI/ButtonAccent";
constexpr const char* kButtonDisabled = "UI/ButtonDisabled";
constexpr const char* kIconSpeed = "UI/IconSpeed";
constexpr const char* kIconTank = "UI/IconTank";
constexpr const char* kIconEarnings = "UI/IconEarnings";
constexpr const char* kIconOffline = "UI/IconOffline";
constexpr const char* kIconVideo = "UI/IconVideo";
constexpr const char* kIconLock = "UI/IconLock";
constexpr const char* kIconHand = "UI/IconHand";
constexpr const char* kWhiteSquare = "Shape/WhiteSquare";
}  // namespace sprite

constexpr Color kTitleWhite = Color::Hex(0xFFFFFF);
constexpr Color kValueInk = Color::Hex(0x1F2A3C);
constexpr Color kOutlineInk = Color::Hex(0x1B2233, 0.8f);
constexpr Color kOffTitle = Color::Hex(0x6B7480);
constexpr Color kPriceBack = Color::Hex(0x1B2233, 0.55f);
constexpr Color kFreeBack = Color::Hex(0xFF9F1C);

GameObject* UiElement(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                      Vec2 position, Vec2 size) {
    GameObject* o = GameObject::Create(name, parent ? &parent->transform() : nullptr);
    o->AddComponent<ui::RectTransform>([&](ui::RectTransform& r) {
        r.SetAnchors(anchorMin, anchorMax);
        r.SetPivot(pivot);
        r.SetSizeDelta(size);
        r.SetAnchoredPosition(position);
    });
    return o;
}

GameObject* UiFill(const std::string& name, GameObject* parent) {
    return UiElement(name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

ui::Image* UiImage(GameObject* o, const std::string& name, Color color, bool sliced, bool raycast = false) {
    return o->AddComponent<ui::Image>([&](ui::Image& i) {
        i.SetSprite(name);
        i.SetColor(color);
        i.SetRaycastTarget(raycast);
        if (sliced) i.SetType(ui::Image::Type::Sliced);
    });
}

ui::Text* UiText(GameObject* o, const std::string& text, int size, Color color, bool bold = true) {
    return o->AddComponent<ui::Text>([&](ui::Text& t) {
        t.SetText(text);
        t.SetFontSize(size);
        t.SetColor(color);
        t.SetAlignment(ui::TextAnchor::MiddleCenter);
        t.SetFontStyle(bold ? ui::FontStyle::Bold : ui::FontStyle::Normal);
        t.SetRaycastTarget(false);
        t.SetHorizontalOverflow(ui::HorizontalWrapMode::Overflow);
    });
}

ui::Outline* UiOutline(GameObject* o, float distance) {
    return o->AddComponent<ui::Outline>([&](ui::Outline& outline) {
        outline.SetEffectColor(kOutlineInk);
        outline.SetEffectDistance({distance, -distance});
    });
}

// One upgrade card: everything the panel, the free offer and the hint arrow dress.
struct Card {
    ui::Text* title = nullptr;
    ui::Text* value = nullptr;
    ui::Text* price = nullptr;
    ui::Button* button = nullptr;
    ui::Image* fon = nullptr;
    GameObject* priceBox = nullptr;
    GameObject* freeBox = nullptr;
    GameObject* offIcon = nullptr;
};

struct CardKind {
    const char* key;         // object names: "Speed", "Fuel", ...
    const char* buttonName;  // the buy button's name, as scripts tap it
    const char* titleText;
    const char* icon;
    const char* fonSprite;
    ListUpgrade upgrade;
    OnOffButtonController::ListButtons switchKind;
};

constexpr float kCardWidth = 250.0f;
constexpr float kCardHeight = 250.0f;
constexpr float kCardGap = 18.0f;
constexpr float kPanelPadding = 14.0f;

// The cards stand in two columns either side of the rocket on its pad: speed over fuel on the
// left, earnings over offline on the right.
Card BuildCard(GameObject* column, const CardKind& kind, int row) {
    Card card;
    const float y = kPanelPadding + static_cast<float>(1 - row) * (kCardHeight + kCardGap);
    // The remote switch hides the whole card, arrow included.
    GameObject* slot = UiElement(std::string(kind.key) + "Upgrade", column, {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                 {0, y}, {kCardWidth, kCardHeight});
    slot->AddComponent<OnOffButtonController>(
        [&](OnOffButtonController& c) { c.TypeButton = kind.switchKind; });

    GameObject* buttonObject = UiFill(kind.buttonName, slot);
    card.fon = UiImage(buttonObject, kind.fonSprite, Color::White(), true, true);
    card.button =
        buttonObject->AddComponent<ui::Button>([&](ui::Button& b) { b.SetTargetGraphic(card.fon); });

    GameObject* icon = UiElement("Icon", buttonObject, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -14}, {84, 84});
    UiImage(icon, kind.icon, Color::White(), false);

    GameObject* title = UiElement(std::string("Title") + kind.key, buttonObject, {0, 1}, {1, 1}, {0.5f, 1},
                                  {0, -100}, {-16, 40});
    card.title = UiText(title, kind.titleText, 32, kTitleWhite);
    UiOutline(title, 1.5f);

    GameObject* value = UiElement(std::string("Value") + kind.key, buttonObject, {0, 1}, {1, 1}, {0.5f, 1},
                                  {0, -140}, {-16, 36});
    card.value = UiText(value, "", 30, kValueInk);

    // The price box and the free box share the bottom strip; one of them shows.
    card.priceBox = UiElement("PriceBox", buttonObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-28, 60});
    UiImage(card.priceBox, sprite::kWhiteSquare, kPriceBack, true);
    GameObject* price = UiFill(std::string("Price") + kind.key, card.priceBox);
    card.price = UiText(price, "", 34, Color::White());

    card.freeBox = UiElement("FreeBox", buttonObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-28, 60});
    UiImage(card.freeBox, sprite::kWhiteSquare, kFreeBack, true);
    GameObject* video =
        UiElement("VideoIcon", card.freeBox, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {56, 56});
    UiImage(video, sprite::kIconVideo, Color::White(), false);
    GameObject* freeText =
        UiElement("FreeText", card.freeBox, {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-70, 0});
    UiText(freeText, "FREE", 36, Color::White());
    card.freeBox->SetActive(false);

    card.offIcon = UiElement("OffIcon", buttonObject, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-24, -24}, {56, 56});
    UiImage(card.offIcon, sprite::kIconLock, Color::White(), false);
    card.offIcon->SetActive(false);

    // The hint arrow: a hand on the card's rocket side, pointing at the card.
    const bool left = kind.upgrade == ListUpgrade::Speed || kind.upgrade == ListUpgrade::Fuel;
    const float side = left ? 1.0f : 0.0f;
    GameObject* arrow = UiElement(std::string("Arrow") + kind.key, slot, {side, 0.5f}, {side, 0.5f},
                                  {0.5f, 0.5f}, {left ? 56.0f : -56.0f, 0}, {96, 96});
    arrow->transform().SetLocalEulerAngles({0, 0, left ? 90.0f : -90.0f});
    auto* arrowGroup = arrow->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) {
        g.SetAlpha(0.0f);
        g.SetBlocksRaycasts(false);
        g.SetInteractable(false);
    });
    UiImage(arrow, sprite::kIconHand, Color::White(), false);
    arrow->AddComponent<LearnUpgradeController>([&](LearnUpgradeController& l) {
        l.Type = kind.upgrade;
        l.ToAlpha = arrowGroup;
    });
    return card;
}

}  // namespace

void BuildUpgradesScene() {
    // The rewarded-video door first: the panel listens to its connectivity reports.
    GameObject::Create("AdRewardController")->AddComponent<AdRewardController>();

    // The panel belongs to the main menu: it fades with the menu at launch, and the menu's input
    // switch (a window animating, a video pending) covers its buttons too. Windows are drawn over it.
    GameObject* canvasObject = nullptr;
    if (GameObject* menu = eng::FindObjectByName("MainMenu", true))
        if (eng::Transform* start = menu->transform().Find("StartMenu")) canvasObject = start->gameObject();
    if (!canvasObject) {
        canvasObject = GameObject::Create("UpgradePanel");
        canvasObject->AddComponent<ui::RectTransform>();
        canvasObject->AddComponent<ui::Canvas>([](ui::Canvas& c) {
            c.SetSortingOrder(10);
            c.SetMatchWidthOrHeight(0.5f);
        });
        canvasObject->AddComponent<ui::GraphicRaycaster>();
    }

    // One panel per column, fixed to the bottom corners.
    const Vec2 columnSize{kCardWidth + 2 * kPanelPadding, 2 * kCardHeight + kCardGap + 2 * kPanelPadding};
    GameObject* row =
        UiElement("UpgradeButtons", canvasObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {0, columnSize.y});
    GameObject* columns[2] = {
        UiElement("LeftUpgrades", row, {0, 0}, {0, 0}, {0, 0}, {24, 0}, columnSize),
        UiElement("RightUpgrades", row, {1, 0}, {1, 0}, {1, 0}, {-24, 0}, columnSize),
    };
    for (GameObject* column : columns) UiImage(column, sprite::kPanel, Color::Hex(0x1B2233, 0.35f), true);

    const CardKind kinds[4] = {
        {"Speed", "LevelSpeedButton", "SPEED", sprite::kIconSpeed, sprite::kButtonSecondary,
         ListUpgrade::Speed, OnOffButtonController::ListButtons::Speed},
        {"Fuel", "LevelFuelButton", "FUEL", sprite::kIconTank, sprite::kButtonAccent, ListUpgrade::Fuel,
         OnOffButtonController::ListButtons::Fuel},
        {"Earnings", "LevelEarningsButton", "EARNINGS", sprite::kIconEarnings, sprite::kButtonPrimary,
         ListUpgrade::Earn, OnOffButtonController::ListButtons::Earning},
        {"Offline", "LevelOfflineButton", "OFFLINE", sprite::kIconOffline, sprite::kButtonSecondary,
         ListUpgrade::Offline, OnOffButtonController::ListButtons::Offline},
    };
    Card cards[4];
    for (int i = 0; i < 4; ++i) cards[i] = BuildCard(columns[i / 2], kinds[i], i % 2);

    row->AddComponent<FreeUpgradeController>([&](FreeUpgradeController& f) {
        f.BoxPriceSpeed = cards[0].priceBox;
        f.BoxFreeSpeed = cards[0].freeBox;
        f.OffImageSpeed = cards[0].offIcon;
        f.BoxPriceFuel = cards[1].priceBox;
        f.BoxFreeFuel = cards[1].freeBox;
        f.OffImageFuel = cards[1].offIcon;
        f.BoxPriceEarn = cards[2].priceBox;
        f.BoxFreeEarn = cards[2].freeBox;
        f.OffImageEarn = cards[2].offIcon;
        f.BoxPriceOffline = cards[3].priceBox;
        f.BoxFreeOffline = cards[3].freeBox;
        f.OffImageOffline = cards[3].offIcon;
    });

    auto* manager = row->AddComponent<UpgradeManager>([&](UpgradeManager& m) {
        m.LevelSpeedTitle = cards[0].title;
        m.LevelFuelTitle = cards[1].title;
        m.LevelEarningsTitle = cards[2].title;
        m.LevelMiningTitle = cards[3].title;
        m.LevelSpeed = cards[0].value;
        m.LevelFuel = cards[1].value;
        m.LevelEarnings = cards[2].value;
        m.LevelMining = cards[3].value;
        m.LevelSpeedButton = cards[0].button;
        m.LevelFuelButton = cards[1].button;
        m.LevelEarningsButton = cards[2].button;
        m.LevelOfflineButton = cards[3].button;
        m.CountUpgradeSpeed = cards[0].price;
        m.CountUpgradeFuel = cards[1].price;
        m.CountUpgradeEarnings = cards[2].price;
        m.CountUpgradeMining = cards[3].price;
        m.OffFonSprite = sprite::kButtonDisabled;
        m.SpeedFonSprite = kinds[0].fonSprite;
        m.FielFonSprite = kinds[1].fonSprite;
        m.EarningsFonSprite = kinds[2].fonSprite;
        m.MiningFonSprite = kinds[3].fonSprite;
        m.SpeedFonImage = cards[0].fon;
        m.FuelFonImage = cards[1].fon;
        m.EarningsFonImage = cards[2].fon;
        m.MiningFonImage = cards[3].fon;
        m._offColorTitle = kOffTitle;
    });
    cards[0].button->onClick.Add(manager, &UpgradeManager::UpgradeSpeedOn);
    cards[1].button->onClick.Add(manager, &UpgradeManager::UpgradeFuelOn);
    cards[2].button->onClick.Add(manager, &UpgradeManager::UpgradeEarningsOn);
    cards[3].button->onClick.Add(manager, &UpgradeManager::UpgradeMiningOn);

    // The banner backdrop: a strip along the bottom edge that hides itself on its first frame.
    GameObject* banner = UiElement("AdsFon", canvasObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
    UiImage(banner, sprite::kWhiteSquare, Color::Hex(0x101522), true);
    banner->AddComponent<AdsFonController>();
}

GameObject* BuildRewardButton(GameObject* parent, const std::string& name, TypeWindow type,
                              const std::string& label, Vec2 anchoredPosition, Vec2 size) {
    GameObject* buttonObject =
        UiElement(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, anchoredPosition, size);
    ui::Image* back = UiImage(buttonObject, sprite::kButtonAccent, Color::White(), true, true);
    auto* button = buttonObject->AddComponent<ui::Button>([&](ui::Button& b) { b.SetTargetGraphic(back); });

    GameObject* video = UiElement("VideoIcon", buttonObject, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0},
                                  {size.y * 0.6f, size.y * 0.6f});
    ui::Image* videoImage = UiImage(video, sprite::kIconVideo, Color::White(), false);
    GameObject* textObject = UiElement("Text", buttonObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {size.y * 0.3f, 0},
                                       {-size.y * 0.6f, 0});
    ui::Text* text = UiText(textObject, label, static_cast<int>(size.y * 0.4f), Color::White());
    ui::Outline* outline = UiOutline(textObject, 2.0f);

    buttonObject->AddComponent<AdButtonController>([&](AdButtonController& a) {
        a.Type = type;
        a.ButtonImage = back;
        a.OnSprite = sprite::kButtonAccent;
        a.VideoImage = videoImage;
        a.OnVideoSprite = sprite::kIconVideo;
        a.DoubleButton = button;
        a.TextButton = text;
        a.TextOutlineButton = outline;
        a.HiddenNoNet = {eng::Handle<GameObject>(video)};
    });
    return buttonObject;
}
