// Sound effects under the sound switch, and haptics with and without the plugin's support.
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
#include "services/SoundController.h"

namespace {

using eng::Store;

// Tests the sound controller and the haptic controller without booting the game scene. The sound
// fixture builds three audio sources and a controller by hand over an in-memory store; a test
// writes the sound switch, lets a frame or RefreshSetting apply it, plays kinds and reads the main
// source's count and volume. The haptic fixture installs a scripted plugin, a local kit and a
// local device, then checks which of the three a haptic kind reaches. The haptic switch is static
// state, so that fixture resets it before and after each test.
class SoundControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Init(eng::EngineConfig{1080, 1920, 1});
        ASSERT_TRUE(Store::OpenInMemory());
        eng::GameObject* o = eng::GameObject::Create("Sounds");
        main = o->AddComponent<eng::AudioSource>([](eng::AudioSource& a) { a.SetPlayOnAwake(false); });
        fly = eng::GameObject::Create("Fly", &o->transform())->AddComponent<eng::AudioSource>();
        steam = eng::GameObject::Create("Steam", &o->transform())->AddComponent<eng::AudioSource>();
        controller = o->AddComponent<SoundController>([this](SoundController& s) {
            s.MainAudioSource = main;
            s.FlyAudioSource = fly;
            s.SteamSoundSource = steam;
            // Only three kinds receive a clip. OpenVip stays without one, and the shared volume
            // test depends on that.
            s.BoomRocket = Clip("boom");
            s.Button = Clip("button");
            s.GetPrise = Clip("coin");
        });
    }
    void TearDown() override {
        // The store closes last, so it is still open while the engine shuts down.
        eng::Engine::Shutdown();
        Store::Close();
    }
    static SoundController::Clip Clip(const char* name) {
        return eng::AudioClip::Create(name, std::vector<float>(441, 0.1f));
    }
    static void Frames(int n) {
        // A fixed step of 1/60 s keeps results independent of the machine's speed; 60 frames are
        // one second.
        for (int i = 0; i < n; ++i) eng::Engine::RunFrame(1.0 / 60.0);
    }
    eng::AudioSource* main = nullptr;
    eng::AudioSource* fly = nullptr;
    eng::AudioSource* steam = nullptr;
    SoundController* controller = nullptr;
};

TEST_F(SoundControllerTest, AFreshStorePlaysNothingUntilTheSwitchIsWritten) {
    // The first frame is when the controller takes the switch from the store; later changes in
    // this test are applied through RefreshSetting.
    Frames(1);
    EXPECT_FALSE(controller->_soundOn) << "a missing \"SoundOn\" reads off";
    EXPECT_FALSE(main->enabled());
    EXPECT_FALSE(fly->enabled());
    EXPECT_TRUE(steam->enabled()) << "the steam effect tests the switch itself";
    SoundController::PlaySound(Sounds::BoomRocket, 0.6f);
    EXPECT_EQ(main->oneShotCount(), 0u);

    Store::SetInt(StoreKeys::SoundOn, 1);
    // Carries the stored value over to the enabled flags of the main and fly sources, in both
    // directions: 1 here, 0 further down.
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
    Frames(1);
    SoundController::PlaySound(Sounds::BoomRocket, 0.6f);
    // The volume belongs to the source, not to the single effect, so this call replaces 0.6 with
    // 0.25 for whatever the source plays.
    SoundController::PlaySound(Sounds::GetPrise, 0.25f);
    EXPECT_EQ(main->oneShotCount(), 2u);
    EXPECT_FLOAT_EQ(main->volume(), 0.25f);
    // Steam has no clip, a kind without a clip plays nothing, nor does a value outside the kinds;
    // each still sets the volume.
    SoundController::PlaySound(Sounds::SteamSound, 0.9f);
    EXPECT_FLOAT_EQ(main->volume(), 0.9f);
    SoundController::PlaySound(Sounds::OpenVip, 0.8f);
    SoundController::PlaySound(static_cast<Sounds>(42), 0.7f);
    // Five calls were made, but only the first two had a clip. The volume still moved through 0.9
    // and 0.8 to 0.7.
    EXPECT_EQ(main->oneShotCount(), 2u);
    EXPECT_FLOAT_EQ(main->volume(), 0.7f);
}

TEST_F(SoundControllerTest, AMissingSourceIsSkippedAndMutedButtonsStaySilent) {
    Store::SetInt(StoreKeys::SoundOn, 1);
    // Cleared before the first frame, so the controller has to start with the source missing and
    // still enable the fly source.
    controller->MainAudioSource = nullptr;
    Frames(1);
    EXPECT_TRUE(fly->enabled());
    SoundController::PlaySound(Sounds::Button, 0.7f);  // nothing to play on, and no failure

    controller->MainAudioSource = main;
    auto* button = eng::GameObject::Create("Close")->AddComponent<PlaySoundWindow>();
    button->Mute = true;
    button->PlaySoundOn();
    // The zero covers two cases: the call made while there was no source, and the muted button.
    EXPECT_EQ(main->oneShotCount(), 0u);
    button->Mute = false;
    button->PlaySoundOn();
    EXPECT_EQ(main->oneShotCount(), 1u);
    // The earlier call had no source on which to set a volume, so this 0.7 comes from the button.
    EXPECT_FLOAT_EQ(main->volume(), 0.7f);
}

// A plugin whose support the test decides, counting its ticks.
class ScriptedPlugin : public HapticsPlugin {
public:
    // Support is fixed at construction; a test that needs the other answer installs another
    // plugin.
    explicit ScriptedPlugin(bool supported) : m_supported(supported) {}
    bool IsSupported() const override { return m_supported; }
    void SelectionTick() override { ++ticks; }
    // Public so that a test can read it through the fixture's raw pointer after ownership has
    // moved.
    int ticks = 0;

private:
    bool m_supported;
};

class HapticControllerTest : public ::testing::Test {
protected:
    // Called by each test rather than from SetUp, because the tests differ in plugin support.
    // Ownership of the three doubles moves into the installers, and the raw pointers are only for
    // looking at them until TearDown replaces them with null.
    void Install(bool supported) {
        auto ownedPlugin = std::make_unique<ScriptedPlugin>(supported);
        plugin = ownedPlugin.get();
        HapticsPlugin::Install(std::move(ownedPlugin));
        auto ownedKit = std::make_unique<LocalServicesKit>();
        kit = ownedKit.get();
        ServicesKit::Install(std::move(ownedKit));
        auto ownedDevice = std::make_unique<LocalDevice>();
        device = ownedDevice.get();
        Device::Install(std::move(ownedDevice));
        HapticController::_enable = false;
    }
    void TearDown() override {
        HapticsPlugin::Install(nullptr);
        ServicesKit::Install(nullptr);
        Device::Install(nullptr);
        HapticController::_enable = false;
    }
    ScriptedPlugin* plugin = nullptr;
    LocalServicesKit* kit = nullptr;
    LocalDevice* device = nullptr;
};

TEST_F(HapticControllerTest, OffUntilTheSwitchIsAppliedAndThenPassedToTheKit) {
    Install(true);
    EXPECT_FALSE(HapticController::Enable());
    // The kinds are numbered 0 to 6. With the switch off none may reach the kit, the plugin or the
    // device.
    for (int kind = 0; kind <= 6; ++kind) HapticController::UseHaptic(static_cast<HapticList>(kind));
    EXPECT_TRUE(kit->Haptics().empty());
    EXPECT_EQ(plugin->ticks, 0);
    EXPECT_EQ(device->vibrations(), 0);

    // With an argument Enable sets the switch and tells the kit; without one it only reads the
    // switch.
    HapticController::Enable(true);
    EXPECT_TRUE(HapticController::Enable());
    EXPECT_TRUE(kit->HapticsEnabled());
    HapticController::Enable(false);
    EXPECT_FALSE(kit->HapticsEnabled());
}

TEST_F(HapticControllerTest, WithSupportEveryKindGoesToTheKitButSelection) {
    Install(true);
    HapticController::Enable(true);
    // Eight calls: six reach the kit in the order of their numbers, selection becomes one plugin
    // tick, and the value 7 leaves no trace.
    for (int kind = 0; kind <= 7; ++kind) HapticController::UseHaptic(static_cast<HapticList>(kind));
    // Success 5, warning 6, fail 7, light 1, medium 2, heavy 3; the value 7 is outside the kinds.
    EXPECT_EQ(kit->Haptics(), (std::vector<uint8_t>{5, 6, 7, 1, 2, 3}));
    EXPECT_EQ(plugin->ticks, 1) << "selection is the plugin's tick";
    EXPECT_EQ(device->vibrations(), 0);
}

TEST_F(HapticControllerTest, WithoutSupportOnlyHeavyAndErrorVibrate) {
    Install(false);
    HapticController::Enable(true);
    // Medium, light and selection have no fallback and are dropped, while heavy and error below
    // cost one device vibration each, making 2.
    HapticController::UseHaptic(HapticList::ImpactMedium);
    HapticController::UseHaptic(HapticList::ImpactLight);
    HapticController::UseHaptic(HapticList::Selection);
    EXPECT_EQ(device->vibrations(), 0);
    HapticController::UseHaptic(HapticList::ImpactHeavy);
    HapticController::UseHaptic(HapticList::NotificationError);
    EXPECT_EQ(device->vibrations(), 2);
    EXPECT_TRUE(kit->Haptics().empty());
    EXPECT_EQ(plugin->ticks, 0);

    HapticController::Enable(false);
    HapticController::UseHaptic(HapticList::ImpactHeavy);
    EXPECT_EQ(device->vibrations(), 2) << "with haptics off no kind vibrates";
}

TEST_F(HapticControllerTest, AHapticButtonGivesALightTapOnPress) {
    Install(true);
    HapticController::Enable(true);
    // This is the one haptic test that needs a game object, so it starts the engine itself and
    // also has to stop it, since TearDown does not.
    eng::Engine::Init(eng::EngineConfig{1080, 1920, 1});
    auto* button = eng::GameObject::Create("Upgrade")->AddComponent<ButtonHaptick>();
    // The tap belongs to the press, not to a completed click. The 1 in the kit's list is the light
    // impact.
    button->OnPointerDown(eng::ui::PointerEventData{});
    EXPECT_EQ(kit->Haptics(), (std::vector<uint8_t>{1}));
    eng::Engine::Shutdown();
}

}  // namespace
