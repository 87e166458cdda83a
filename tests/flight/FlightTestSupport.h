#pragma once
// A whole game run for flight tests: a fresh engine with the real "MainScene" (its start-up
// component sets up the tweens and the dispatcher), an empty store in memory with the first-run
// defaults, the local kits (with a social kit that counts its app
// events), exact 1/60 s frames and a finger that presses "PressArea" through the engine's input
// and UI path. Run-wide statics of the game are put back as at a new process start.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CheckTarvokSDK.h"
#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/SaveProtection.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiLocator.h"
#include "flight/AcelleratorManager.h"
#include "flight/CameraManager.h"
#include "flight/MainObject.h"
#include "flight/RVFuel.h"
#include "flight/RocketBarController.h"
#include "frame/Constant.h"
#include "frame/UpdateManager.h"
#include "platform/Device.h"
#include "platform/HapticsPlugin.h"
#include "platform/LocalServicesKit.h"
#include "platform/SocialKit.h"
#include "progression/OpenWindows.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"
#include "scene/Scenes.h"
#include "services/HapticController.h"
#include "sky/FireTempAlpha.h"

namespace flight::test {

// Counts app events by name; initialised at once.
class CountingSocialKit : public SocialKit {
public:
    bool IsInitialized() const override { return true; }
    void Init(std::function<void()> done) override {
        if (done) done();
    }
    void ActivateApp() override {}
    void LogAppEvent(const std::string& name, float value,
                     const std::map<std::string, std::string>&) override {
        events.push_back({name, value});
    }
    struct Event {
        std::string name;
        float value;
    };
    std::vector<Event> events;
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& e : events) n += e.name == name;
        return n;
    }
};

inline void ResetGameStatics() {
    UpdateManager::UpdateThis.Clear();
    UpdateManager::FixedUpdateThis.Clear();
    UpdateManager::LateUpdateThis.Clear();
    UpdateManager::_onScene = false;
    MainObject::LaunchBeganAction.Clear();
    MainObject::LaunchEndAction.Clear();
    AcelleratorManager::AcceleratorOn = false;
    AcelleratorManager::_firstCool = true;
    RVFuel::CacheSlider = 0.0f;
    FireTempAlpha::ForceRed = false;
    HapticController::_enable = false;
    SkinPlanet::CurrentOpen = 0;
    SkinPlanet::SetHeightOpen();
    SkinOpen::SetPercentHeight();
    OpenWindows::Clear();
    CameraManager::StandartCamera = 8.5f;
    ServicesKit::RemoteSettingsChanged.Clear();
}

class FlightTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        ResetGameStatics();
        eng::Engine::Init(eng::EngineConfig{1080, 1920, 1234});
        ASSERT_TRUE(eng::Store::OpenInMemory());
        SaveProtection::ResetForTests();
        SaveManager::ResetForTests();
        OutsideParameters::ResetForTests();
        auto kit = std::make_unique<LocalServicesKit>();
        m_kit = kit.get();
        ServicesKit::Install(std::move(kit));
        auto social = std::make_unique<CountingSocialKit>();
        m_social = social.get();
        SocialKit::Install(std::move(social));
        auto device = std::make_unique<LocalDevice>();
        m_device = device.get();
        Device::Install(std::move(device));
        HapticsPlugin::Install(std::make_unique<LocalHapticsPlugin>());
        // The first-run defaults now, as the start-up writes them, so that a test can change a stored
        // value before the scene loads.
        SaveManager::SetStartSetting();
        SaveManager::AdaptiveOldSave();
        RegisterGameScenes();
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        eng::Store::Close();
        ServicesKit::Install(nullptr);
        SocialKit::Install(nullptr);
        Device::Install(nullptr);
        HapticsPlugin::Install(nullptr);
        OutsideParameters::ResetForTests();
        SaveManager::ResetForTests();
        ResetGameStatics();
    }

    // Live remote settings, applied at once (as a fetch after a settings update would).
    void Settings(const char* json) {
        ASSERT_TRUE(m_kit->ReceiveSettingsText(json, "test"));
        OutsideParameters::RefreshData();
    }

    // Builds "MainScene" beside the persistent settings listener, as the hosts do; Start runs in
    // the first frame.
    void Boot() {
        CheckTarvokSDK::EnsureBootstrap();
        ASSERT_TRUE(eng::Engine::LoadFirstScene("MainScene"));
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) eng::Engine::RunFrame(kFrame);
    }
    // Frames until `done` holds or `limit` frames passed; the frames run.
    template <class F>
    static int FramesUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            eng::Engine::RunFrame(kFrame);
        }
        return done() ? limit : -1;
    }

    static eng::Vec2 PressPoint() {
        eng::Vec2 centre;
        EXPECT_TRUE(eng::ui::UiLocator::FindScreenCenter("PressArea", &centre));
        return centre;
    }
    // The finger goes down on the press area; it takes effect in the next frame.
    static void Press() { eng::Input::QueueTouch(0, eng::TouchEvent::Down, PressPoint()); }
    static void Release() { eng::Input::QueueTouch(0, eng::TouchEvent::Up, PressPoint()); }

    static MainObject& Rocket() { return *MainObject::Single(); }
    static AcelleratorManager& Throttle() { return *AcelleratorManager::Single(); }
    static float ThrottleValue() { return Rocket().Accelerator->value(); }
    static float Temperature() { return RocketBarController::InitSingle->BarTemp->value(); }
    static float TrackerHeight() { return Rocket().Skin->HeightTracker->transform().position().y; }
    static bool TickPending() { return Rocket().IsInvoking("UpdateData"); }
    static bool WindowOpen(const std::string& name) {
        for (const auto& n : OpenWindows::Names())
            if (n == name) return true;
        return false;
    }

    LocalServicesKit* m_kit = nullptr;
    CountingSocialKit* m_social = nullptr;
    LocalDevice* m_device = nullptr;
};

}  // namespace flight::test
