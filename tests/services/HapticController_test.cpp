// Sound effects under the sound switch, and haptics with and without the plugin's support.
#include "services/HapticController.h"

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
#include "services/PlaySoundWindow.h"
#include "services/SoundController.h"

namespace {

using eng::Store;

// A plugin whose support the test decides, counting its ticks.
class ScriptedPlugin : public HapticsPlugin {
public:
    // The answer is fixed at construction, so a test picks the supported or the unsupported path
    // when it calls Install.
    explicit ScriptedPlugin(bool supported) : m_supported(supported) {}
    bool IsSupported() const override { return m_supported; }
    void SelectionTick() override { ++ticks; }
    int ticks = 0;

private:
    bool m_supported;
};

class HapticControllerTest : public ::testing::Test {
protected:
    // Sets up all three services a haptic can reach. Each raw pointer is taken before the move,
    // since std::move leaves the unique_ptr empty. The installed service is owned elsewhere, so
    // the pointers are for looking only and must not be used after TearDown.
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
        // The switch is static and outlives a test, so it is reset here and again in TearDown;
        // otherwise the result would depend on the order of the tests.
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
    // The values 0 to 6 are all the kinds. With the switch off none may reach any of the three
    // outputs checked below.
    for (int kind = 0; kind <= 6; ++kind) HapticController::UseHaptic(static_cast<HapticList>(kind));
    EXPECT_TRUE(kit->Haptics().empty());
    EXPECT_EQ(plugin->ticks, 0);
    EXPECT_EQ(device->vibrations(), 0);

    HapticController::Enable(true);
    EXPECT_TRUE(HapticController::Enable());
    EXPECT_TRUE(kit->HapticsEnabled());
    HapticController::Enable(false);
    EXPECT_FALSE(kit->HapticsEnabled());
}

TEST_F(HapticControllerTest, WithSupportEveryKindGoesToTheKitButSelection) {
    Install(true);
    HapticController::Enable(true);
    // Eight calls give six kit entries and one plugin tick; the eighth, value 7, is dropped
    // without an effect.
    for (int kind = 0; kind <= 7; ++kind) HapticController::UseHaptic(static_cast<HapticList>(kind));
    // Success 5, warning 6, fail 7, light 1, medium 2, heavy 3; the value 7 is outside the kinds.
    EXPECT_EQ(kit->Haptics(), (std::vector<uint8_t>{5, 6, 7, 1, 2, 3}));
    EXPECT_EQ(plugin->ticks, 1) << "selection is the plugin's tick";
    EXPECT_EQ(device->vibrations(), 0);
}

TEST_F(HapticControllerTest, WithoutSupportOnlyHeavyAndErrorVibrate) {
    Install(false);
    HapticController::Enable(true);
    HapticController::UseHaptic(HapticList::ImpactMedium);
    HapticController::UseHaptic(HapticList::ImpactLight);
    HapticController::UseHaptic(HapticList::Selection);
    // Without support these three kinds are silent: the device's vibration stands in for the heavy
    // and error kinds alone.
    EXPECT_EQ(device->vibrations(), 0);
    HapticController::UseHaptic(HapticList::ImpactHeavy);
    HapticController::UseHaptic(HapticList::NotificationError);
    EXPECT_EQ(device->vibrations(), 2);
    // The vibration replaces the kit's haptic and does not come on top of it, though the kit is
    // installed and enabled.
    EXPECT_TRUE(kit->Haptics().empty());
    EXPECT_EQ(plugin->ticks, 0);

    HapticController::Enable(false);
    HapticController::UseHaptic(HapticList::ImpactHeavy);
    EXPECT_EQ(device->vibrations(), 2) << "with haptics off no kind vibrates";
}

TEST_F(HapticControllerTest, AHapticButtonGivesALightTapOnPress) {
    Install(true);
    HapticController::Enable(true);
    // The button is a component on a game object, so this test needs a running engine, unlike the
    // others here.
    eng::Engine::Init(eng::EngineConfig{1080, 1920, 1});
    auto* button = eng::GameObject::Create("Upgrade")->AddComponent<ButtonHaptick>();
    // The handler is called directly, so no canvas, raycast or real touch is involved.
    button->OnPointerDown(eng::ui::PointerEventData{});
    // 1 is the kit's number for the light kind.
    EXPECT_EQ(kit->Haptics(), (std::vector<uint8_t>{1}));
    eng::Engine::Shutdown();
}

}  // namespace
