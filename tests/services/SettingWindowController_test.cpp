// The settings window in the real scene: its switches and their clicks, pause and resume, the
// kit's consent buttons and links, and the feedback mail.
#include "services/SettingWindowController.h"

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "frame/StartSceneSetting.h"
#include "progression/ProgressionTestSupport.h"
#include "services/HapticController.h"
#include "services/SoundController.h"

namespace {

using progression::test::GameRun;

// Checks the settings window inside a fully booted scene, mostly by comparing state before and
// after a call. SetUp boots the game and then keeps two pointers: the window controller and the
// main audio source, whose one-shot count stands for clicks heard. Tests drive the window through
// its own methods, through taps on named buttons or through the application's pause state. They
// then read the stored switches, the sprites, the log and the last address the device was asked to
// open.
class SettingWindowTest : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        Boot();
        // Both pointers belong to the scene that Boot has just started. A test that loads a scene
        // again has to ask Single() afresh, as the reload test does.
        settings_ = SettingWindowController::Single();
        main_ = SoundController::Single()->MainAudioSource.Get();
    }
    // The count grows over the whole run, so tests remember it first and compare the difference.
    size_t Clicks() const { return main_->oneShotCount(); }
    SettingWindowController* settings_ = nullptr;
    eng::AudioSource* main_ = nullptr;
};

TEST_F(SettingWindowTest, SoundOffMakesNoClickSoundOnMakesOne) {
    ASSERT_TRUE(SettingWindowController::SoundOn());
    // Picture 1 stands for on and picture 0 for off.
    EXPECT_EQ(settings_->SoundCheck.Get()->sprite(), settings_->CheckSoundTexture[1]);
    size_t before = Clicks();
    // The argument does not choose the state: the same call with true turns sound off here and on
    // again below.
    settings_->ChangeSoundSetting(true);
    EXPECT_FALSE(SettingWindowController::SoundOn());
    EXPECT_EQ(Clicks(), before) << "the switch is applied before the click";
    EXPECT_EQ(settings_->SoundCheck.Get()->sprite(), settings_->CheckSoundTexture[0]);
    before = Clicks();
    settings_->ChangeSoundSetting(true);
    EXPECT_TRUE(SettingWindowController::SoundOn());
    EXPECT_EQ(Clicks(), before + 1);
}

TEST_F(SettingWindowTest, HapticsToggleWithoutAClickWhileSoundIsOff) {
    // Sound goes off first, so neither haptic toggle below may add a click to the remembered
    // count.
    settings_->ChangeSoundSetting(true);
    ASSERT_FALSE(SettingWindowController::SoundOn());
    const size_t before = Clicks();
    settings_->ChangeHapticSetting(true);
    EXPECT_FALSE(SettingWindowController::HapticOn());
    EXPECT_FALSE(HapticController::Enable());
    settings_->ChangeHapticSetting(true);
    EXPECT_TRUE(SettingWindowController::HapticOn());
    EXPECT_TRUE(HapticController::Enable());
    EXPECT_EQ(Clicks(), before);
}

TEST_F(SettingWindowTest, TheStoredSwitchesApplyAtEveryLoad) {
    // The values go straight into the store, past the window, so only the load can bring them to
    // the controllers.
    eng::Store::SetInt(StoreKeys::HapticOn, 0);
    eng::Store::SetInt(StoreKeys::SoundOn, 0);
    StartSceneSetting::LoadScene("MainScene");
    Frames(2);
    EXPECT_FALSE(HapticController::Enable());
    EXPECT_FALSE(SoundController::Single()->_soundOn);
    EXPECT_EQ(SettingWindowController::Single()->HapticCheck.Get()->sprite(),
              SettingWindowController::Single()->CheckHapticTexture[0]);
}

TEST_F(SettingWindowTest, OpensFromTheMenuFadesTheMenuAndCloses) {
    EXPECT_FALSE(Active("SettingWindow"));
    Tap("SettingsButton");
    EXPECT_TRUE(SettingWindowController::Shown());
    // Shown() answers at once, but the fade needs time, so alpha and the active flag are read
    // after 30 frames.
    Frames(30);
    EXPECT_FLOAT_EQ(UICounts::Single()->StartMenu.Get()->alpha(), 0.0f);
    EXPECT_TRUE(Active("AdPreferencesButton")) << "the local kit answers as in a consent region";
    const size_t before = Clicks();
    Tap("SettingsClose");
    EXPECT_FALSE(SettingWindowController::Shown());
    EXPECT_EQ(Clicks(), before + 1);
    Frames(30);
    EXPECT_FALSE(Active("SettingWindow"));
    EXPECT_FLOAT_EQ(UICounts::Single()->StartMenu.Get()->alpha(), 1.0f);
}

TEST_F(SettingWindowTest, PauseAndResumeCloseTheOpenWindowSilently) {
    // A pause and resume with the window closed must not toggle it open.
    eng::Engine::SetApplicationPaused(true);
    eng::Engine::SetApplicationPaused(false);
    EXPECT_FALSE(settings_->_isOpen) << "closed: nothing happens";
    settings_->OpenWindow();
    Frames(30);
    // Counted after opening, so only a click made by the closing itself would show up.
    const size_t before = Clicks();
    eng::Engine::SetApplicationPaused(true);
    EXPECT_TRUE(settings_->_isOpen) << "it closes when the app comes back";
    eng::Engine::SetApplicationPaused(false);
    EXPECT_FALSE(settings_->_isOpen);
    EXPECT_EQ(Clicks(), before);
    Frames(30);
    EXPECT_FALSE(Active("SettingWindow"));
}

TEST_F(SettingWindowTest, TheTermsLinkOpensWhenTheKitHasOne) {
    eng::LogCapture log;
    // Without a link the call still logs its line, but the device is given nothing to open.
    kit_->SetTermsLink(std::nullopt);
    settings_->OnTermsAndConditionsClicked();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Terms and Conditions link: "));
    EXPECT_EQ(device_->lastOpenedUrl(), "");
    kit_->SetTermsLink("https://terms.example/x");
    settings_->OnTermsAndConditionsClicked();
    EXPECT_EQ(device_->lastOpenedUrl(), "https://terms.example/x");
    settings_->OpenTarvok();
    EXPECT_EQ(device_->lastOpenedUrl(), SettingWindowController::kPublisherPage);
}

TEST_F(SettingWindowTest, TheMailReplacesOnlyTheFirstPlaceholderAndEscapesSpaces) {
    // The lone brace in the subject is no placeholder and has to survive as %7B. In the body "Id
    // {0} {1} {0}" both {0} become the install id while {1} stays, so "first" means number zero,
    // not the first occurrence.
    kit_->LoadTextsFromString(
        "Feedback.EmailRecipient = help@liftoff.example\n"
        "Feedback.EmailSubject = Feedback on the game {\n"
        "Generic.GameName = Liftoff\n"
        "SettingsScreen.EmailBody = Id {0} {1} {0}\n",
        "test");
    const std::string id = kit_->InstallId();
    ASSERT_EQ(id.size(), 32u);
    settings_->OpenEmail();
    EXPECT_EQ(kit_->FeedbackOpenedCount(), 1);
    // The id is pasted in unescaped, which matches only while it holds no character that the
    // escaping changes. Line breaks in the body arrive as %0A.
    EXPECT_EQ(device_->lastOpenedUrl(),
              "mailto:help@liftoff.example?subject=Feedback%20on%20the%20game%20%7B"
              "&body=Attribution%20id%20-%20local-attribution%0AVendor%20id%20-%20local-vendor%0A"
              "App%20version%20-%201.8.0.507%0AId%20" +
                  id + "%20%7B1%7D%20" + id);
    EXPECT_EQ(SettingWindowController::FormatFirst("{0} feedback", "Liftoff"), "Liftoff feedback");
    // A space becomes %20 rather than a plus, a real plus becomes %2B, and ü is escaped as its two
    // UTF-8 bytes.
    EXPECT_EQ(SettingWindowController::MyEscapeURL("a+b ü"), "a%2Bb%20%C3%BC");
}

}  // namespace
