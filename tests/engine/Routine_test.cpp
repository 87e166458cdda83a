/*
 * Steps a coroutine through each kind of wait and counts its log entries to see in which frame it
 * resumed. A second test checks that deactivating the object ends it.
 */
#include "engine/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"

namespace eng::test {
namespace {

using RoutineTest = CoreTest;

struct Walker : Component {
    std::vector<std::string>* log = nullptr;
    Routine Walk() {
        log->push_back("start");
        co_await WaitForSeconds{0.5f};
        log->push_back("half");
        co_await NextFrame{};
        log->push_back("next");
        co_await WaitForFixedUpdate{};
        log->push_back("fixed");
        co_await WaitForEndOfFrame{};
        log->push_back("end");
        co_await WaitForSecondsRealtime{1.0f};
        log->push_back("real");
    }
};

TEST_F(RoutineTest, RoutinesResumeAfterWhatTheyAwait) {
    GameObject* o = GameObject::Create("a");
    std::vector<std::string> log;
    auto* w = o->AddComponent<Walker>([&](Walker& x) { x.log = &log; });
    w->StartCoroutine(w->Walk());
    // Starting the routine runs it at once up to its first await, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // At 1/60 s a frame, 0.5 s takes 30 frames, so after 29 nothing new may be logged.
    Frames(29);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "next"}));
    Frames(2);
    EXPECT_EQ(log.size(), 5u);
    Time::SetTimeScale(0.0f);
    // With the time scale at zero only the realtime wait can end; 61 frames cover its 1 s.
    Frames(61);
    EXPECT_EQ(log.back(), "real");
}

TEST_F(RoutineTest, RoutinesStopWhenTheObjectIsDeactivated) {
    GameObject* o = GameObject::Create("a");
    std::vector<std::string> log;
    auto* w = o->AddComponent<Walker>([&](Walker& x) { x.log = &log; });
    w->StartCoroutine(w->Walk());
    o->SetActive(false);
    o->SetActive(true);
    // 60 frames would be enough to log "half", so its absence shows that activating the object
    // again does not resume the routine.
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

}  // namespace
}  // namespace eng::test
