/*
 * Builds the four upgrade cards at the bottom of the main menu, and the reward-video button that
 * windows place for themselves. BuildUpgradesScene picks a canvas, lays out a row with two columns
 * and turns four CardKind entries into cards through BuildCard. The pointers in the returned Cards
 * then go to FreeUpgradeController and UpgradeManager, both on the row, and the buy clicks go to
 * the manager. That wiring is by array index, so the order of the kinds decides which field gets
 * which card. Build the main menu first, or the panel ends up on a canvas of its own.
 */
#include "scene/UpgradesScene.h"

#include "engine/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "progression/FreeUpgradeController.h"
#include "progression/LearnUpgradeController.h"
#include "progression/OnOffButtonController.h"
#include "progression/UpgradeManager.h"
#include "scene/HudLayout.h"
#include "scene/SceneBuild.h"
#include "scene/art/ArtNames.h"
#include "services/AdButtonController.h"
#include "services/AdsFonController.h"

using eng::Color;
using eng::GameObject;
using eng::Vec2;
namespace ui = eng::ui;

namespace {

using namespace scene;

constexpr Color kTitleWhite = Color::Hex(0xFFFFFF);
constexpr Color kValueInk = Color::Hex(0x1F2A3C);
constexpr Color kOutlineInk = Color::Hex(0x1B2233, 0.8f);
// Not used by the cards here; UpgradeManager receives it as its off colour for titles.
constexpr Color kOffTitle = Color::Hex(0x3A4250);
constexpr Color kPriceBack = Color::Hex(0x1B2233, 0.55f);
constexpr Color kFreeBack = Color::Hex(0xFF9F1C);

// One upgrade card: everything the panel, the free offer and the hint arrow dress.
struct Card {
    // Plain pointers into the scene, null until BuildCard fills them. The struct owns nothing and
    // is gone once BuildUpgradesScene returns, while the objects stay in the scene.
    ui::Text* title = nullptr;
    ui::Text* value = nullptr;
    ui::Text* price = nullptr;
    ui::Button* button = nullptr;
    ui::Image* fon = nullptr;
    GameObject* priceBox = nullptr;
    GameObject* freeBox = nullptr;
    GameObject* offIcon = nullptr;
};

// The fixed data of one card. The key is joined into object names: "Speed" gives "SpeedUpgrade",
// "TitleSpeed", "ValueSpeed", "PriceSpeed" and "ArrowSpeed", so changing a key renames five
// objects.
struct CardKind {
    const char* key;         // object names: "Speed", "Fuel", ...
    const char* buttonName;  // the buy button's name, as scripts tap it
    // Serves twice, as the title's first text and as the tail of its GameText key: "SPEED" gives
    // "UPGRADE_SPEED". Rewording it changes the key too.
    const char* titleText;
    const char* icon;
    const char* fonSprite;
    // Drives the hint arrow, both its Type and the side it stands on; the remote switch goes by
    // switchKind instead. The two enums spell some kinds differently (Earn here, Earning there),
    // so set both.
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
    // Row 0 is the upper card, measured from the column's bottom: row 0 gives 14 + 268 = 282 and
    // row 1 gives 14. The upper card then ends at 532, which leaves the same padding of 14 under
    // the column's height of 546.
    const float y = kPanelPadding + static_cast<float>(1 - row) * (kCardHeight + kCardGap);
    // The remote switch hides the whole card, arrow included.
    GameObject* slot = UiElement(std::string(kind.key) + "Upgrade", column, {0.5f, 0}, {0.5f, 0}, {0.5f, 0},
                                 {0, y}, {kCardWidth, kCardHeight});
    slot->AddComponent<OnOffButtonController>(
        [&](OnOffButtonController& c) { c.TypeButton = kind.switchKind; });

    // The button fills the slot but is a separate object, so the arrow can hang beside it under
    // the slot without being part of the button.
    GameObject* buttonObject = UiFill(kind.buttonName, slot);
    card.fon = UiImage(buttonObject, kind.fonSprite, Color::White(), true, ui::Image::Type::Sliced);
    card.button =
        buttonObject->AddComponent<ui::Button>([&](ui::Button& b) { b.SetTargetGraphic(card.fon); });

    GameObject* icon = UiElement("Icon", buttonObject, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -14}, {84, 84});
    UiImage(icon, kind.icon, Color::White());

    // The pieces are stacked by hand from the card's top: icon 14 to 98, title 100 to 140, value
    // 140 to 176, bottom strip 178 to 238. With a card 250 high there is little slack, so making
    // one taller means moving its neighbours.
    GameObject* title = UiElement(std::string("Title") + kind.key, buttonObject, {0, 1}, {1, 1}, {0.5f, 1},
                                  {0, -100}, {-16, 40});
    card.title = UiText(title, kind.titleText, 32, kTitleWhite);
    GameText(title, std::string("UPGRADE_") + kind.titleText);
    UiOutline(title, 1.5f, kOutlineInk);

    GameObject* value = UiElement(std::string("Value") + kind.key, buttonObject, {0, 1}, {1, 1}, {0.5f, 1},
                                  {0, -140}, {-16, 36});
    // Starts empty; UpgradeManager gets this text, and the price below, to fill in.
    card.value = UiText(value, "", 30, kValueInk);

    // The price box and the free box share the bottom strip; one of them shows.
    card.priceBox = UiElement("PriceBox", buttonObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-28, 60});
    UiImage(card.priceBox, art::kWhiteSquare, kPriceBack, false, ui::Image::Type::Sliced);
    GameObject* price = UiFill(std::string("Price") + kind.key, card.priceBox);
    card.price = UiText(price, "", 34, Color::White());

    card.freeBox = UiElement("FreeBox", buttonObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 12}, {-28, 60});
    UiImage(card.freeBox, art::kWhiteSquare, kFreeBack, false, ui::Image::Type::Sliced);
    GameObject* video =
        UiElement("VideoIcon", card.freeBox, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {56, 56});
    UiImage(video, art::kIconVideo, Color::White());
    // The strip is 250 - 28 = 222 wide. Being 70 narrower and shifted 30 to the right, the text
    // runs from 65 to 217, starting about where the video icon ends at 66.
    GameObject* freeText =
        UiElement("FreeText", card.freeBox, {0, 0}, {1, 1}, {0.5f, 0.5f}, {30, 0}, {-70, 0});
    UiText(freeText, "FREE", 36, Color::White());
    GameText(freeText, "UPGRADE_FREE");
    // A card starts in its price look. FreeUpgradeController is handed both boxes and the off
    // icon, so it needs their pointers even while they are inactive.
    card.freeBox->SetActive(false);

    // Centred 24 in from the top right corner and 56 wide, so it sticks out 4 past the card's
    // edges.
    card.offIcon = UiElement("OffIcon", buttonObject, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-24, -24}, {56, 56});
    UiImage(card.offIcon, art::kIconLock, Color::White());
    card.offIcon->SetActive(false);

    // The hint arrow: a hand on the card's rocket side, pointing at the card.
    const bool left = kind.upgrade == ListUpgrade::Speed || kind.upgrade == ListUpgrade::Fuel;
    // The arrow is anchored to the card edge that faces the rocket: the right edge for the left
    // column, the left edge for the right one. Its centre lies 56 outside that edge and it is 96
    // wide, so a gap of 8 stays between card and hand. A kind moved to the other column needs the
    // test above changed as well.
    const float side = left ? 1.0f : 0.0f;
    GameObject* arrow = UiElement(std::string("Arrow") + kind.key, slot, {side, 0.5f}, {side, 0.5f},
                                  {0.5f, 0.5f}, {left ? 56.0f : -56.0f, 0}, {96, 96});
    arrow->transform().SetLocalEulerAngles({0, 0, left ? 90.0f : -90.0f});
    // Hidden by alpha rather than by deactivating the object, and kept out of raycasts so that an
    // unseen hand takes no taps. The group has to exist before LearnUpgradeController is added,
    // which receives it as ToAlpha.
    auto* arrowGroup = arrow->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) {
        g.SetAlpha(0.0f);
        g.SetBlocksRaycasts(false);
        g.SetInteractable(false);
    });
    UiImage(arrow, art::kIconHand, Color::White());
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
    // Both lookups must succeed; a menu without a "StartMenu" child also falls through to the
    // separate canvas.
    if (GameObject* menu = eng::FindObjectByName("MainMenu", true))
        if (eng::Transform* start = menu->transform().Find("StartMenu")) canvasObject = start->gameObject();
    if (!canvasObject) {
        canvasObject = UiCanvas("UpgradePanel", 10);
    }

    // One panel per column, fixed to the bottom corners.
    const Vec2 columnSize{kCardWidth + 2 * kPanelPadding, 2 * kCardHeight + kCardGap + 2 * kPanelPadding};
    // Stretches across the canvas, so the two columns can anchor to its opposite ends whatever the
    // width.
    GameObject* row =
        UiElement("UpgradeButtons", canvasObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {0, columnSize.y});
    SafeAreaRow(row, hud::kSafeBottom);
    GameObject* columns[2] = {
        UiElement("LeftUpgrades", row, {0, 0}, {0, 0}, {0, 0}, {24, 0}, columnSize),
        UiElement("RightUpgrades", row, {1, 0}, {1, 0}, {1, 0}, {-24, 0}, columnSize),
    };
    for (GameObject* column : columns)
        UiImage(column, art::kPanel, Color::Hex(0x1B2233, 0.35f), false, ui::Image::Type::Sliced);

    // Left column top to bottom, then right column top to bottom. The assignments below rely on
    // this order: 0 speed, 1 fuel, 2 earnings, 3 offline.
    const CardKind kinds[4] = {
        {"Speed", "LevelSpeedButton", "SPEED", art::kIconSpeed, art::kButtonSecondary, ListUpgrade::Speed,
         OnOffButtonController::ListButtons::Speed},
        {"Fuel", "LevelFuelButton", "FUEL", art::kIconTank, art::kButtonAccent, ListUpgrade::Fuel,
         OnOffButtonController::ListButtons::Fuel},
        {"Earnings", "LevelEarningsButton", "EARNINGS", art::kIconEarnings, art::kButtonPrimary,
         ListUpgrade::Earn, OnOffButtonController::ListButtons::Earning},
        {"Offline", "LevelOfflineButton", "OFFLINE", art::kIconOffline, art::kButtonSecondary,
         ListUpgrade::Offline, OnOffButtonController::ListButtons::Offline},
    };
    Card cards[4];
    // i / 2 picks the column and i % 2 the row: card 2 (earnings) goes to the right column's upper
    // place, card 3 (offline) below it.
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

    // The manager's "Mining" fields belong to the offline card, index 3, and FielFonSprite to the
    // fuel card.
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
        m.OffFonSprite = art::kButtonDisabled;
        // Taken from the kinds table, so the manager knows the same background that BuildCard gave
        // the card.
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
    // A level bought plays the purchase, one that cannot be paid the refusal.
    for (const Card& card : cards) ButtonFeel(card.button, true);
    cards[0].button->onClick.Add(manager, &UpgradeManager::UpgradeSpeedOn);
    cards[1].button->onClick.Add(manager, &UpgradeManager::UpgradeFuelOn);
    cards[2].button->onClick.Add(manager, &UpgradeManager::UpgradeEarningsOn);
    cards[3].button->onClick.Add(manager, &UpgradeManager::UpgradeMiningOn);

    // The banner backdrop: a strip along the bottom edge that hides itself on its first frame.
    GameObject* banner = UiElement("AdsFon", canvasObject, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150});
    UiImage(banner, art::kWhiteSquare, Color::Hex(0x101522), false, ui::Image::Type::Sliced);
    banner->AddComponent<AdsFonController>();
}

GameObject* BuildRewardButton(GameObject* parent, const std::string& name, TypeWindow type,
                              const std::string& label, Vec2 anchoredPosition, Vec2 size) {
    GameObject* buttonObject = UiCentered(name, parent, anchoredPosition, size);
    ui::Image* back =
        UiImage(buttonObject, art::kButtonAccent, Color::White(), true, ui::Image::Type::Sliced);
    auto* button = buttonObject->AddComponent<ui::Button>([&](ui::Button& b) { b.SetTargetGraphic(back); });
    ButtonFeel(button);

    // Icon, text inset and font follow the button's height. At height 100 the icon is 60 square,
    // the text box begins 60 from the left and ends at the right edge, and the font size is 40;
    // the cast drops any fraction.
    GameObject* video = UiElement("VideoIcon", buttonObject, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0},
                                  {size.y * 0.6f, size.y * 0.6f});
    ui::Image* videoImage = UiImage(video, art::kIconVideo, Color::White());
    GameObject* textObject = UiElement("Text", buttonObject, {0, 0}, {1, 1}, {0.5f, 0.5f}, {size.y * 0.3f, 0},
                                       {-size.y * 0.6f, 0});
    ui::Text* text = UiText(textObject, label, static_cast<int>(size.y * 0.4f), Color::White());
    // Thin: the on look turns it white, and a wide white outline draws the label twice.
    ui::Outline* outline = UiOutline(textObject, 1.0f, kOutlineInk);

    // The on sprites repeat what was just drawn, so the controller's on look equals the starting
    // one. HiddenNoNet takes the icon's whole object, while VideoImage is the image on it.
    buttonObject->AddComponent<AdButtonController>([&](AdButtonController& a) {
        a.Type = type;
        a.ButtonImage = back;
        a.OnSprite = art::kButtonAccent;
        a.VideoImage = videoImage;
        a.OnVideoSprite = art::kIconVideo;
        a.DoubleButton = button;
        a.TextButton = text;
        a.TextOutlineButton = outline;
        a.HiddenNoNet = {eng::Handle<GameObject>(video)};
    });
    return buttonObject;
}
