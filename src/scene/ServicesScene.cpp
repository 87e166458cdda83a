/*
 * Builds the services' UI in code, in the same steps for each part: make the objects, keep
 * pointers to the pieces that change at run time, add the controller with those pointers filled in
 * by its callback, then connect the buttons to it. BuildServicesScene is the way in; it finds its
 * parents by name, so the scene data that makes them must have run before. A parent that isn't
 * found means its part is left out without an error. Labels are first made with a key, an English
 * word or nothing, and KitText then gives them the services kit's wording.
 */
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
#include "scene/HudLayout.h"
#include "scene/SceneBuild.h"
#include "scene/art/ArtNames.h"
#include "scene/art/Palette.h"
#include "services/CrossPromoController.h"
#include "services/LocalisationKeys.h"
#include "services/NoConnectionController.h"
#include "services/SettingManager.h"
#include "services/SettingWindowController.h"
#include "services/isShowPromo.h"

using eng::Color;
using eng::GameObject;
namespace ui = eng::ui;

namespace {

using namespace scene;

// A wrapping label for a window's body text.
ui::Text* BodyText(GameObject* o, const std::string& text, int size, Color color) {
    // UiText sets a label up for one line, so both modes are changed after it: long text breaks at
    // the rect's width and may run past its height instead of being cut off.
    ui::Text* t = UiText(o, text, size, color);
    t->SetHorizontalOverflow(ui::HorizontalWrapMode::Wrap);
    t->SetVerticalOverflow(ui::VerticalWrapMode::Overflow);
    return t;
}

// A wide button with a kit text on it.
ui::Button* KitButton(GameObject* o, const std::string& sprite, const std::string& key, int fontSize) {
    // The label never catches touches, so this image, with raycast on, is what receives the press.
    UiImage(o, sprite, Color::White(), true, ui::Image::Type::Sliced);
    GameObject* label = ButtonLabel(o);
    // The key is only the first text; KitText works on the label made here, so it has to come
    // later.
    UiText(label, key, fontSize, Color::White());
    UiOutline(label, 3.0f, art::palette::kLabelOutline);
    KitText(label, key);
    // The button comes back silent and without a handler; the caller adds ButtonFeel and the
    // click.
    return o->AddComponent<ui::Button>();
}

// ---- the no-connection window -------------------------------------------------------------------

void BuildNoConnectionWindow(GameObject* windows) {
    // Starts active: its first frame hides it, and the singleton base finds it while hidden.
    GameObject* window = UiFill("NoConnectionWindow", windows);
    // The canvas group sits on Body, one level below the object that carries the controller. Its
    // alpha is 0 from creation, so the window can't flash up before its first frame hides it.
    GameObject* body = UiFill("Body", window);
    ui::CanvasGroup* fade = body->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) { g.SetAlpha(0.0f); });
    // The backdrop catches touches over the whole window, so a tap beside the panel doesn't reach
    // the menu behind it.
    UiImage(body, art::kWhiteSquare, art::palette::kLabelInk.WithAlpha(0.6f), true);

    // Heights inside the panel are worked out from its centre, with edges at 320 and -320: the
    // title takes 270 to 170, the icon 155 to 25, the message 30 to -150 and the button -170 to
    // -290. Making one taller means moving its neighbours.
    GameObject* panel = UiCentered("Panel", body, {0, -60}, {860, 640});
    UiImage(panel, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    SafeAreaRow(panel, scene::hud::kSafeWindow);
    // Anchored to both sides, so the width is relative: 860 - 80 = 780 units, 40 in from each
    // edge.
    GameObject* title = UiElement("Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-80, 100});
    UiText(title, "No connection", 70, art::palette::kLabelInk);
    KitText(title, LocalisationKeys::PopupNoConnection_Title);
    GameObject* icon = UiCentered("OfflineIcon", panel, {0, 90}, {130, 130});
    UiImage(icon, art::kIconOffline, Color::White());
    GameObject* message = UiCentered("Message", panel, {0, -60}, {740, 180});
    BodyText(message, "", 42, art::palette::kLabelInk);
    KitText(message, LocalisationKeys::PopupNoConnection_Message);

    GameObject* closeObject = UiCentered("NoConnectionClose", panel, {0, -230}, {420, 120});
    ui::Button* close = KitButton(closeObject, art::kButtonSecondary, LocalisationKeys::Generic_Ok, 54);

    auto* controller =
        window->AddComponent<NoConnectionController>([&](NoConnectionController& n) { n.FadeWindow = fade; });
    // The handler bound below plays its own click, so the one added here is muted; otherwise two
    // would sound.
    ButtonFeel(close, true);
    close->onClick.Add(controller, &NoConnectionController::CloseWindow);
}

// ---- the settings window -----------------------------------------------------------------------

// The switch's state is its picture: index 0 off (knob left), 1 on (knob right).
constexpr const char* kToggleOff = art::kSwitchOff;
constexpr const char* kToggleOn = art::kSwitchOn;

// A row with a kit label on the left and a switch image on the right; answers the switch's image.
ui::Image* ToggleRow(GameObject* panel, const std::string& name, const std::string& key, float y,
                     ui::Button** button) {
    // The row takes the suffix and the switch the plain name, so a search for "SoundToggle" finds
    // the part that can be pressed.
    GameObject* row = UiCentered(name + "Row", panel, {0, y}, {700, 110});
    // The label is 700 - 240 = 460 units wide from the left and the switch takes 200 on the right,
    // which leaves 40 between them.
    GameObject* label = UiElement("Label", row, {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {-240, 0});
    UiText(label, key, 54, art::palette::kLabelInk, ui::TextAnchor::MiddleLeft);
    KitText(label, key);
    GameObject* toggle = UiElement(name, row, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {0, 0}, {200, 96});
    // Only the switch catches touches; a tap on the label or the rest of the row does nothing. It
    // starts with the on picture, and the controller is later given this image together with both
    // pictures.
    ui::Image* image = UiImage(toggle, kToggleOn, Color::White(), true);
    *button = toggle->AddComponent<ui::Button>([&](ui::Button& b) { b.SetTargetGraphic(image); });
    return image;
}

// Like KitButton but with a fixed size and a thinner outline. `text` hands back the label for
// buttons whose wording the controller also holds; the others leave it null.
ui::Button* LinkButton(GameObject* panel, const std::string& name, const std::string& key, float y,
                       ui::Text** text = nullptr) {
    GameObject* o = UiCentered(name, panel, {0, y}, {700, 104});
    UiImage(o, art::kButtonSecondary, Color::White(), true, ui::Image::Type::Sliced);
    GameObject* label = ButtonLabel(o);
    ui::Text* t = UiText(label, key, 44, Color::White());
    UiOutline(label, 2.0f, art::palette::kLabelOutline);
    KitText(label, key);
    if (text) *text = t;
    return o->AddComponent<ui::Button>();
}

void BuildSettingWindow(GameObject* windows) {
    // Starts active: its first frame hides it, and the singleton base finds it while hidden.
    GameObject* window = UiFill("SettingWindow", windows);
    // Here the group is on the window itself, next to the controller, so its alpha covers the
    // backdrop and the panel alike.
    ui::CanvasGroup* fade =
        window->AddComponent<ui::CanvasGroup>([](ui::CanvasGroup& g) { g.SetAlpha(0.0f); });
    UiImage(window, art::kWhiteSquare, art::palette::kLabelInk.WithAlpha(0.6f), true);

    // The panel's edges are at 530 and -530 from its centre. The title ends at 380 and the sound
    // row starts at 355; from there on, rows and links are 120 apart. The last link, at -440 and
    // 104 high, ends at -492, 38 above the bottom edge, so another link needs a taller panel.
    GameObject* panel = UiCentered("Panel", window, {0, scene::hud::kWindowCentreY}, {860, 1060});
    UiImage(panel, art::kPanel, Color::White(), true, ui::Image::Type::Sliced);
    SafeAreaRow(panel, scene::hud::kSafeWindow);
    GameObject* title = UiElement("Title", panel, {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-200, 100});
    UiText(title, "Settings", 70, art::palette::kLabelInk);
    KitText(title, LocalisationKeys::PopUpSettings_Title);
    // Centred 70 units in from the top right corner; with a half size of 48 it stays 22 inside
    // both edges.
    GameObject* closeObject =
        UiElement("SettingsClose", panel, {1, 1}, {1, 1}, {0.5f, 0.5f}, {-70, -70}, {96, 96});
    UiImage(closeObject, art::kIconClose, Color::White(), true);
    ui::Button* close = closeObject->AddComponent<ui::Button>();

    ui::Button* soundButton = nullptr;
    ui::Button* hapticButton = nullptr;
    ui::Image* soundCheck =
        ToggleRow(panel, "SoundToggle", LocalisationKeys::PopUpSettings_Sound, 300, &soundButton);
    ui::Image* hapticCheck =
        ToggleRow(panel, "HapticToggle", LocalisationKeys::PopUpSettings_Haptics, 180, &hapticButton);

    ui::Text* privacyText = nullptr;
    ui::Text* adText = nullptr;
    ui::Text* termsText = nullptr;
    ui::Button* privacy =
        LinkButton(panel, "PrivacyButton", LocalisationKeys::PopUpSettings_PrivacyButton, 40, &privacyText);
    ui::Button* ads = LinkButton(panel, "AdPreferencesButton",
                                 LocalisationKeys::PopUpSettings_AdPreferencesButton, -80, &adText);
    ui::Button* terms = LinkButton(panel, "TermsButton", LocalisationKeys::PopUpSettings_TermsAndConditions,
                                   -200, &termsText);
    ui::Button* publisher =
        LinkButton(panel, "PublisherButton", LocalisationKeys::PopUpSettings_MoreGames, -320);
    ui::Button* feedback =
        LinkButton(panel, "FeedbackButton", LocalisationKeys::PopUpSettings_Feedback, -440);

    // Everything the callback assigns must exist by now, which is why the rows and links are built
    // first. FadeWindow is the whole window with its backdrop, AnimateWindow the panel alone.
    auto* settings = window->AddComponent<SettingWindowController>([&](SettingWindowController& s) {
        s.FadeWindow = fade;
        s.AnimateWindow = panel;
        s.SoundCheck = soundCheck;
        s.HapticCheck = hapticCheck;
        // The order is off, then on, to match the state used as the index; swapped, the switches
        // would show the opposite of the setting.
        s.CheckSoundTexture = {kToggleOff, kToggleOn};
        s.CheckHapticTexture = {kToggleOff, kToggleOn};
        s.m_adPreferencesButton = ads->gameObject();
        s.m_adPreferencesButtonText = adText;
        s.m_privacyButtonText = privacyText;
        s.m_termsAndConditionsText = termsText;
    });
    // The handlers of the close, the switches, the privacy form and the publisher's page play their
    // own click.
    for (ui::Button* b : {close, soundButton, hapticButton, privacy, publisher}) ButtonFeel(b, true);
    // These three get the audible click. Each of the eight buttons belongs in exactly one of the
    // two lists: in neither it would have no haptic or sound, in both it would be set up twice.
    for (ui::Button* b : {ads, terms, feedback}) ButtonFeel(b);
    // The close and the two switches pass an argument, so they are bound as lambdas, each with its
    // own number on the same owner. `settings` is captured by value because this function has long
    // returned when a click comes.
    close->onClick.Add(
        eng::Event<>::CallbackType::Bind(settings, 0, [settings] { settings->CloseWindow(true); }));
    soundButton->onClick.Add(
        eng::Event<>::CallbackType::Bind(settings, 1, [settings] { settings->ChangeSoundSetting(true); }));
    hapticButton->onClick.Add(
        eng::Event<>::CallbackType::Bind(settings, 2, [settings] { settings->ChangeHapticSetting(true); }));
    privacy->onClick.Add(settings, &SettingWindowController::OpenPP);
    ads->onClick.Add(settings, &SettingWindowController::OnAdPreferencesClicked);
    terms->onClick.Add(settings, &SettingWindowController::OnTermsAndConditionsClicked);
    publisher->onClick.Add(settings, &SettingWindowController::OpenTarvok);
    feedback->onClick.Add(settings, &SettingWindowController::OpenEmail);
}

// The settings button, on the menu's right under the title; it fades with the menu.
void BuildSettingsButton(GameObject* startMenu) {
    // Anchor and pivot are both the top right corner, so negative offsets move the button left and
    // down into the screen.
    GameObject* button = UiElement("SettingsButton", startMenu, {1, 1}, {1, 1}, {1, 1},
                                   {-scene::hud::kMargin - 16, -scene::hud::kRightButtonsTop}, {140, 140});
    UiImage(button, art::kButtonRound, Color::White(), true);
    SafeAreaRow(button, scene::hud::kSafeTopNarrow);
    GameObject* icon = UiCentered("Icon", button, {0, 0}, {84, 84});
    UiImage(icon, art::kIconSettings, Color::White());
    // The manager is given no pointer to the settings window, which is built only after this
    // button.
    auto* manager = button->AddComponent<SettingManager>();
    ui::Button* opener = button->AddComponent<ui::Button>();
    ButtonFeel(opener);
    opener->onClick.Add(manager, &SettingManager::OpenSettingWindow);
}

// ---- the cross-promotion container --------------------------------------------------------------

void BuildCrossPromo(GameObject* box) {
    // The container starts invisible and lets touches through, so it doesn't block the HUD beneath
    // it while there is nothing to show.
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
    GameObject* caption = UiElement("Caption", view, {0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {-60, 40});
    UiText(caption, "More Games", 24, art::palette::kLabelGold);
    UiOutline(caption, 2.0f, art::palette::kLabelOutline);
    // The same key labels the publisher button in the settings window, so a change to that text
    // shows in both places.
    KitText(caption, LocalisationKeys::PopUpSettings_MoreGames);
    view->AddComponent<isShowPromo>([&](isShowPromo& p) { p.Main = view; });
    // The kit shows its view when it has a promotion to show.
    view->SetActive(false);
    // The kit's component sits on the slot rather than on the view it shows, so switching the view
    // off leaves the component active.
    slot->AddComponent<KitCrossPromoView>([&](KitCrossPromoView& k) { k.View = view; });
    box->AddComponent<CrossPromoController>([&](CrossPromoController& c) { c.ToAlpha = alpha; });
}

}  // namespace

// Nothing here checks for objects already built, so a second call on the same scene would add
// everything again. The promotion box is handled first because it doesn't depend on the menu.
void BuildServicesScene() {
    if (GameObject* box = eng::FindObjectByName("CrossPromoBox", true)) BuildCrossPromo(box);
    GameObject* menu = eng::FindObjectByName("MainMenu", true);
    eng::Transform* windows = menu ? menu->transform().Find("Windows") : nullptr;
    // Without the windows' parent the settings button is left out too, as it would have no window
    // to open.
    if (!windows) return;
    if (eng::Transform* startMenu = menu->transform().Find("StartMenu"))
        BuildSettingsButton(startMenu->gameObject());
    BuildSettingWindow(windows->gameObject());
    // Built last, so it is drawn over the settings window when both are open.
    BuildNoConnectionWindow(windows->gameObject());
}
