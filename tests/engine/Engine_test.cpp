/*
 * Checks the order of hooks and timers within one frame, and how a pause stops the frame loop and
 * its clocks. The tests step the engine with Frames and compare the hook order recorded in
 * g_events, which probes and timer callbacks share, so it is cleared before a stretch that is
 * judged alone.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Application.h"
#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Store.h"

namespace eng::test {
namespace {

using FrameOrderTest = CoreTest;

TEST_F(FrameOrderTest, FrameOrderFixedUpdateTimersLate) {
    GameObject* o = GameObject::Create("a");
    auto* t = o->AddComponent<Ticker>();
    // A zero delay makes the timer due in the very next frame, between Update and LateUpdate.
    t->Invoke("Tick", 0.0f, [] { g_events.push_back("timer"); });
    Frames(1, 0.02);
    EXPECT_EQ(g_events, (std::vector<std::string>{"t.Fixed", "t.Update", "timer", "t.Late"}));
}

// Sends the app to the background from its per-frame hook, as the back key does, and stamps the
// store when told of the pause, as the offline income does.
struct Leaver : Ticker {
    bool leave = false;
    void Update() override {
        Ticker::Update();
        if (leave) Engine::SetApplicationPaused(true);
        // Cleared after one request, or the first Update after the resume would pause again.
        leave = false;
    }
    void OnApplicationPause(bool paused) override {
        g_events.push_back(paused ? "pause" : "resume");
        if (paused) Store::SetInt("Stamp", 1);
    }
};

TEST_F(FrameOrderTest, APauseTakesEffectAtTheFramesEndAndNothingRunsUntilTheResume) {
    GameObject* o = GameObject::Create("a");
    auto* t = o->AddComponent<Leaver>();
    // Both timers count here. The frames that run add up to 0.02 + 0.02 + 1/60, about 0.057 s,
    // short of the first tick at 0.1 s; the 600 paused frames would add 12 s, so counting them
    // would show.
    int ticks = 0;
    t->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++ticks; });
    t->InvokeRepeating(
        "RealTick", 0.1f, 0.1f, [&] { ++ticks; }, true);
    Frames(1, 0.02);
    g_events.clear();

    t->leave = true;
    Frames(1, 0.02);
    EXPECT_EQ(g_events, (std::vector<std::string>{"t.Fixed", "t.Update", "t.Late", "pause"}))
        << "the frame that asked runs to its end first";
    EXPECT_TRUE(Application::IsPaused());
    EXPECT_FALSE(Store::IsDirty()) << "the stamp is committed at the pause, not at a frame end";
    EXPECT_EQ(Store::GetInt("Stamp"), 1);

    const uint64_t frame = Time::FrameCount();
    const double time = Time::ScaledTimeAsDouble(), real = Time::UnscaledTimeAsDouble();
    g_events.clear();
    Frames(600, 0.02);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(g_events.empty()) << g_events.front();
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(Time::FrameCount(), frame);
    EXPECT_EQ(Time::ScaledTimeAsDouble(), time);
    EXPECT_EQ(Time::UnscaledTimeAsDouble(), real);

    Engine::SetApplicationPaused(false);
    EXPECT_EQ(g_events, (std::vector<std::string>{"resume"})) << "between frames: at once";
    // A step other than 0.02 shows that the delta is this frame's own, without the paused time.
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(Time::FrameCount(), frame + 1);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_EQ(ticks, 0) << "the timers' clocks stood still";
}

}  // namespace
}  // namespace eng::test
