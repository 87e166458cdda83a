/*
 * Compares the type and name searches with a slow, plain reference. A test records each component
 * it makes in Reference, which then works out the expected lists with dynamic_cast: creation order
 * for active objects, hierarchy order for the variant that includes inactive ones. ExpectAllSame
 * repeats the comparison for each searched type after every stage of building, destroying and
 * freeing. A component that is made but not recorded makes the active comparison fail.
 */
#include "engine/Find.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Prefabs.h"

namespace eng::test {
namespace {

using FindTest = CoreTest;

TEST_F(FindTest, FindByTypeSeesInactiveOnlyInTheAllVariant) {
    GameObject* a = GameObject::Create("a");
    a->SetActive(false);
    GameObject* child = GameObject::Create("c", &a->transform());
    auto* p = child->AddComponent<Probe>();
    // The child itself was not switched off; its inactive parent is enough to hide it from the
    // searches for active objects.
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    auto all = FindObjectsOfTypeAll<Probe>();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], p);
    EXPECT_EQ(FindObjectByName("c"), nullptr);
    EXPECT_EQ(FindObjectByName("c", true), child);
}

// Classes whose Component part or searched part does not sit at the start of the object.
struct Base : Component {};
struct Derived : Base {};
struct Payload {
    // The virtual destructor makes the type polymorphic, which dynamic_cast needs, and the filler
    // moves the Base part of Behind well away from the object's start.
    virtual ~Payload() = default;
    double filler[3] = {};
};
struct Behind : Payload, Base {};  // Base (and Component) after another polymorphic part
struct Mixin {
    virtual ~Mixin() = default;
    int tag = 7;
};
struct WithMixin : Component, Mixin {};  // searched as Mixin: a cast across, not down
struct Many : Component {};              // more than a search places one by one

// What the searches must give, worked out the plain way: every component the test made, in the
// order it made them, cast with dynamic_cast; the trees walked for the hierarchy order.
class Reference {
public:
    // Handles are kept instead of pointers, so a component freed since then reads as null in
    // Active and drops out of the expected list.
    void Add(Component* c) { m_made.emplace_back(c); }
    // Leaves out components being destroyed, those on asset objects such as prefab templates, and
    // those on inactive branches. What is left keeps the order of the Add calls, so tests must
    // record components in the order they create them.
    template <class T>
    std::vector<T*> Active() const {
        std::vector<T*> out;
        for (const auto& h : m_made)
            if (Component* c = h.Get())
                if (!c->IsDestroying() && !c->gameObject()->isAsset() && c->gameObject()->activeInHierarchy())
                    if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    // Walks depth first: an object's own components, then its children in order. Inactive objects
    // are included. Below the roots only the components' own destroying flag is tested.
    template <class T>
    static std::vector<T*> All() {
        std::vector<T*> out;
        // A std::function is used because the lambda calls itself by name.
        std::function<void(const GameObject*)> walk = [&](const GameObject* o) {
            for (const auto& c : o->components())
                if (!c->IsDestroying())
                    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
            for (const auto& ch : o->children()) walk(ch.get());
        };
        for (Scene* s : SceneManager::LoadedScenes())
            for (const auto& root : s->roots())
                if (!root->IsDestroying()) walk(root.get());
        return out;
    }

private:
    std::vector<Handle<Component>> m_made;
};

template <class T>
void ExpectSameAsReference(const Reference& ref, const std::string& when) {
    SCOPED_TRACE(when);
    const std::vector<T*> active = ref.Active<T>();
    EXPECT_EQ(FindObjectsOfType<T>(), active);
    // The single search must agree with the first entry of the list search, or give null when
    // nothing matches.
    EXPECT_EQ(FindObjectOfType<T>(), active.empty() ? nullptr : active.front());
    EXPECT_EQ(FindObjectsOfTypeAll<T>(), Reference::All<T>());
}

void ExpectAllSame(const Reference& ref, const std::string& when) {
    ExpectSameAsReference<Component>(ref, when);
    ExpectSameAsReference<Base>(ref, when);
    ExpectSameAsReference<Derived>(ref, when);
    ExpectSameAsReference<Behind>(ref, when);
    ExpectSameAsReference<Payload>(ref, when);
    ExpectSameAsReference<Mixin>(ref, when);
    ExpectSameAsReference<WithMixin>(ref, when);
    ExpectSameAsReference<Many>(ref, when);
    ExpectSameAsReference<Probe>(ref, when);
}

TEST_F(FindTest, TypeSearchesGiveWhatAPlainWalkGivesThroughBuildsDestroysAndReloads) {
    Reference ref;
    std::vector<GameObject*> objects;
    // Components added to objects made earlier, so that creation order and hierarchy order differ;
    // roots in the active and the persistent scene; inactive branches.
    auto add = [&](GameObject* o, int kind) {
        Component* c = nullptr;
        switch (kind % 6) {
            case 0:
                c = o->AddComponent<Base>();
                break;
            case 1:
                c = o->AddComponent<Derived>();
                break;
            case 2:
                c = o->AddComponent<Behind>();
                break;
            case 3:
                c = o->AddComponent<WithMixin>();
                break;
            case 4:
                c = o->AddComponent<Probe>();
                break;
            // Only remainder 5 gets here, so Derived is made twice as often as the other kinds: 30
            // of the 90 components added below, against 15 for each of the rest.
            default:
                c = o->AddComponent<Derived>();
                break;
        }
        ref.Add(c);
    };
    for (int i = 0; i < 40; ++i) {
        // Each fourth object is a root, ten in all. At step i there are i objects, so i * 7 leaves
        // remainder 0 and the other thirty become children of objects[0].
        Transform* parent =
            i % 4 == 0 || objects.empty() ? nullptr : &objects[(i * 7) % objects.size()]->transform();
        objects.push_back(GameObject::Create("o" + std::to_string(i), parent));
    }
    // 13 shares no factor with 40, so the steps jump through all forty objects and each gets two
    // or three components, out of hierarchy order.
    for (int i = 0; i < 90; ++i) add(objects[(i * 13) % objects.size()], i);
    for (int i = 0; i < 80; ++i) ref.Add(objects[(i * 3) % objects.size()]->AddComponent<Many>());
    objects[5]->SetActive(false);
    objects[9]->SetActive(false);
    DontDestroyOnLoad(objects[8]);
    Prefabs::Register("FindTestPrefab", [](Transform* parent) {
        GameObject* o = GameObject::Create("prefab", parent);
        o->AddComponent<Derived>();
        o->AddComponent<WithMixin>();
        return o;
    });
    // The template's own components are not given to ref, so a search that returned them would
    // fail the comparison.
    ASSERT_NE(Prefabs::Template("FindTestPrefab"), nullptr);
    ExpectAllSame(ref, "built");

    GameObject* copy = Instantiate(Prefabs::Template("FindTestPrefab"), &objects[3]->transform());
    // Instantiate made these components without going through add, so they are recorded here,
    // before anything newer is created.
    for (const auto& c : copy->components()) ref.Add(c.get());
    Destroy(objects[13]);  // a branch: the roots 0, 4, 8 and 12 hold the spawns below
    Destroy(objects[1]->components().back().get());
    ExpectAllSame(ref, "destroyed, not yet freed");
    Frames(1);
    ExpectAllSame(ref, "freed");

    // Churn: many components made and freed leave dead entries behind, which get compacted away.
    for (int round = 0; round < 6; ++round) {
        std::vector<GameObject*> spawned;
        for (int i = 0; i < 150; ++i) {
            GameObject* o = GameObject::Create("spawn", &objects[(round + i) % 4 * 4]->transform());
            add(o, i + round);
            spawned.push_back(o);
        }
        ExpectAllSame(ref, "spawned " + std::to_string(round));
        // Even rounds destroy all 150 spawned objects, odd rounds every second one. Over six
        // rounds 225 of 900 stay alive, scattered between freed ones.
        for (size_t i = 0; i < spawned.size(); i += 1 + round % 2) Destroy(spawned[i]);
        Frames(1);
        ExpectAllSame(ref, "despawned " + std::to_string(round));
    }
    Prefabs::Clear();
}

TEST_F(FindTest, SearchesStartAfreshInTheNextRun) {
    GameObject::Create("a")->AddComponent<Derived>();
    // Searching for Base before the restart matters: anything the search kept for that type would
    // show up as a stale result in the new run.
    ASSERT_NE(FindObjectOfType<Base>(), nullptr);
    Engine::Shutdown();
    Engine::Init(EngineConfig{1080, 1920, 1});
    EXPECT_EQ(FindObjectOfType<Base>(), nullptr);
    EXPECT_TRUE(FindObjectsOfTypeAll<Base>().empty());
    auto* again = GameObject::Create("b")->AddComponent<Derived>();
    EXPECT_EQ(FindObjectOfType<Base>(), again);
    EXPECT_EQ(FindObjectsOfTypeAll<Derived>(), std::vector<Derived*>{again});
}

}  // namespace
}  // namespace eng::test
