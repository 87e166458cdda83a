/*
 * Checks that component timers follow game time, not the number of frames. The tests add a
 * component, let it schedule callbacks, step the engine with Frames and compare counters. Scaled
 * timers freeze with the time scale, while unscaled ones run on.
 */
#include "engine/TimerQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Time.h"

namespace eng::test {
namespace {

using TimerQueueTest = CoreTest;

struct SelfTick : Component {
    int count = 0;
    void Start() override {
        Invoke("UpdateData", 0.025f, [this] { Tick(); });
    }
    void Tick() {
        ++count;
        Invoke("UpdateData", 0.025f, [this] { Tick(); });
    }
};

// Sixty frames make one second, and 1 / 0.025 = 40 ticks. That needs the next tick to count from
// the last due time; counted from the frame that ran it, it would land on every second frame and
// give 30.
TEST_F(TimerQueueTest, SelfReschedulingTickRunsFortyTimesPerScaledSecond) {
    GameObject* o = GameObject::Create("rocket");
    auto* t = o->AddComponent<SelfTick>();
    Frames(1);  // Start schedules the first tick at 1/60 s
    const int before = t->count;
    Frames(60);
    EXPECT_EQ(t->count - before, 40);
    Time::SetTimeScale(0.0f);
    const int frozen = t->count;
    Frames(120);
    EXPECT_EQ(t->count, frozen);
    EXPECT_TRUE(t->IsInvoking("UpdateData"));
    Time::SetTimeScale(1.0f);
    Frames(60);
    EXPECT_EQ(t->count - frozen, 40);
}

TEST_F(TimerQueueTest, SelfReschedulingTickKeepsPaceWithLongFrames) {
    GameObject* o = GameObject::Create("rocket");
    auto* t = o->AddComponent<SelfTick>();
    Frames(1);
    const int before = t->count;
    // Each 0.1 s frame owes four ticks, so one scheduled inside a callback must still run in that
    // frame if already due.
    Frames(10, 0.1);
    EXPECT_EQ(t->count - before, 40);
}

TEST_F(TimerQueueTest, RepeatingAndUnscaledTimers) {
    GameObject* o = GameObject::Create("a");
    auto* p = o->AddComponent<Probe>();
    int scaled = 0, unscaled = 0;
    p->InvokeRepeating("S", 0.5f, 0.5f, [&] { ++scaled; });
    p->InvokeRepeating(
        "U", 0.5f, 0.5f, [&] { ++unscaled; }, true);
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(scaled, 0);
    EXPECT_EQ(unscaled, 2);
    p->CancelInvoke("U");
    EXPECT_FALSE(p->IsInvoking("U"));
    EXPECT_TRUE(p->IsInvoking("S"));
    Time::SetTimeScale(1.0f);
    // One scaled second reaches S at 0.5 s and 1.0 s.
    Frames(60);
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(unscaled, 2);
    p->CancelInvoke();
    EXPECT_FALSE(p->IsInvoking());
}

TEST_F(TimerQueueTest, TimersDieWithTheirComponent) {
    GameObject* o = GameObject::Create("a");
    auto* p = o->AddComponent<Probe>();
    int fired = 0;
    p->Invoke("Later", 0.1f, [&] { ++fired; });
    Destroy(p);
    Frames(30);
    EXPECT_EQ(fired, 0);
}

}  // namespace
}  // namespace eng::test
