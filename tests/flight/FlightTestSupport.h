#pragma once
// A whole game run for flight tests: a fresh engine with the real "MainScene" (its start-up
// component sets up the tweens and the dispatcher), an empty store in memory with the first-run
// defaults, the local kits (with a social kit that counts its app
// events), exact 1/60 s frames and a finger that presses "PressArea" through the engine's input
// and UI path. Run-wide statics of the game are put back as at a new process start.
#include <gtest/gtest.h>

#include <string>

#include "data/CheckTarvokSDK.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "flight/AcelleratorManager.h"
#include "flight/CameraManager.h"
#include "flight/MainObject.h"
#include "flight/RocketBarController.h"
#include "frame/Constant.h"
#include "progression/OpenWindows.h"
#include "scene/Scenes.h"
#include "support/GameTestSupport.h"

namespace flight::test {

using CountingSocialKit = game::test::RecordingSocialKit;

inline void ResetGameStatics() {
    game::test::ResetRunStatics();
}

class FlightTest : public ::testing::Test {
protected:
    static constexpr double kFrame = game::test::kFrame;

    void SetUp() override {
        ResetGameStatics();
        // The flight's frames run on their own: nothing here waits on the kit's clock.
        ASSERT_TRUE(m_game.Start({.seed = 1234, .pollKit = false}));
        m_kit = m_game.kit;
        m_social = m_game.social;
        m_device = m_game.device;
        // The first-run defaults now, as the start-up writes them, so that a test can change a stored
        // value before the scene loads.
        game::test::WriteFirstRunDefaults();
        RegisterGameScenes();
    }
    void TearDown() override {
        m_game.Stop();
        ResetGameStatics();
    }

    // Live remote settings, applied at once (as a fetch after a settings update would).
    void Settings(const char* json) { ASSERT_TRUE(m_game.ApplySettings(json)); }

    // Builds "MainScene" beside the persistent settings listener, as the hosts do; Start runs in
    // the first frame.
    void Boot() {
        CheckTarvokSDK::EnsureBootstrap();
        ASSERT_TRUE(eng::Engine::LoadFirstScene("MainScene"));
    }

    void Frames(int n) { m_game.Frames(n); }
    // Frames until `done` holds or `limit` frames passed; the frames run.
    template <class F>
    int FramesUntil(F done, int limit) {
        return m_game.FramesUntil(done, limit);
    }

    // The finger goes down on the press area; it takes effect in the next frame.
    static void Press() { EXPECT_TRUE(game::test::Touch("PressArea", eng::TouchEvent::Down)); }
    static void Release() { EXPECT_TRUE(game::test::Touch("PressArea", eng::TouchEvent::Up)); }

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

    game::test::GameHarness m_game;
    LocalServicesKit* m_kit = nullptr;
    CountingSocialKit* m_social = nullptr;
    LocalDevice* m_device = nullptr;
};

}  // namespace flight::test
