#include "engine/Find.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"

namespace eng::test {
namespace {

using FindTest = CoreTest;

TEST_F(FindTest, FindByTypeSeesInactiveOnlyInTheAllVariant) {
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    GameObject* child = GameObject::Create("c", &a->transform());
    auto* p = child->AddComponent<Probe>();
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    auto all = FindObjectsOfTypeAll<Probe>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], p);
    EXPECT_EQ(FindObjectByName("c"), nullptr);
    EXPECT_EQ(FindObjectByName("c", true), child);
}

}  // namespace
}  // namespace eng::test
