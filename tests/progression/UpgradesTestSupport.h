#pragma once
// A fresh engine run for the upgrade panel and the rewarded-video door: an empty store in memory,
// the local services kit with scripted kit screens (the test answers every video and closes every
// notice), a social kit that records its app events, a device the test switches on and off line,
// and exact 1/60 s frames with the kit polled before each one, as the hosts do. Run-wide statics
// are put back as at a new process start.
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
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/ui/UiLocator.h"
#include "flight/MainObject.h"
#include "platform/Device.h"
#include "platform/KitScreens.h"
#include "platform/LocalServicesKit.h"
#include "platform/SocialKit.h"
#include "progression/SkinsController.h"
#include "progression/UpgradeManager.h"
#include "scene/UpgradesScene.h"
#include "services/AdRewardController.h"
#include "services/NoConnectionController.h"

namespace upgrades::test {

// Holds every video and notice until the test answers it.
class ScriptedScreens : public KitScreens {
public:
    struct Video {
        std::string placement;
        std::function<void(VideoOutcome)> done;
    };
    struct Notice {
        std::string text;
        std::function<void()> closed;
    };
    std::deque<Video> videos;
    std::deque<Notice> notices;
    std::vector<std::string> placements;  // every placement asked for, answered or not
    std::vector<std::string> noticeTexts;

    void ShowRewardedVideo(const std::string& placement, std::function<void(VideoOutcome)> done) override {
        placements.push_back(placement);
        videos.push_back({placement, std::move(done)});
    }
    void ShowInfoNotice(const std::string& text, std::function<void()> closed) override {
        noticeTexts.push_back(text);
        notices.push_back({text, std::move(closed)});
    }
    void ShowRatingPrompt() override {}

    // Answers the oldest open video; false when none is open.
    bool Answer(VideoOutcome outcome) {
        if (videos.empty()) return false;
        Video video = std::move(videos.front());
        videos.pop_front();
        video.done(outcome);
        return true;
    }
    bool CloseNotice() {
        if (notices.empty()) return false;
        Notice notice = std::move(notices.front());
        notices.pop_front();
        if (notice.closed) notice.closed();
        return true;
    }
};

// Records app events; initialised unless told otherwise.
class RecordingSocialKit : public SocialKit {
public:
    struct AppEvent {
        std::string name;
        float value;
        std::map<std::string, std::string> parameters;
    };
    bool initialized = true;
    std::vector<AppEvent> events;

    bool IsInitialized() const override { return initialized; }
    void Init(std::function<void()> done) override {
        initialized = true;
        if (done) done();
    }
    void ActivateApp() override {}
    void LogAppEvent(const std::string& name, float value,
                     const std::map<std::string, std::string>& p) override {
        events.push_back({name, value, p});
    }
};

inline void ResetUpgradeStatics() {
    UpgradeManager::ResetForTests();
    AdRewardController::ResetForTests();
    NoConnectionController::ResetForTests();
    MainObject::LaunchBeganAction.Clear();
    MainObject::LaunchEndAction.Clear();
    SkinsController::CurrentSkinRocket = ListRockets::none;
    OutsideParameters::ResetForTests();
    SaveManager::ResetForTests();
    SaveProtection::ResetForTests();
}

class UpgradesTest : public ::testing::Test {
public:
    static UpgradeManager* Manager() { return eng::FindObjectOfType<UpgradeManager>(); }
    static eng::GameObject* Object(const std::string& name) { return eng::FindObjectByName(name, true); }
    template <class T>
    static T* On(const std::string& name) {
        eng::GameObject* o = Object(name);
        return o ? o->GetComponent<T>() : nullptr;
    }

protected:
    void SetUp() override {
        ResetUpgradeStatics();
        eng::Engine::Init(eng::EngineConfig{1080, 1920, 1234});
        ASSERT_TRUE(eng::Store::OpenInMemory());
        auto kit = std::make_unique<LocalServicesKit>();
        kit_ = kit.get();
        ServicesKit::Install(std::move(kit));
        KitScreens::Install(&screens_);
        auto social = std::make_unique<RecordingSocialKit>();
        social_ = social.get();
        SocialKit::Install(std::move(social));
        auto device = std::make_unique<LocalDevice>();
        device_ = device.get();
        Device::Install(std::move(device));
    }
    void TearDown() override {
        eng::Engine::Shutdown();
        eng::Store::Close();
        KitScreens::Install(nullptr);
        ServicesKit::Install(nullptr);
        SocialKit::Install(nullptr);
        Device::Install(nullptr);
        ResetUpgradeStatics();
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            realTime_ += 1.0 / 60.0;
            kit_->Poll(realTime_);
            eng::Engine::RunFrame(1.0 / 60.0);
        }
    }

    // Live remote settings, applied at once.
    void Live(const std::string& json) {
        ASSERT_TRUE(kit_->ReceiveSettingsText(json, "test"));
        OutsideParameters::RefreshData();
    }

    // The upgrade scene on its own, loaded as the first scene, and its first frame run.
    void LoadPanel() {
        eng::SceneManager::Register("UpgradesTest", [] { BuildUpgradesScene(); });
        ASSERT_TRUE(eng::Engine::LoadFirstScene("UpgradesTest"));
        Frames(1);
    }
    // A reload of the scene: one more menu start.
    void ReloadPanel() {
        eng::SceneManager::LoadScene("UpgradesTest");
        Frames(2);
    }

    // A finger down and up on the named UI element, delivered through the engine's input.
    void Tap(const std::string& name) {
        eng::Vec2 p;
        ASSERT_TRUE(eng::ui::UiLocator::FindScreenCenter(name, &p)) << name;
        eng::Input::QueueTouch(0, eng::TouchEvent::Down, p);
        Frames(1);
        eng::Input::QueueTouch(0, eng::TouchEvent::Up, p);
        Frames(1);
    }

    // Analytics events of one name, as the kit wrote them.
    std::vector<nlohmann::json> Events(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& line : kit_->AnalyticsLines())
            if (line.value("event", "") == name) out.push_back(line);
        return out;
    }

    LocalServicesKit* kit_ = nullptr;
    ScriptedScreens screens_;
    RecordingSocialKit* social_ = nullptr;
    LocalDevice* device_ = nullptr;
    double realTime_ = 0.0;
};

}  // namespace upgrades::test
