#pragma once
// A whole game run for the results, the HUD counters and the record: a fresh engine with the real
// "MainScene", an empty store in memory with the first-run defaults, the local services kit with
// kit screens that hold every video until the test answers it, a social kit that records its app
// events, a device that is online, and exact 1/60 s frames with the kit polled before each one, as
// the hosts do. Run-wide statics of the game are put back as at a new process start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "flight/MainObject.h"
#include "progression/FinalWindow.h"
#include "progression/RecordController.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"
#include "progression/SkinsController.h"
#include "progression/StarTextController.h"
#include "progression/UICounts.h"
#include "progression/UpgradeManager.h"
#include "scene/Scenes.h"
#include "services/AdRewardController.h"
#include "services/NoConnectionController.h"
#include "support/GameTestSupport.h"

namespace progression::test {

using HeldVideos = game::test::ScriptedScreens;
using RecordingSocialKit = game::test::RecordingSocialKit;

// Beside the flight's run-wide statics: the skin, the results window's memory, the menu title,
// the upgrade panel, the video door and the no-connection window, and the kit's reward events.
inline void ResetGameStatics() {
    game::test::ResetRunStatics();
    SkinsController::CurrentSkinRocket = ListRockets::none;
    FinalWindow::OldCounts = -1;
    FinalWindow::Double = false;
    StarTextController::Single.Reset();
    UpgradeManager::ResetForTests();
    AdRewardController::ResetForTests();
    NoConnectionController::ResetForTests();
    ServicesKit::AdBreakRewardGranted.Clear();
    ServicesKit::SocialFollowRewardGranted.Clear();
}

class GameRun : public ::testing::Test {
public:
    static constexpr double kFrame = game::test::kFrame;

    static eng::GameObject* Object(const std::string& name) { return game::test::Object(name); }
    static const std::string& TextOf(const std::string& name) { return game::test::TextOf(name); }
    static bool Active(const std::string& name) { return game::test::Active(name); }
    static MainObject& Rocket() { return *MainObject::Single(); }
    // The scene's results window, hidden or not.
    static FinalWindow& Results() { return *FinalWindow::Single(); }
    static bool ResultsOpen() { return FinalWindow::OpenState().has_value(); }

protected:
    void SetUp() override {
        ResetGameStatics();
        screens_.Clear();
        ASSERT_TRUE(game_.Start({.seed = 1234, .screens = &screens_}));
        kit_ = game_.kit;
        social_ = game_.social;
        device_ = game_.device;
        // What the start-up sequence does before the first scene; the scene's start-up makes the
        // dispatcher.
        game::test::WriteFirstRunDefaults();
        game::test::StartTweens();
        RegisterGameScenes();
    }
    void TearDown() override {
        game_.Stop();
        ResetGameStatics();
    }

    // Live remote settings, applied at once, with the thresholds that derive from them.
    void Live(const std::string& json) {
        ASSERT_TRUE(game_.ApplySettings(json));
        SkinOpen::SetPercentHeight();
        SkinPlanet::SetHeightOpen();
    }

    // Builds "MainScene" and runs its first frame.
    void Boot() {
        ASSERT_TRUE(eng::Engine::LoadFirstScene("MainScene"));
        Frames(1);
    }

    void Frames(int n) { game_.Frames(n); }
    // Frames until `done` holds, at most `limit`; the number of frames run, -1 when it never held.
    template <class F>
    int FramesUntil(F done, int limit) {
        return game_.FramesUntil(done, limit);
    }

    // A finger down and up on the named UI element, through the engine's input and UI path.
    void Tap(const std::string& name) { ASSERT_TRUE(game_.Tap(name)) << name; }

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

    std::vector<nlohmann::json> Events(const std::string& name) const { return game_.Events(name); }

    game::test::GameHarness game_;
    HeldVideos screens_;
    LocalServicesKit* kit_ = nullptr;
    RecordingSocialKit* social_ = nullptr;
    LocalDevice* device_ = nullptr;
};

}  // namespace progression::test
