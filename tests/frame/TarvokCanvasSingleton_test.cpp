/*
 * Checks that only one kit canvas survives repeated loads of a scene that brings its own copy each
 * time. The component sits on a child, while persistence and removal apply to the parent canvas.
 * The fixture loads the scene once, and each reload adds a rival copy that has to go.
 */
#include "frame/TarvokCanvasSingleton.h"

#include <gtest/gtest.h>

#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "frame/DontDestroySingleton.h"
#include "frame/KitSceneTestSupport.h"

namespace frame::test {
namespace {

using eng::GameObject;

using TarvokCanvasSingletonTest = KitSceneTest;

TEST_F(TarvokCanvasSingletonTest, TheFirstCanvasPersistsAndLaterCopiesRemoveTheirParent) {
    GameObject* first = eng::FindObjectByName("KitCanvas");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPersistent());
    // The stored instance is the child object that carries the component, not the canvas above it.
    EXPECT_EQ(TarvokCanvasSingleton::s_instance.Get(), first->transform().Find("Hook")->gameObject());

    Reload();
    EXPECT_EQ(Count("KitCanvas"), 1u);
    EXPECT_EQ(eng::FindObjectByName("KitCanvas"), first);

    // The persistent copy switched off and on again stays.
    GameObject* hook = first->transform().Find("Hook")->gameObject();
    hook->SetActive(false);
    // Enabling the object again must not make the stored copy treat itself as a duplicate and
    // remove its own parent.
    hook->SetActive(true);
    Frames(1);
    ASSERT_EQ(eng::FindObjectByName("KitCanvas"), first);
    EXPECT_FALSE(first->IsDestroying());

    // Once it is gone, the next copy enabled becomes the persistent one.
    const eng::Handle<GameObject> gone(first);
    eng::Destroy(first);
    Reload();
    EXPECT_FALSE(gone);
    GameObject* next = eng::FindObjectByName("KitCanvas");
    ASSERT_NE(next, nullptr);
    EXPECT_TRUE(next->IsPersistent());
    // A further load shows that the replacement now defends its place just as the first canvas
    // did.
    Reload();
    EXPECT_EQ(Count("KitCanvas"), 1u);
}

}  // namespace
}  // namespace frame::test
