/*
 * Checks what SetParent does to local and world positions under either value of its flag.
 */
#include "engine/Transform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"

namespace eng::test {
namespace {

using TransformTest = CoreTest;

TEST_F(TransformTest, ReparentingKeepsWorldPosition) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({12, 4, 0});
    // True holds the world position and solves the local one: (12 - 10) / 2 = 1, 4 / 2 = 2.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_EQ(b->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(b->transform().position(), Vec3(12, 4, 0));
    // False keeps the local (1, 2, 0), which becomes the world position.
    b->transform().SetParent(nullptr, false);
    EXPECT_EQ(b->transform().position(), Vec3(1, 2, 0));
}

}  // namespace
}  // namespace eng::test
