/*
 * Runs the settings window: stored switches, opening and closing, and the links out of the game. A
 * switch press goes from the store to the sound or haptic controller and then to the check image,
 * and the same path without the flip applies the stored values when the object awakes. Opening and
 * closing turn touch input off and rely on the end of the fade, or the branch without a group, to
 * turn it on again. Texts and consent state are fetched from the kit at each opening, so they
 * follow changes made in between.
 */
#include "services/SettingWindowController.h"

#include "data/StoreKeys.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/Url.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/Extensions.h"
#include "platform/Device.h"
#include "platform/ServicesKit.h"
#include "progression/OpenWindows.h"
#include "progression/StarTextController.h"
#include "progression/UICounts.h"
#include "services/HapticController.h"
#include "services/InAppBrowser.h"
#include "services/LocalisationKeys.h"
#include "services/SoundController.h"
#include "services/WindowTweens.h"

namespace {

// No rocket in the scene counts as on the pad, so the menu is still faded there.
bool RocketOnPad() {
    MainObject* rocket = eng::FindObjectOfType<MainObject>();
    return !rocket || rocket->inMenu;
}

// The menu's group and bar indicator with the star texts: faded away while the window is over
// the pad, back when it goes.
void FadeMenu(float alpha) {
    UICounts* counts = eng::FindObjectOfType<UICounts>();
    if (counts) {
        WindowTweens::Fade(counts->StartMenu.Get(), alpha, 0.2f);
        WindowTweens::Fade(counts->BarIndicator.Get(), alpha, 0.2f);
    }
    if (StarTextController* star = StarTextController::Single.Get()) {
        if (alpha > 0.0f)
            star->Show();
        else
            star->Hidden();
    }
}

// Any value but 0 picks the "on" sprite, so an odd stored number cannot index past the two
// entries.
void ShowState(eng::ui::Image* check, const std::array<std::string, 2>& sprites, int value) {
    if (check) check->SetSprite(sprites[value == 0 ? 0 : 1]);
}

}  // namespace

bool SettingWindowController::SoundOn() {
    return eng::Store::GetInt(StoreKeys::SoundOn, 1) != 0;
}

bool SettingWindowController::HapticOn() {
    return eng::Store::GetInt(StoreKeys::HapticOn, 1) != 0;
}

// Searches hidden objects as well, because the window is inactive while closed.
bool SettingWindowController::Shown() {
    auto all = Extensions::FindObjectsOfTypeAll<SettingWindowController>();
    return !all.empty() && all.front()->_isOpen;
}

// Passing false applies the stored values without flipping, saving or clicking.
void SettingWindowController::Awake() {
    ChangeSoundSetting(false);
    ChangeHapticSetting(false);
}

void SettingWindowController::Start() {
    gameObject()->SetActive(false);
    WindowTweens::SetInput(FadeWindow.Get(), false);
}

// Coming back to the app closes an open window silently. The _isOpen test matters: closing an
// already closed window would fade the menu in and switch input off for nothing.
void SettingWindowController::OnApplicationPause(bool paused) {
    if (!paused && _isOpen) CloseWindow(false);
}

void SettingWindowController::ChangeSoundSetting(bool change) {
    const int value = eng::Store::GetInt(StoreKeys::SoundOn, 1);
    int shown = value;
    SoundController* sound = eng::FindObjectOfType<SoundController>();
    if (change) {
        // The flip writes only 0 or 1: a stored 0 becomes 1, and any other value becomes 0.
        shown = value == 0 ? 1 : 0;
        eng::Store::SetInt(StoreKeys::SoundOn, shown);
        // The controller keeps its own copy of the switch, so it has to re-read the store after
        // the write.
        if (sound) sound->RefreshSetting();
        // After the switch: switching sound off makes no click, switching it on does.
        SoundController::PlaySound(Sounds::Button, 0.7f);
    } else if (sound) {
        sound->RefreshSetting();
    }
    ShowState(SoundCheck.Get(), CheckSoundTexture, shown);
}

void SettingWindowController::ChangeHapticSetting(bool change) {
    int value = eng::Store::GetInt(StoreKeys::HapticOn, 1);
    if (change) {
        value = value == 0 ? 1 : 0;
        eng::Store::SetInt(StoreKeys::HapticOn, value);
        // This click depends on the sound switch alone, so it is heard whichever way haptics go.
        SoundController::PlaySound(Sounds::Button, 0.7f);
    }
    ShowState(HapticCheck.Get(), CheckHapticTexture, value);
    // Runs on both paths, so the controller follows the store at awakening as well as after a
    // press.
    HapticController::Enable(value == 1);
}

void SettingWindowController::OpenWindow() {
    _isOpen = true;
    OpenWindows::Opened("SettingWindowController", this);
    gameObject()->SetActive(true);
    Constant::EventSystem(false);
    transform().SetLocalPosition({0.0f, 0.0f, -70.0f});
    // The scaled body and the faded group are separate handles, and either may be unset without
    // stopping the other. The start scale comes before PopIn, which grows from the current one.
    if (eng::GameObject* body = AnimateWindow.Get()) {
        body->transform().SetLocalScale({0.85f, 0.85f, 1.0f});
        WindowTweens::PopIn(body);
    }
    if (eng::ui::CanvasGroup* group = FadeWindow.Get()) {
        WindowTweens::Fade(group, 1.0f, 0.25f).OnComplete([group] {
            WindowTweens::SetInput(group, true);
            Constant::EventSystem(true);
        });
    } else {
        Constant::EventSystem(true);
    }
    if (RocketOnPad()) FadeMenu(0.0f);

    ServicesKit& kit = ServicesKit::Get();
    // The button is hidden where the kit says consent does not apply.
    if (eng::GameObject* adButton = m_adPreferencesButton.Get()) adButton->SetActive(kit.ConsentApplies());
    if (eng::ui::Text* text = m_adPreferencesButtonText.Get()) text->SetText(kit.AdPreferencesButtonText());
    if (eng::ui::Text* text = m_privacyButtonText.Get()) text->SetText(kit.PrivacyButtonText());
    if (eng::ui::Text* text = m_termsAndConditionsText.Get())
        text->SetText(kit.TextForKey(LocalisationKeys::PopUpSettings_TermsAndConditions));
}

void SettingWindowController::CloseWindow(bool withSound) {
    _isOpen = false;
    OpenWindows::Closed(this);
    Constant::EventSystem(false);
    WindowTweens::ScaleTo(AnimateWindow.Get(), 0.85f, 0.3f);
    if (eng::ui::CanvasGroup* group = FadeWindow.Get()) {
        // No touches the moment it starts to go: a fading window must not catch them.
        WindowTweens::SetInput(group, false);
        // The object is switched off only after the 0.3 s fade; doing it earlier would cut the
        // closing animation short.
        WindowTweens::Fade(group, 0.0f, 0.3f).OnComplete([this] {
            Constant::EventSystem(true);
            gameObject()->SetActive(false);
        });
    } else {
        Constant::EventSystem(true);
        gameObject()->SetActive(false);
    }
    if (RocketOnPad()) FadeMenu(1.0f);
    // The resume path passes false here, since no button was pressed.
    if (withSound) SoundController::PlaySound(Sounds::Button, 0.7f);
}

void SettingWindowController::OnAdPreferencesClicked() {
    ServicesKit::Get().ShowAdPreferencesForm();
}

void SettingWindowController::OnPrivacyButtonClicked() {
    ServicesKit::Get().ShowPrivacyForm();
}

// Opens the same form as OnPrivacyButtonClicked, with a click at 0.4 added.
void SettingWindowController::OpenPP() {
    ServicesKit::Get().ShowPrivacyForm();
    SoundController::PlaySound(Sounds::Button, 0.4f);
}

void SettingWindowController::OnTermsAndConditionsClicked() {
    // Stays empty if the core settings, the forms or the consent part is missing; the log line is
    // still written then, but no page opens.
    std::string link;
    if (auto core = ServicesKit::Get().CoreSettings())
        if (const auto& forms = core->userConsentForms)
            if (const auto& consent = forms->consent) link = consent->termsAndConditionsLink;
    eng::Log::Info("Terms and Conditions link: " + link);
    if (!link.empty()) Device::Get().OpenURL(link);
}

void SettingWindowController::OpenTarvok() {
    // Opens inside the game's browser, unlike the terms link, which goes to the device.
    InAppBrowser::OpenBrowser(kPublisherPage);
    SoundController::PlaySound(Sounds::Button, 0.4f);
}

// Copies the text between marks and steps 3 characters past each one. With "Hi {0}, {0}!" and "Bo"
// the marks are at 3 and 8, giving "Hi Bo, Bo!". Inserted values are not searched again, so a
// value containing "{0}" cannot cause an endless loop.
std::string SettingWindowController::FormatFirst(std::string_view format, std::string_view value) {
    std::string out;
    size_t from = 0;
    while (true) {
        const size_t at = format.find("{0}", from);
        if (at == std::string_view::npos) break;
        out.append(format.substr(from, at - from)).append(value);
        from = at + 3;
    }
    out.append(format.substr(from));
    return out;
}

std::string SettingWindowController::MyEscapeURL(std::string_view text) {
    std::string escaped = eng::Url::Escape(text);
    std::string out;
    // A lower bound only: each "+" replaced adds two characters.
    out.reserve(escaped.size());
    for (const char c : escaped) {
        if (c == '+')
            out += "%20";
        else
            out += c;
    }
    return out;
}

// Subject and body are escaped separately, after their texts are filled in, so the "?", "&" and
// "=" that divide the link stay intact. The recipient goes in as the kit gives it. The line breaks
// between the ids, the version and the body text are escaped along with the body.
std::string SettingWindowController::MailUrl() {
    ServicesKit& kit = ServicesKit::Get();
    const std::string recipient = kit.TextForKey(LocalisationKeys::Feedback_EmailRecipient);
    const std::string subject =
        MyEscapeURL(FormatFirst(kit.TextForKey(LocalisationKeys::Feedback_EmailSubject),
                                kit.TextForKey(LocalisationKeys::Generic_GameName)));
    std::string body = "Attribution id - " + kit.AttributionId() + "\n";
    body += "Vendor id - " + kit.VendorId() + "\n";
    body += std::string(kAppVersion) + "\n";
    body += FormatFirst(kit.TextForKey(LocalisationKeys::SettingsScreen_EmailBody), kit.InstallId());
    return "mailto:" + recipient + "?subject=" + subject + "&body=" + MyEscapeURL(body);
}

void SettingWindowController::OpenEmail() {
    // Reported before the link is opened, as that may put the game in the background.
    ServicesKit::Get().SendFeedbackOpened();
    Device::Get().OpenURL(MailUrl());
}
