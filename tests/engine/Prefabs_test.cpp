/*
 * Registers a small prefab and checks that its template stays inactive and hidden from searches,
 * while each Instantiate gives a separate, active tree at the given position.
 */
#include "engine/Prefabs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/Find.h"
#include "engine/GameObject.h"

namespace eng::test {
namespace {

using PrefabsTest = CoreTest;

TEST_F(PrefabsTest, PrefabsBuildFreshTreesWithInnerReferences) {
    struct Holder : Component {
        Handle<GameObject> inner;
    };
    Prefabs::Register("Coin", [](Transform* parent) {
        GameObject* root = GameObject::Create("Coin", parent);
        GameObject* child = GameObject::Create("Shine", &root->transform());
        // The reference is set from the child of this very build, so no build shares a child with
        // another.
        root->AddComponent<Holder>([&](Holder& h) { h.inner = child; });
        return root;
    });
    GameObject* tpl = Prefabs::Template("Coin");
    ASSERT_NE(tpl, nullptr);
    EXPECT_FALSE(tpl->activeInHierarchy());
    EXPECT_EQ(FindObjectOfType<Holder>(), nullptr) << "templates are outside every scene";
    GameObject* a = Instantiate(tpl, {1, 2, 0}, {0, 0, 90});
    GameObject* b = Instantiate(tpl, {3, 4, 0}, {});
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // The handle must point into a's own tree; one still pointing at the template's child would
    // fail here.
    EXPECT_EQ(a->GetComponent<Holder>()->inner.Get(), a->transform().GetChild(0)->gameObject());
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 0));
    EXPECT_TRUE(a->activeInHierarchy());
}

}  // namespace
}  // namespace eng::test
