#pragma once
// The settings window: the sound and haptics switches (stored integers, 1 = on, absent reads on),
// the consent buttons from the services kit, the terms link, the publisher's page and the
// feedback mail. Created with every load of the main scene, it also applies both stored switches
// then.
#include <array>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/MonoSingleton.h"

class SettingWindowController : public MonoSingleton<SettingWindowController> {
public:
    static constexpr const char* kPublisherPage = "https://liftoff.example/games";
    static constexpr const char* kAppVersion = "App version - 1.8.0.507";

    eng::Handle<eng::ui::CanvasGroup> FadeWindow;
    eng::Handle<eng::GameObject> AnimateWindow;
    eng::Handle<eng::ui::Image> SoundCheck;
    eng::Handle<eng::ui::Image> HapticCheck;
    // Index 0 shows off, index 1 shows on.
    std::array<std::string, 2> CheckSoundTexture;
    std::array<std::string, 2> CheckHapticTexture;
    eng::Handle<eng::GameObject> m_adPreferencesButton;
    eng::Handle<eng::ui::Text> m_adPreferencesButtonText;
    eng::Handle<eng::ui::Text> m_privacyButtonText;
    eng::Handle<eng::ui::Text> m_termsAndConditionsText;
    // From the start of the opening to the start of the closing.
    bool _isOpen = false;

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    void OpenWindow();
    void CloseWindow(bool withSound);
    // With `change`, flips the stored switch (and clicks); without, applies the stored one.
    void ChangeSoundSetting(bool change);
    void ChangeHapticSetting(bool change);

    void OnAdPreferencesClicked();
    void OnPrivacyButtonClicked();
    void OpenPP();
    void OnTermsAndConditionsClicked();
    void OpenTarvok();
    void OpenEmail();

    // The switches as stored (1 when absent).
    static bool SoundOn();
    static bool HapticOn();
    // The scene's window is open (false when the scene has none).
    static bool Shown();

    // The feedback mail link from the kit's texts and ids.
    static std::string MailUrl();
    // `format` with every "{0}" replaced by `value`; every other brace stays as written.
    static std::string FormatFirst(std::string_view format, std::string_view value);
    // The engine's escape with "+" turned into "%20", so that spaces reach the mail program.
    static std::string MyEscapeURL(std::string_view text);
};
