#pragma once
// A whole game run for the results, the HUD counters and the record: a fresh engine with the real
// "MainScene", an empty store in memory with the first-run defaults, the local services kit with
// kit screens that hold every video until the test answers it, a social kit that records its app
// events, a device that is online, and exact 1/60 s frames with the kit polled before each one, as
// the hosts do. Run-wide statics of the game are put back as at a new process start.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/SaveProtection.h"
#include "data/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLocator.h"
#include "flight/AcelleratorManager.h"
#include "flight/CameraManager.h"
#include "flight/MainObject.h"
#include "flight/RVFuel.h"
#include "frame/UpdateManager.h"
#include "platform/Device.h"
#include "platform/HapticsPlugin.h"
#include "platform/KitScreens.h"
#include "platform/LocalServicesKit.h"
#include "platform/SocialKit.h"
#include "progression/FinalWindow.h"
#include "progression/OpenWindows.h"
#include "progression/RecordController.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"
#include "progression/SkinsController.h"
#include "progression/StarTextController.h"
#include "progression/UICounts.h"
#include "progression/UpgradeManager.h"
#include "scene/Scenes.h"
#include "services/AdRewardController.h"
#include "services/HapticController.h"
#include "services/NoConnectionController.h"
#include "sky/FireTempAlpha.h"

namespace progression::test {

// Holds every video and notice until the test answers or closes it.
class HeldVideos : public KitScreens {
public:
    std::deque<std::function<void(VideoOutcome)>> videos;
    std::deque<std::function<void()>> notices;
    std::vector<std::string> placements;

    void ShowRewardedVideo(const std::string& placement, std::function<void(VideoOutcome)> done) override {
        placements.push_back(placement);
        videos.push_back(std::move(done));
    }
    void ShowInfoNotice(const std::string&, std::function<void()> closed) override {
        notices.push_back(std::move(closed));
    }
    void ShowRatingPrompt() override {}

    // Answers the oldest open video; false when none is open.
    bool Answer(VideoOutcome outcome) {
        if (videos.empty()) return false;
        auto done = std::move(videos.front());
        videos.pop_front();
        done(outcome);
        return true;
    }
    void Clear() {
        videos.clear();
        notices.clear();
        placements.clear();
    }
    bool CloseNotice() {
        if (notices.empty()) return false;
        auto closed = std::move(notices.front());
        notices.pop_front();
        if (closed) closed();
        return true;
    }
};

class RecordingSocialKit : public SocialKit {
public:
    struct AppEvent {
        std::string name;
        float value;
        std::map<std::string, std::string> parameters;
    };
    std::vector<AppEvent> events;

    bool IsInitialized() const override { return true; }
    void Init(std::function<void()> done) override {
        if (done) done();
    }
    void ActivateApp() override {}
    void LogAppEvent(const std::string& name, float value,
                     const std::map<std::string, std::string>& p) override {
        events.push_back({name, value, p});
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
    CameraManager::StandartCamera = 8.5f;
    SkinPlanet::CurrentOpen = 0;
    SkinPlanet::SetHeightOpen();
    SkinOpen::SetPercentHeight();
    SkinsController::CurrentSkinRocket = ListRockets::none;
    OpenWindows::Clear();
    FinalWindow::OldCounts = -1;
    FinalWindow::Double = false;
    StarTextController::Single.Reset();
    UpgradeManager::ResetForTests();
    AdRewardController::ResetForTests();
    NoConnectionController::ResetForTests();
    ServicesKit::RemoteSettingsChanged.Clear();
    ServicesKit::AdBreakRewardGranted.Clear();
    ServicesKit::SocialFollowRewardGranted.Clear();
}

class GameRun : public ::testing::Test {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    static eng::GameObject* Object(const std::string& name) { return eng::FindObjectByName(name, true); }
    static const std::string& TextOf(const std::string& name) {
        static const std::string none;
        eng::GameObject* o = Object(name);
        eng::ui::Text* t = o ? o->GetComponent<eng::ui::Text>() : nullptr;
        return t ? t->text() : none;
    }
    static bool Active(const std::string& name) {
        eng::GameObject* o = Object(name);
        return o && o->activeInHierarchy();
    }
    static MainObject& Rocket() { return *MainObject::Single(); }
    // The scene's results window, hidden or not.
    static FinalWindow& Results() { return *FinalWindow::Single(); }
    static bool ResultsOpen() { return FinalWindow::OpenState().has_value(); }

protected:
    void SetUp() override {
        ResetGameStatics();
        eng::Engine::Init(eng::EngineConfig{1080, 1920, 1234});
        ASSERT_TRUE(eng::Store::OpenInMemory());
        SaveProtection::ResetForTests();
        SaveManager::ResetForTests();
        OutsideParameters::ResetForTests();
        auto kit = std::make_unique<LocalServicesKit>();
        kit_ = kit.get();
        ServicesKit::Install(std::move(kit));
        screens_.Clear();
        KitScreens::Install(&screens_);
        auto social = std::make_unique<RecordingSocialKit>();
        social_ = social.get();
        SocialKit::Install(std::move(social));
        auto device = std::make_unique<LocalDevice>();
        device_ = device.get();
        Device::Install(std::move(device));
        HapticsPlugin::Install(std::make_unique<LocalHapticsPlugin>());
        // What the start-up sequence does before the first scene.
        SaveManager::SetStartSetting();
        SaveManager::AdaptiveOldSave();
        eng::tween::Init(eng::tween::TweenSettings{true, 200, 125});
        UpdateManager::CheckOnScreen();
        RegisterGameScenes();
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        eng::Store::Close();
        KitScreens::Install(nullptr);
        ServicesKit::Install(nullptr);
        SocialKit::Install(nullptr);
        Device::Install(nullptr);
        HapticsPlugin::Install(nullptr);
        OutsideParameters::ResetForTests();
        SaveManager::ResetForTests();
        ResetGameStatics();
    }

    // Live remote settings, applied at once.
    void Live(const std::string& json) {
        ASSERT_TRUE(kit_->ReceiveSettingsText(json, "test"));
        OutsideParameters::RefreshData();
        SkinOpen::SetPercentHeight();
        SkinPlanet::SetHeightOpen();
    }

    // Builds "MainScene" and runs its first frame.
    void Boot() {
        ASSERT_TRUE(eng::Engine::LoadFirstScene("MainScene"));
        Frames(1);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            realTime_ += kFrame;
            kit_->Poll(realTime_);
            eng::Engine::RunFrame(kFrame);
        }
    }
    // Frames until `done` holds, at most `limit`; the number of frames run, -1 when it never held.
    template <class F>
    int FramesUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return i;
            Frames(1);
        }
        return done() ? limit : -1;
    }

    // A finger down and up on the named UI element, through the engine's input and UI path.
    void Tap(const std::string& name) {
        eng::Vec2 p;
        ASSERT_TRUE(eng::ui::UiLocator::FindScreenCenter(name, &p)) << name;
        eng::Input::QueueTouch(0, eng::TouchEvent::Down, p);
        Frames(1);
        eng::Input::QueueTouch(0, eng::TouchEvent::Up, p);
        Frames(1);
    }

    // The flight that just ended, as the hand-over leaves it, without flying it: best height and
    // explosion set on the scene's rocket, then the results window opened and its pop-in run.
    void EndFlight(float best, bool boom = false) {
        Frames(1);  // the scene's first frame, after a reload
        Rocket()._currentHeight = best;
        Rocket().Boom = boom;
        Results().ShowWindow();
        Frames(40);
    }

    // The money credited by the window's continue (the reload runs at the end of the frame).
    int64_t ContinueAndReload() {
        const int64_t before = SaveManager::GetMoney();
        Tap("ContinueButton");
        Frames(1);
        return SaveManager::GetMoney() - before;
    }

    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : kit_->AnalyticsLines())
            if (line.value("event", "") == name) out.push_back(line);
        return out;
    }

    LocalServicesKit* kit_ = nullptr;
    HeldVideos screens_;
    RecordingSocialKit* social_ = nullptr;
    LocalDevice* device_ = nullptr;
    double realTime_ = 0.0;
};

}  // namespace progression::test
