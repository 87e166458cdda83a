/*
 * Checks which instance a singleton lookup returns and when it makes a new one. The lookup prefers
 * the stored instance, then an active one in the scenes, then an inactive one, and creates an
 * object only when none is found. The tests build these situations by adding, destroying and
 * reloading components of one small singleton type. Destruction takes effect during a frame, so a
 * frame is run before the lookup is repeated.
 */
#include "frame/MonoSingleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace frame::test {
namespace {

using eng::GameObject;

// Counts its Awake calls, so that a test can tell an instance that was woken once from one not yet
// woken or woken twice.
struct Manager : MonoSingleton<Manager> {
    int awakes = 0;
    void Awake() override { ++awakes; }
};

using MonoSingletonTest = FrameTest;

TEST_F(MonoSingletonTest, WithNoneInTheScenesANewObjectNamedAfterTheTypeIsCreated) {
    Manager* first = Manager::Single();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name(), "Manager");
    EXPECT_EQ(first->awakes, 1) << "woken before the lookup returns";
    EXPECT_EQ(Manager::Instance(), first);
    // The stored instance serves while it lives, even when another one turns up.
    GameObject::Create("other")->AddComponent<Manager>();
    // Two instances are alive here, and the answer is still the first because it was stored by the
    // earlier lookup.
    EXPECT_EQ(Manager::Single(), first);
}

// The inactive instance is created first, so creation order cannot explain why the active one
// wins. Its own object is switched on, and only the parent makes it inactive.
TEST_F(MonoSingletonTest, AnActiveInstanceWinsOverAnInactiveOneWhichWinsOverCreating) {
    GameObject* sleeping = GameObject::Create("sleeping");
    sleeping->SetActive(false);
    GameObject* under = GameObject::Create("under", &sleeping->transform());
    Manager* inactive = under->AddComponent<Manager>();
    Manager* active = GameObject::Create("awake")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Single(), active);

    eng::Destroy(active->gameObject());
    Frames(1);
    EXPECT_EQ(Manager::Single(), inactive) << "found although its object is inactive";
    // The plain search reports no instance, which shows that the lookup reached the inactive one
    // by a wider search.
    EXPECT_EQ(eng::FindObjectsOfType<Manager>().size(), 0u);
}

TEST_F(MonoSingletonTest, TwoActiveInstancesServeTheFirstOneReported) {
    Manager* a = GameObject::Create("a")->AddComponent<Manager>();
    GameObject::Create("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Single(), a);
    EXPECT_EQ(Manager::Single(), a);
}

// Only the duplicate component is destroyed, not its object. The stored component is lost as well,
// so code that removes a surplus instance must expect the next lookup to return a different one.
TEST_F(MonoSingletonTest, DestroyingAnyInstanceTakesTheStoredOneWithIt) {
    Manager* stored = GameObject::Create("stored")->AddComponent<Manager>();
    Manager* duplicate = GameObject::Create("duplicate")->AddComponent<Manager>();
    ASSERT_EQ(Manager::Single(), stored);
    eng::Destroy(duplicate);
    Frames(1);
    // The stored component went too (its object stays); nothing is left, so a new one is made.
    EXPECT_NE(eng::FindObjectByName("stored"), nullptr);
    EXPECT_EQ(eng::FindObjectByName("stored")->GetComponent<Manager>(), nullptr);
    Manager* fresh = Manager::Single();
    EXPECT_EQ(fresh->gameObject()->name(), "Manager");
}

TEST_F(MonoSingletonTest, ALookupAfterASceneLoadFindsTheNewScenesInstance) {
    eng::SceneManager::Register("WithManager",
                                [] { GameObject::Create("scene manager")->AddComponent<Manager>(); });
    ASSERT_TRUE(eng::Engine::LoadFirstScene("WithManager"));
    Manager* before = Manager::Single();
    EXPECT_EQ(before->gameObject()->name(), "scene manager");
    // A handle turns false once its target is destroyed, which the raw pointer could not show
    // after the reload.
    const eng::Handle<Manager> old(before);

    eng::SceneManager::LoadScene("WithManager");
    Frames(1);
    EXPECT_FALSE(old);
    Manager* after = Manager::Single();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->gameObject()->name(), "scene manager");
    // One wake-up shows that this is the newly built instance, used as the scene made it.
    EXPECT_EQ(after->awakes, 1);
}

TEST_F(MonoSingletonTest, FindObjectsOfTypeAllWalksLoadedScenesInHierarchyOrder) {
    // The component on a1x is added before the one on a, yet a is expected first: a parent comes
    // before its children, whatever the order of creation. Inactive objects are included.
    eng::SceneManager::Register("Search", [] {
        GameObject* a = GameObject::Create("a");
        GameObject* a1 = GameObject::Create("a1", &a->transform());
        a1->SetActive(false);
        GameObject::Create("a1x", &a1->transform())->AddComponent<Manager>();
        a->AddComponent<Manager>();
        GameObject* b = GameObject::Create("b");
        b->SetActive(false);
        b->AddComponent<Manager>();
    });
    // Created before the scene is loaded but expected last, because persistent objects are walked
    // after those of the loaded scene.
    GameObject::Create("kept")->AddComponent<Manager>();
    eng::DontDestroyOnLoad(eng::FindObjectByName("kept"));
    ASSERT_TRUE(eng::Engine::LoadFirstScene("Search"));
    std::vector<std::string> names;
    for (Manager* m : Extensions::FindObjectsOfTypeAll<Manager>()) names.push_back(m->gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1x", "b", "kept"}));
}

}  // namespace
}  // namespace frame::test
