#include "scene/ServicesScene.h"

#include <string>

#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/KitCrossPromoView.h"
#include "scene/SceneBuild.h"
#include "scene/art/ArtNames.h"
#include "services/CrossPromoController.h"
#include "services/LocalisationKeys.h"
#include "services/NoConnectionController.h"
#include "services/isShowPromo.h"

using eng::Color;
using eng::GameObject;
namespace ui = eng::ui;

namespace {

using namespace scene;

constexpr Color kGold = Color::Hex(0xFFD34D);
constexpr Color kInk = Color::Hex(0x14192B);
constexpr Color kOutlineInk = kInk.WithAlpha(0.85f);

// A wrapping label for a window's body text.
ui::Text* BodyText(GameObject* o, const std::string& text, int size, Color color) {
    ui::Text* t = UiText(o, text, size, color);
    t->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    t->SetVerticalOverflow(ui::VerticalWrapMode::Overflow);
    return t;
}

// A wide button with a kit text on it.
ui::Button* KitButton(GameObject* o, const std::string& sprite, const std::string& key, int fontSize) {
    UiImage(o, sprite, Color::White(), true, ui::Image::Type::Sliced);
    GameObject* label = UiFill("Label", o);
    UiText(label, key, fontSize, Color::White());
    UiOutline(label, 3.0f, kOutlineInk);
    KitText(label, key);
    return o->AddComponent<ui::Button>();
}

// ---- the no-connection window -------------------------------------------------------------------

void BuildNoConnectionWindow(GameObject* windows) {
    // Starts active: its first frame hides it, and the singleton base finds it while hidden.
    GameObject* window = UiFill("NoConnectionWindow", windows);
    GameObject* body = UiFill("Body", window);
    ui::CanvasGroup* fade = body->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) { g.SetAlpha(0.0f); });
    UiImage(body, art::kWhiteSquare, kInk.WithAlpha(0.6f), true);

    GameObject* panel = UiCentered("Panel", body, {0, -60}, {860, 640});
    UiImage(panel, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    GameObject* title = UiElement("Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-80, 100});
    UiText(title, "No connection", 70, kInk);
    KitText(title, LocalisationKeys::PopupNoConnection_Title);
    GameObject* icon = UiCentered("OfflineIcon", panel, {0, 90}, {130, 130});
    UiImage(icon, art::kIconOffline, Color::White());
    GameObject* message = UiCentered("Message", panel, {0, -60}, {740, 180});
    BodyText(message, "", 42, kInk);
    KitText(message, LocalisationKeys::PopupNoConnection_Message);

    GameObject* closeObject = UiCentered("NoConnectionClose", panel, {0, -230}, {420, 120});
    ui::Button* close = KitButton(closeObject, art::kButtonSecondary, LocalisationKeys::Generic_Ok, 54);

    auto* controller =
        window->AddComponent<NoConnectionController>([&](NoConnectionController& n) { n.FadeWindow = fade; });
    close->onClick.Add(controller, &NoConnectionController::CloseWindow);
}

// ---- the cross-promotion container --------------------------------------------------------------

void BuildCrossPromo(GameObject* box) {
    ui::CanvasGroup* alpha = box->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) {
        g.SetAlpha(0.0f);
        g.SetBlocksRaycasts(false);
        g.SetInteractable(false);
    });
    GameObject* slot = UiFill("PromoSlot", box);
    GameObject* view = UiFill("CrossPromoView", slot);
    UiImage(view, art::kButtonRound, Color::White());
    GameObject* star = UiCentered("Icon", view, {0, 22}, {110, 110});
    UiImage(star, art::kIconStar, Color::White());
    GameObject* caption = UiElement("Caption", view, {0, 0}, {1, 0}, {0.5f, 0}, {0, 24}, {-20, 50});
    UiText(caption, "More Games", 30, kGold);
    UiOutline(caption, 2.0f, kOutlineInk);
    KitText(caption, LocalisationKeys::PopUpSettings_MoreGames);
    view->AddComponent<isShowPromo>([&](isShowPromo& p) { p.Main = view; });
    // The kit shows its view when it has a promotion to show.
    view->SetActive(false);
    slot->AddComponent<KitCrossPromoView>([&](KitCrossPromoView& k) { k.View = view; });
    box->AddComponent<CrossPromoController>([&](CrossPromoController& c) { c.ToAlpha = alpha; });
}

}  // namespace

void BuildServicesScene() {
    if (GameObject* box = eng::FindObjectByName("CrossPromoBox", true)) BuildCrossPromo(box);
    GameObject* menu = eng::FindObjectByName("MainMenu", true);
    eng::Transform* windows = menu ? menu->transform().Find("Windows") : nullptr;
    if (!windows) return;
    BuildNoConnectionWindow(windows->gameObject());
}
