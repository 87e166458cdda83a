/*
 * Checks that a component added inside a BuildScope gets Awake and OnEnable only when the scope
 * closes.
 */
#include "engine/BuildScope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"

namespace eng::test {
namespace {

using BuildScopeTest = CoreTest;

TEST_F(BuildScopeTest, BuildScopeDefersAwakeUntilTheTreeIsWired) {
    {
        BuildScope scope;
        GameObject* o = GameObject::Create("a");
        auto* p = o->AddComponent<Probe>();
        EXPECT_TRUE(g_events.empty());
        // Set after AddComponent, so an immediate Awake would have recorded "p.Awake".
        p->label = "wired";
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

}  // namespace
}  // namespace eng::test
