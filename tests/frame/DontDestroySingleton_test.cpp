/*
 * Checks that the kit's singleton survives scene loads as the same object, and that the copy each
 * load brings does not stay beside it.
 */
#include "frame/DontDestroySingleton.h"

#include <gtest/gtest.h>

#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "frame/KitSceneTestSupport.h"
#include "frame/TarvokCanvasSingleton.h"

namespace frame::test {
namespace {

using eng::GameObject;

using DontDestroySingletonTest = KitSceneTest;

TEST_F(DontDestroySingletonTest, TheKitSingletonPersistsOnceItIsSetUp) {
    GameObject* first = eng::FindObjectByName("KitSingleton");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPersistent());
    EXPECT_EQ(DontDestroySingleton::Instance(), first->GetComponent<DontDestroySingleton>());
    // Two reloads, so that a copy left behind by the first would show up in the count.
    Reload();
    Reload();
    EXPECT_EQ(Count("KitSingleton"), 1u) << "copies brought by reloads are not set up";
    // The survivor must be the first object, since others may hold pointers to it.
    EXPECT_EQ(eng::FindObjectByName("KitSingleton"), first);
}

}  // namespace
}  // namespace frame::test
