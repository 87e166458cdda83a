/*
 * Drives the engine core through whole frames: object lifetime, hook order, timers, scene loads,
 * searches, prefabs, transforms and coroutines. A typical test builds objects, steps time with
 * Frames and compares what the hooks or callbacks recorded, either in the shared list g_events or
 * in a local log or counter. Order matters in most of them: Awake and OnEnable run as soon as an
 * active object gets a component, Start waits for a frame, and destruction is completed at the end
 * of one. Frames steps by 1/60 s unless a length is given, and the counts below are worked out
 * from that.
 */
#include <string>
#include <vector>

#include "engine/BuildScope.h"
#include "engine/EngineTestSupport.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"

namespace eng::test {
namespace {

// Shared by the hooks of all probes and by callbacks that capture nothing, so entries from
// different objects end up in one order.
std::vector<std::string> g_events;

// The label is read when a hook runs, so it has to be set before Awake to show in the first entry.
struct Probe : Component {
    std::string label = "p";
    void Awake() override { g_events.push_back(label + ".Awake"); }
    void OnEnable() override { g_events.push_back(label + ".OnEnable"); }
    void Start() override { g_events.push_back(label + ".Start"); }
    void OnDisable() override { g_events.push_back(label + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(label + ".OnDestroy"); }
};

// Records only the per-frame hooks, which keeps its entries apart from the lifetime hooks of
// Probe.
struct Ticker : Component {
    std::string label = "t";
    void FixedUpdate() override { g_events.push_back(label + ".Fixed"); }
    void Update() override { g_events.push_back(label + ".Update"); }
    void LateUpdate() override { g_events.push_back(label + ".Late"); }
};

class CoreTest : public EngineTest {
protected:
    // The list is cleared after the engine is set up, so a test starts with it empty whatever ran
    // before.
    void SetUp() override {
        EngineTest::SetUp();
        g_events.clear();
    }
};

TEST_F(CoreTest, HandlesTestFalseAfterDestructionAtEndOfFrame) {
    GameObject* o = GameObject::Create("a");
    auto* p = o->AddComponent<Probe>();
    Handle<GameObject> ho(o);
    Handle<Probe> hp(p);
    EXPECT_TRUE(ho);
    Destroy(o);
    // Until the frame ends the object can still be reached through its handle, and IsDestroying is
    // the way to tell that it is on its way out.
    EXPECT_TRUE(ho) << "destruction waits for the end of the frame";
    EXPECT_TRUE(o->IsDestroying());
    Frames(1);
    EXPECT_FALSE(ho);
    // Destroying the object takes its components with it, so their handles empty too.
    EXPECT_FALSE(hp);
    EXPECT_EQ(hp.Get(), nullptr);
    // A new object may reuse the slot; the old handle still tests false.
    GameObject* b = GameObject::Create("b");
    EXPECT_FALSE(ho);
    EXPECT_TRUE(Handle<GameObject>(b));
    // Get answers null for a dead target, while the arrow throws, so a caller that may meet one
    // has to test the handle or use Get.
    EXPECT_THROW(hp->label, MissingReferenceError);
}

TEST_F(CoreTest, AddComponentWakesAtOnceAndStartsNextFrame) {
    GameObject* o = GameObject::Create("a");
    // The label is set by the initializer, which runs before Awake.
    o->AddComponent<Probe>([](Probe& p) { p.label = "x"; });
    EXPECT_EQ(g_events, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_events.back(), "x.Start");
    o->SetActive(false);
    o->SetActive(true);
    // Another frame passes after the object is switched back on, and still no second Start
    // appears.
    Frames(1);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.OnDisable", "x.OnEnable"}));
}

TEST_F(CoreTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    // Activating the parent wakes the child within the call; no frame has to pass.
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(CoreTest, BuildScopeDefersAwakeUntilTheTreeIsWired) {
    {
        BuildScope scope;
        GameObject* o = GameObject::Create("a");
        auto* p = o->AddComponent<Probe>();
        EXPECT_TRUE(g_events.empty());
        p->label = "wired";
    }
    EXPECT_EQ(g_events, (std::vector<std::string>{"wired.Awake", "wired.OnEnable"}));
}

TEST_F(CoreTest, FrameOrderFixedUpdateTimersLate) {
    GameObject* o = GameObject::Create("a");
    auto* t = o->AddComponent<Ticker>();
    // A delay of 0 does not run the callback on the spot; it waits for the timer step of the
    // frame, between Update and LateUpdate.
    t->Invoke("Tick", 0.0f, [] { g_events.push_back("timer"); });
    // 0.02 s is long enough for exactly one fixed step, hence the single "t.Fixed".
    Frames(1, 0.02);
    EXPECT_EQ(g_events, (std::vector<std::string>{"t.Fixed", "t.Update", "timer", "t.Late"}));
}

TEST_F(CoreTest, PerFrameHooksRunInExecutionOrderThenCreation) {
    struct Late : Ticker {
        Late() { SetExecutionOrder(100); }
    };
    GameObject* o = GameObject::Create("a");
    // Created first yet expected last, since the order of 100 outweighs creation order.
    o->AddComponent<Late>([](Late& l) { l.label = "dispatcher"; });
    o->AddComponent<Ticker>([](Ticker& l) { l.label = "first"; });
    o->AddComponent<Ticker>([](Ticker& l) { l.label = "second"; });
    Frames(1, 0.001);  // starts
    g_events.clear();
    Frames(1, 0.001);
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.Update", "second.Update", "dispatcher.Update",
                                                  "first.Late", "second.Late", "dispatcher.Late"}));
}

// Schedules itself again from inside its own callback, so its pace depends on the moment from
// which the engine counts the new delay.
struct SelfTick : Component {
    int count = 0;
    void Start() override {
        Invoke("UpdateData", 0.025f, [this] { Tick(); });
    }
    void Tick() {
        ++count;
        Invoke("UpdateData", 0.025f, [this] { Tick(); });
    }
};

TEST_F(CoreTest, SelfReschedulingTickRunsFortyTimesPerScaledSecond) {
    GameObject* o = GameObject::Create("rocket");
    auto* t = o->AddComponent<SelfTick>();
    Frames(1);  // Start schedules the first tick at 1/60 s
    const int before = t->count;
    Frames(60);
    // One second divided by 0.025 s gives 40. The new delay must count from when the tick was due:
    // counted from the frame that ran it, 0.025 s would round up to two frames of 1/60 s and give
    // only 30.
    EXPECT_EQ(t->count - before, 40);
    Time::SetTimeScale(0.0f);
    const int frozen = t->count;
    Frames(120);
    EXPECT_EQ(t->count, frozen);
    // Time scale 0 holds the timer back without dropping it.
    EXPECT_TRUE(t->IsInvoking("UpdateData"));
    Time::SetTimeScale(1.0f);
    Frames(60);
    // Again 40, so the 120 frozen frames are not made up for afterwards.
    EXPECT_EQ(t->count - frozen, 40);
}

TEST_F(CoreTest, SelfReschedulingTickKeepsPaceWithLongFrames) {
    GameObject* o = GameObject::Create("rocket");
    auto* t = o->AddComponent<SelfTick>();
    Frames(1);
    const int before = t->count;
    // A frame of 0.1 s spans four ticks, so a timer set by a callback must be able to fire within
    // the same frame: 10 frames times 4 gives 40.
    Frames(10, 0.1);
    EXPECT_EQ(t->count - before, 40);
}

TEST_F(CoreTest, RepeatingAndUnscaledTimers) {
    GameObject* o = GameObject::Create("a");
    auto* p = o->AddComponent<Probe>();
    int scaled = 0, unscaled = 0;
    p->InvokeRepeating("S", 0.5f, 0.5f, [&] { ++scaled; });
    // The last argument makes this timer follow unscaled time, so it goes on while the time scale
    // is 0.
    p->InvokeRepeating(
        "U", 0.5f, 0.5f, [&] { ++unscaled; }, true);
    Time::SetTimeScale(0.0f);
    Frames(60);
    EXPECT_EQ(scaled, 0);
    // 60 frames are one real second, with firings at 0.5 s and 1.0 s.
    EXPECT_EQ(unscaled, 2);
    p->CancelInvoke("U");
    EXPECT_FALSE(p->IsInvoking("U"));
    EXPECT_TRUE(p->IsInvoking("S"));
    Time::SetTimeScale(1.0f);
    Frames(60);
    // The scaled timer needs its full 0.5 s from here, because no scaled time passed during the
    // freeze.
    EXPECT_EQ(scaled, 2);
    EXPECT_EQ(unscaled, 2);
    // With a name only that timer is cancelled, as with "U" above; without one, all timers of the
    // component are.
    p->CancelInvoke();
    EXPECT_FALSE(p->IsInvoking());
}

TEST_F(CoreTest, TimersDieWithTheirComponent) {
    GameObject* o = GameObject::Create("a");
    auto* p = o->AddComponent<Probe>();
    int fired = 0;
    p->Invoke("Later", 0.1f, [&] { ++fired; });
    Destroy(p);
    // 30 frames are 0.5 s, well beyond the 0.1 s at which the timer was due.
    Frames(30);
    EXPECT_EQ(fired, 0);
}

TEST_F(CoreTest, SceneLoadDestroysOldSceneBeforeBuildingNewAndKeepsPersistent) {
    SceneManager::Register(
        "S", [] { GameObject::Create("root")->AddComponent<Probe>([](Probe& p) { p.label = "scene"; }); });
    ASSERT_TRUE(Engine::LoadFirstScene("S"));
    GameObject* keep = GameObject::Create("keep");
    keep->AddComponent<Probe>([](Probe& p) { p.label = "keep"; });
    DontDestroyOnLoad(keep);
    // Lets both probes get their Start before the list is cleared, so only the reload is recorded.
    Frames(1);
    g_events.clear();
    bool before = false;
    SceneManager::LoadScene("S", [&] {
        before = true;
        g_events.push_back("beforeUnload");
    });
    Frames(1);
    EXPECT_TRUE(before);
    // The callback runs while the old scene is still whole, and the old probe is gone before the
    // new one wakes. "keep" adds nothing, and the new probe's Start is not yet due.
    EXPECT_EQ(g_events, (std::vector<std::string>{"beforeUnload", "scene.OnDisable", "scene.OnDestroy",
                                                  "scene.Awake", "scene.OnEnable"}));
    EXPECT_TRUE(Handle<GameObject>(keep));
    EXPECT_EQ(SceneManager::LoadCount(), 2);
    // The kept probe and the one of the new scene; the old scene's probe is no longer found.
    EXPECT_EQ(FindObjectsOfTypeAll<Probe>().size(), 2u);
}

TEST_F(CoreTest, FindByTypeSeesInactiveOnlyInTheAllVariant) {
    GameObject* a = GameObject::Create("a");
    // Only the parent is switched off. The child counts as inactive through it, both for the
    // search by type and for the one by name.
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

TEST_F(CoreTest, PrefabsBuildFreshTreesWithInnerReferences) {
    struct Holder : Component {
        Handle<GameObject> inner;
    };
    Prefabs::Register("Coin", [](Transform* parent) {
        GameObject* root = GameObject::Create("Coin", parent);
        GameObject* child = GameObject::Create("Shine", &root->transform());
        // The handle is set to the child made in this very run of the builder.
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
    // The instance's handle must lead to its own child; a handle taken over from the template
    // would lead to the template's.
    EXPECT_EQ(a->GetComponent<Holder>()->inner.Get(), a->transform().GetChild(0)->gameObject());
    EXPECT_EQ(a->transform().position(), Vec3(1, 2, 0));
    EXPECT_TRUE(a->activeInHierarchy());
}

TEST_F(CoreTest, DestroyingAComponentAloneKeepsTheObject) {
    GameObject* o = GameObject::Create("a");
    auto* p = o->AddComponent<Probe>();
    Handle<Probe> hp(p);
    Destroy(p);
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    Frames(1);
    EXPECT_FALSE(hp);
    EXPECT_TRUE(Handle<GameObject>(o));
    // The last event is OnDestroy, so the component gets its full ending although its object lives
    // on.
    EXPECT_EQ(g_events.back(), "p.OnDestroy");
}

TEST_F(CoreTest, ReparentingKeepsWorldPosition) {
    GameObject* a = GameObject::Create("a");
    a->transform().SetLocalPosition({10, 0, 0});
    a->transform().SetLocalScale({2, 2, 1});
    GameObject* b = GameObject::Create("b");
    b->transform().SetLocalPosition({12, 4, 0});
    // Keeping the world position means a new local one: (12 - 10) / 2 = 1 and (4 - 0) / 2 = 2
    // under a parent at 10 with scale 2.
    b->transform().SetParent(&a->transform(), true);
    EXPECT_EQ(b->transform().localPosition(), Vec3(1, 2, 0));
    EXPECT_EQ(b->transform().position(), Vec3(12, 4, 0));
    // With false the local position stays and the world position changes, so (1, 2, 0) now counts
    // from the origin.
    b->transform().SetParent(nullptr, false);
    EXPECT_EQ(b->transform().position(), Vec3(1, 2, 0));
}

// The log must be set before Walk starts, since its first step writes to it.
struct Walker : Component {
    std::vector<std::string>* log = nullptr;
    Routine Walk() {
        log->push_back("start");
        co_await WaitForSeconds{0.5f};
        log->push_back("half");
        co_await NextFrame{};
        log->push_back("next");
        co_await WaitForFixedUpdate{};
        log->push_back("fixed");
        co_await WaitForEndOfFrame{};
        log->push_back("end");
        co_await WaitForSecondsRealtime{1.0f};
        log->push_back("real");
    }
};

TEST_F(CoreTest, RoutinesResumeAfterWhatTheyAwait) {
    GameObject* o = GameObject::Create("a");
    std::vector<std::string> log;
    auto* w = o->AddComponent<Walker>([&](Walker& x) { x.log = &log; });
    // The routine runs up to its first wait within this line, so "start" is there before any
    // frame.
    w->StartCoroutine(w->Walk());
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    // The wait of 0.5 s ends in frame 30, so after 29 nothing new may appear.
    Frames(29);
    EXPECT_EQ(log.size(), 1u);
    Frames(1);
    EXPECT_EQ(log.size(), 2u);
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "half", "next"}));
    // Two frames leave room for both the fixed step and the end of a frame.
    Frames(2);
    EXPECT_EQ(log.size(), 5u);
    Time::SetTimeScale(0.0f);
    // At time scale 0 only the realtime wait can end; 61 frames are just over its one second.
    Frames(61);
    EXPECT_EQ(log.back(), "real");
}

TEST_F(CoreTest, RoutinesStopWhenTheObjectIsDeactivated) {
    GameObject* o = GameObject::Create("a");
    std::vector<std::string> log;
    auto* w = o->AddComponent<Walker>([&](Walker& x) { x.log = &log; });
    w->StartCoroutine(w->Walk());
    o->SetActive(false);
    o->SetActive(true);
    // One second is twice the first wait, so a routine that had merely been paused would have
    // logged "half" by now.
    Frames(60);
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
}

TEST_F(CoreTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    struct Bad : Component {
        void Update() override { throw MissingReferenceError("boom"); }
    };
    GameObject* o = GameObject::Create("a");
    o->AddComponent<Bad>();
    // Added after Bad, so its Update is reached only if the exception does not end the frame.
    o->AddComponent<Ticker>();
    LogCapture log;
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "t.Update"), g_events.end());
}

}  // namespace
}  // namespace eng::test
