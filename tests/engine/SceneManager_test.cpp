/*
 * Loads the same scene twice and checks the order of the switch: the callback, the old scene's
 * teardown, then the new scene's build.
 */
#include "engine/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/Find.h"
#include "engine/GameObject.h"

namespace eng::test {
namespace {

using SceneManagerTest = CoreTest;

TEST_F(SceneManagerTest, SceneLoadDestroysOldSceneBeforeBuildingNewAndKeepsPersistent) {
    SceneManager::Register(
        "S", [] { GameObject::Create("root")->AddComponent<Probe>([](Probe& p) { p.label = "scene"; }); });
    ASSERT_TRUE(Engine::LoadFirstScene("S"));
    GameObject* keep = GameObject::Create("keep");
    keep->AddComponent<Probe>([](Probe& p) { p.label = "keep"; });
    DontDestroyOnLoad(keep);
    Frames(1);
    // Drops the events of the first build, so that only the switch is compared.
    g_events.clear();
    bool before = false;
    SceneManager::LoadScene("S", [&] {
        before = true;
        g_events.push_back("beforeUnload");
    });
    Frames(1);
    EXPECT_TRUE(before);
    // No event of "keep" appears: the persistent object is neither disabled nor woken again.
    EXPECT_EQ(g_events, (std::vector<std::string>{"beforeUnload", "scene.OnDisable", "scene.OnDestroy",
                                                  "scene.Awake", "scene.OnEnable"}));
    EXPECT_TRUE(Handle<GameObject>(keep));
    EXPECT_EQ(SceneManager::LoadCount(), 2);
    // The kept probe and the new scene's probe; the old scene's one is gone.
    EXPECT_EQ(FindObjectsOfTypeAll<Probe>().size(), 2u);
}

}  // namespace
}  // namespace eng::test
