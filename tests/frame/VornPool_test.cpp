/*
 * Exercises the pools that hand out clones of a template through VornPool::Spawn and take them
 * back through Despawn, checking both what callers see and the pools' own records. The fixture
 * registers a "Coin" template; a test then either lets the first Spawn make a pool on demand or
 * places one with chosen settings beforehand. A clone moves between its pool's spawnedClones and
 * despawnedClones, and the shared Links map holds an entry for it while it is out. Links and
 * VornObjectPool::Instances are static, so the exact counts checked here need both to be empty
 * when a test starts.
 */
#include "frame/VornPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/BuildScope.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "engine/SceneManager.h"
#include "frame/DespawnScript.h"
#include "frame/VornObjectPool.h"

namespace frame::test {
namespace {

using eng::GameObject;
using eng::Handle;
using eng::Vec3;
using VornPoolObject::DespawnScript;
using VornPoolObject::VornObjectPool;
using VornPoolObject::VornPool;

// Counts callbacks so that a test can tell a clone that was switched off and on again from one
// that was only moved.
struct CoinProbe : eng::Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};

class VornPoolTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        eng::Prefabs::Register("Coin", [](eng::Transform* parent) {
            GameObject* o = GameObject::Create("Coin", parent);
            // The probe sits on the template, and tests read it from a clone, so they rely on
            // cloning to carry components over.
            o->AddComponent<CoinProbe>();
            return o;
        });
        coin = eng::Prefabs::Template("Coin");
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use coin without
        // checking it again.
        ASSERT_NE(coin, nullptr);
    }
    // A pool set up as a scene would place it.
    VornObjectPool* PlacedPool(int capacity, bool recycle, int preload = 0, bool stamp = false) {
        // The settings are filled in while the scope is open. The preload test counts resting
        // clones as soon as this helper returns, so preloading must have run by then.
        eng::BuildScope scope;
        return GameObject::Create("CoinPool")->AddComponent<VornObjectPool>([&](VornObjectPool& p) {
            p.Prefab = coin;
            p.Capacity = capacity;
            p.Recycle = recycle;
            p.Preload = preload;
            p.Stamp = stamp;
        });
    }
    // No parent is passed, so the clone stands at the top level and its local and world positions
    // agree.
    static GameObject* Spawn(GameObject* prefab, Vec3 at = {}) { return VornPool::Spawn(prefab, at, Vec3{}); }
    GameObject* coin = nullptr;
};

TEST_F(VornPoolTest, ReturnedClonesComeBackLastInFirstOut) {
    GameObject* parent = GameObject::Create("parent");
    // The offset separates local from world coordinates: were (1, 2, 0) taken as a world position,
    // the local one would read (-99, 2, 0).
    parent->transform().SetLocalPosition({100, 0, 0});
    GameObject* a = VornPool::Spawn(coin, {1, 2, 0}, {0, 0, 30}, &parent->transform());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->name(), "Coin");
    EXPECT_EQ(a->parent(), parent);
    EXPECT_EQ(a->transform().localPosition(), Vec3(1, 2, 0)) << "relative to the parent";
    EXPECT_EQ(a->transform().localEulerAngles(), Vec3(0, 0, 30));

    // No pool was placed, so the first Spawn made one on an object named after the template.
    GameObject* holder = eng::FindObjectByName("Pool (Coin)");
    ASSERT_NE(holder, nullptr);
    VornObjectPool* pool = holder->GetComponent<VornObjectPool>();
    EXPECT_EQ(VornObjectPool::Instances.size(), 1u);
    EXPECT_EQ(VornPool::Links.size(), 1u);

    GameObject* b = Spawn(coin);
    VornPool::Despawn(a);
    VornPool::Despawn(b);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(a->parent(), holder);
    // A return removes the link although the clone itself lives on in the pool.
    EXPECT_TRUE(VornPool::Links.empty());
    EXPECT_EQ(pool->despawnedClones.size(), 2u);

    // a went back first and b second, so b is at the end of the resting clones. It also has to
    // leave the holder, since this Spawn names no parent.
    EXPECT_EQ(Spawn(coin, {5, 5, 0}), b) << "the one returned last comes out first";
    EXPECT_TRUE(b->activeSelf());
    EXPECT_EQ(b->parent(), nullptr);
    EXPECT_EQ(b->transform().position(), Vec3(5, 5, 0));
    EXPECT_EQ(Spawn(coin), a);
    EXPECT_EQ(pool->Total(), 2u) << "nothing new was made";
    EXPECT_EQ(VornObjectPool::Instances.size(), 1u) << "one pool per template";
}

TEST_F(VornPoolTest, AtCapacityWithoutRecycleNothingIsHandedOutUntilOneReturns) {
    PlacedPool(3, false);
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(Spawn(coin));
    // Capturing starts after the three good spawns, so only the refused one is checked for
    // silence.
    eng::LogCapture capture;
    EXPECT_EQ(Spawn(coin), nullptr);
    EXPECT_TRUE(capture.lines().empty()) << "a full pool is silent";
    VornPool::Despawn(out[1]);
    // out[1] is the only clone at rest, so no other object could be handed out here.
    EXPECT_EQ(Spawn(coin), out[1]);
}

TEST_F(VornPoolTest, AtCapacityWithRecycleTheOldestSpawnedCloneMoves) {
    VornObjectPool* pool = PlacedPool(3, true);
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(Spawn(coin, {float(i), 0, 0}));
    auto* probe = out[0]->GetComponent<CoinProbe>();
    ASSERT_EQ(probe->disables, 0);

    // Spawn order is 0, 1, 2. The fourth request takes clone 0 and puts it at the back, leaving 1,
    // 2, 0, which is why the fifth request at the end gets clone 1.
    GameObject* again = Spawn(coin, {9, 9, 0});
    EXPECT_EQ(again, out[0]);
    EXPECT_EQ(probe->disables, 1) << "taken back before it moves";
    // One enable came from the first spawn and the second from the reuse.
    EXPECT_EQ(probe->enables, 2);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(again->transform().position(), Vec3(9, 9, 0));
    EXPECT_EQ(pool->Total(), 3u);
    EXPECT_EQ(pool->spawnedClones.back().gameObject.Get(), out[0]) << "now the newest";
    EXPECT_EQ(VornPool::Links.size(), 3u) << "one entry per clone";
    EXPECT_EQ(Spawn(coin), out[1]);
}

TEST_F(VornPoolTest, StampNumbersClonesByTheTotalBeforeEach) {
    // A capacity of 0 sets no limit here: three clones are made without a refusal.
    PlacedPool(0, false, 0, true);
    GameObject* first = Spawn(coin);
    GameObject* second = Spawn(coin);
    VornPool::Despawn(first);
    GameObject* reused = Spawn(coin);
    GameObject* third = Spawn(coin);
    // The totals before each new clone are 0, 1 and 2. Reusing first adds nothing to the total, so
    // it keeps its name and no number is skipped.
    EXPECT_EQ(first->name(), "Coin 0");
    EXPECT_EQ(second->name(), "Coin 1");
    EXPECT_EQ(reused, first);
    EXPECT_EQ(third->name(), "Coin 2");
    // Without Stamp (the on-demand default) every clone keeps the template's name.
    eng::Prefabs::Register("Star", [](eng::Transform* p) { return GameObject::Create("Star", p); });
    GameObject* star = eng::Prefabs::Template("Star");
    EXPECT_EQ(Spawn(star)->name(), "Star");
    EXPECT_EQ(Spawn(star)->name(), "Star");
}

TEST_F(VornPoolTest, PreloadRestsClonesUnderThePoolAndHandsOutTheLastFirst) {
    VornObjectPool* pool = PlacedPool(0, false, 2, true);
    ASSERT_EQ(pool->despawnedClones.size(), 2u);
    for (const auto& c : pool->despawnedClones) {
        EXPECT_FALSE(c.gameObject->activeSelf());
        EXPECT_EQ(c.gameObject->parent(), pool->gameObject());
    }
    // The two preloaded clones were stamped 0 and 1, and the later one rests on top.
    GameObject* out = Spawn(coin);
    EXPECT_EQ(out->name(), "Coin 1");
    EXPECT_EQ(pool->spawnedClones.size(), 1u);
}

TEST_F(VornPoolTest, ReturningTwiceDestroysTheObjectAndThePoolDropsItsRecordLater) {
    GameObject* a = Spawn(coin);
    VornPool::Despawn(a);
    VornPool::Despawn(a);  // no entry, no pool holds it as spawned
    EXPECT_TRUE(a->IsDestroying());
    // A frame lets the pending destruction go through, leaving the pool with a record of a dead
    // object; a is not used after this.
    Frames(1);
    VornObjectPool* pool = eng::FindObjectByName("Pool (Coin)")->GetComponent<VornObjectPool>();
    EXPECT_EQ(pool->Total(), 1u) << "the record stays until the pool reaches it";
    // The pool meets the dead record, drops it and makes a new clone, so the total goes 1, 0, 1.
    GameObject* fresh = Spawn(coin);
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(pool->Total(), 1u);
    EXPECT_TRUE(fresh->activeSelf());
}

TEST_F(VornPoolTest, MissingObjectsAreReportedAndChangeNothing) {
    eng::LogCapture capture;
    EXPECT_EQ(Spawn(nullptr), nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, VornPool::kNullPrefab));
    EXPECT_TRUE(VornObjectPool::Instances.empty()) << "no pool for a missing template";

    VornPool::Despawn(nullptr);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, VornPool::kNullDespawn));
    GameObject* a = Spawn(coin);
    eng::Destroy(a);
    VornPool::Despawn(a);  // destroyed counts as missing
    // One warning is for the null pointer and one for the destroyed clone.
    EXPECT_EQ(capture.Count(eng::LogLevel::Warning), 2u);
    // The destroyed clone is turned away before its link is looked at, so the entry from its Spawn
    // remains.
    EXPECT_EQ(VornPool::Links.size(), 1u);

    // A stranger that no pool ever handed out is destroyed.
    GameObject* stranger = GameObject::Create("stranger");
    VornPool::Despawn(stranger);
    EXPECT_TRUE(stranger->IsDestroying());
}

TEST_F(VornPoolTest, DespawnAllBringsEveryCloneHomeAndForgetsTheLinks) {
    VornPool::DespawnAll();  // no pools: only the map is cleared
    PlacedPool(0, false);    // never hands out anything
    eng::Prefabs::Register("Label", [](eng::Transform* p) { return GameObject::Create("Label", p); });
    GameObject* label = eng::Prefabs::Template("Label");
    GameObject* parent = GameObject::Create("parent");
    std::vector<GameObject*> out = {VornPool::Spawn(label, {}, {}, &parent->transform()), Spawn(label),
                                    Spawn(label)};
    // The first label hangs under another parent, so the loop below also proves that clones are
    // moved back to the pool object.
    VornPool::DespawnAll();
    EXPECT_TRUE(VornPool::Links.empty());
    GameObject* home = eng::FindObjectByName("Pool (Label)", true);
    for (GameObject* o : out) {
        EXPECT_FALSE(o->activeSelf());
        EXPECT_EQ(o->parent(), home);
    }
    // Taken back from the newest, so the oldest rests on top.
    EXPECT_EQ(Spawn(label), out[0]);
}

TEST_F(VornPoolTest, APersistentPoolKeepsItsRestingClonesAcrossALoad) {
    eng::SceneManager::Register("Empty", [] {});
    VornObjectPool* pool = nullptr;
    {
        eng::BuildScope scope;
        pool = GameObject::Create("Kept")->AddComponent<VornObjectPool>([&](VornObjectPool& p) {
            p.Prefab = coin;
            p.Preload = 1;
            p.Persist = true;
        });
    }
    // A raw pointer would dangle if the pool went with the old scene; the handle can be tested
    // after the load.
    const Handle<VornObjectPool> kept(pool);
    // This takes the one preloaded clone, so a single record is expected at the end.
    Spawn(coin);
    // Cloning fails, but an on-demand pool has been made for the object by then; the last check
    // counts on that pool disappearing.
    GameObject* onDemand = Spawn(GameObject::Create("not a prefab"));  // logged by the engine
    EXPECT_EQ(onDemand, nullptr);
    // The callback must bring the coin home before the old scene is torn down, because only under
    // the persistent pool does it outlive the load.
    eng::SceneManager::LoadScene("Empty", [] { VornPool::DespawnAll(); });
    Frames(1);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->despawnedClones.size(), 1u);
    // The record alone proves little, since a pool can keep one for a dead object.
    EXPECT_TRUE(kept->despawnedClones[0].gameObject) << "rested under the persistent pool";
    EXPECT_EQ(VornObjectPool::Instances.size(), 1u) << "the scene's on-demand pool went with it";
}

TEST_F(VornPoolTest, DespawnScriptReturnsItsObject) {
    GameObject* a = Spawn(coin);
    auto* script = GameObject::Create("animation")->AddComponent<DespawnScript>([&](DespawnScript& s) {
        s.DeapawnObject = a;
    });
    script->Despawn();
    EXPECT_FALSE(a->activeSelf());
    // The empty map shows that the script goes through VornPool; merely deactivating the object
    // would leave its link behind.
    EXPECT_TRUE(VornPool::Links.empty());
}

}  // namespace
}  // namespace frame::test
