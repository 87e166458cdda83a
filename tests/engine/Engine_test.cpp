/*
 * Runs one 0.02 s frame, long enough for a fixed step, and checks the order of its parts: fixed
 * update, update, the zero-delay timer, then late update.
 */
#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"

namespace eng::test {
namespace {

using FrameOrderTest = CoreTest;

TEST_F(FrameOrderTest, FrameOrderFixedUpdateTimersLate) {
    GameObject* o = GameObject::Create("a");
    auto* t = o->AddComponent<Ticker>();
    t->Invoke("Tick", 0.0f, [] { g_events.push_back("timer"); });
    Frames(1, 0.02);
    EXPECT_EQ(g_events, (std::vector<std::string>{"t.Fixed", "t.Update", "timer", "t.Late"}));
}

}  // namespace
}  // namespace eng::test
