// Sound effects under the sound switch, and haptics with and without the plugin's support.
#include "services/SoundController.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Store.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventInterfaces.h"
#include "platform/Device.h"
#include "platform/HapticsPlugin.h"
#include "platform/LocalServicesKit.h"
#include "services/ButtonHaptick.h"
#include "services/HapticController.h"
#include "services/PlaySoundWindow.h"

namespace {

using eng::Store;

// Tests how the sound controller turns the stored switch and the play calls into work for its
// audio sources. SetUp starts the engine, opens an in-memory store and builds one object holding
// the main source and the controller, with the fly and steam sources on child objects. A test
// writes the switch, lets a frame or RefreshSetting apply it, then plays kinds and reads the main
// source's one-shot count and volume.
class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Init(eng::EngineConfig{1080, 1920, 1});
        // Opened before the controller exists, because the controller reads its switch from here
        // by the end of its first frame.
        ASSERT_TRUE(Store::OpenInMemory());
        eng::GameObject* o = eng::GameObject::Create("Sounds");
        main = o->AddComponent<eng::AudioSource>([](eng::AudioSource& a) { a.SetPlayOnAwake(false); });
        fly = eng::GameObject::Create("Fly", &o->transform())->AddComponent<eng::AudioSource>();
        steam = eng::GameObject::Create("Steam", &o->transform())->AddComponent<eng::AudioSource>();
        controller = o->AddComponent<SoundController>([this](SoundController& s) {
            s.MainAudioSource = main;
            s.FlyAudioSource = fly;
            s.SteamSoundSource = steam;
            // Kinds left out of this list have no clip, which gives the tests a valid kind that
            // plays nothing.
            s.BoomRocket = Clip("boom");
            s.Button = Clip("button");
            s.GetPrise = Clip("coin");
        });
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        Store::Close();
    }
    static SoundController::Clip Clip(const char* name) {
        // The sample content is irrelevant: the tests count one-shots and never listen to the
        // clip.
        return eng::AudioClip::Create(name, std::vector<float>(441, 0.1f));
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::RunFrame(1.0 / 60.0);
    }
    eng::AudioSource* main = nullptr;
    eng::AudioSource* fly = nullptr;
    eng::AudioSource* steam = nullptr;
    SoundController* controller = nullptr;
};

TEST_F(SoundControllerTest, AFreshStorePlaysNothingUntilTheSwitchIsWritten) {
    Frames(1);
    EXPECT_FALSE(controller->_soundOn) << "a missing \"SoundOn\" reads off";
    EXPECT_FALSE(main->enabled());
    EXPECT_FALSE(fly->enabled());
    // The steam source stays enabled while the other two are off, so code playing through it must
    // look at the switch on its own.
    EXPECT_TRUE(steam->enabled()) << "the steam effect tests the switch itself";
    SoundController::PlaySound(Sounds::BoomRocket, 0.6f);
    EXPECT_EQ(main->oneShotCount(), 0u);

    // The write is followed by RefreshSetting because the controller's first frame has already
    // passed.
    Store::SetInt(StoreKeys::SoundOn, 1);
    controller->RefreshSetting();
    EXPECT_TRUE(main->enabled());
    EXPECT_TRUE(fly->enabled());
    SoundController::PlaySound(Sounds::BoomRocket, 0.6f);
    EXPECT_EQ(main->oneShotCount(), 1u);
    EXPECT_FLOAT_EQ(main->volume(), 0.6f);

    Store::SetInt(StoreKeys::SoundOn, 0);
    controller->RefreshSetting();
    EXPECT_FALSE(main->enabled());
    EXPECT_FALSE(fly->enabled());
}

TEST_F(SoundControllerTest, EveryEffectSharesTheMainSourceAndItsLatestVolume) {
    Store::SetInt(StoreKeys::SoundOn, 1);
    // One frame is enough for the controller to pick up the switch, with no explicit refresh.
    Frames(1);
    SoundController::PlaySound(Sounds::BoomRocket, 0.6f);
    SoundController::PlaySound(Sounds::GetPrise, 0.25f);
    EXPECT_EQ(main->oneShotCount(), 2u);
    EXPECT_FLOAT_EQ(main->volume(), 0.25f);
    // Steam has no clip, a kind without a clip plays nothing, nor does a value outside the kinds;
    // each still sets the volume.
    SoundController::PlaySound(Sounds::SteamSound, 0.9f);
    EXPECT_FLOAT_EQ(main->volume(), 0.9f);
    SoundController::PlaySound(Sounds::OpenVip, 0.8f);
    // A number outside the enum must neither fail nor play, yet it sets the volume to 0.7 like a
    // known kind.
    SoundController::PlaySound(static_cast<Sounds>(42), 0.7f);
    EXPECT_EQ(main->oneShotCount(), 2u);
    EXPECT_FLOAT_EQ(main->volume(), 0.7f);
}

TEST_F(SoundControllerTest, AMissingSourceIsSkippedAndMutedButtonsStaySilent) {
    Store::SetInt(StoreKeys::SoundOn, 1);
    controller->MainAudioSource = nullptr;
    Frames(1);
    EXPECT_TRUE(fly->enabled());
    SoundController::PlaySound(Sounds::Button, 0.7f);  // nothing to play on, and no failure

    // The source returns after the controller's first frame, and playing works without another
    // refresh.
    controller->MainAudioSource = main;
    auto* button = eng::GameObject::Create("Close")->AddComponent<PlaySoundWindow>();
    button->Mute = true;
    button->PlaySoundOn();
    EXPECT_EQ(main->oneShotCount(), 0u);
    // The mute flag is looked at on each call, so clearing it takes effect with the next press.
    button->Mute = false;
    button->PlaySoundOn();
    EXPECT_EQ(main->oneShotCount(), 1u);
    EXPECT_FLOAT_EQ(main->volume(), 0.7f);
}

}  // namespace
