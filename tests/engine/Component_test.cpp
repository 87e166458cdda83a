/*
 * Exercises the life of components: when their hooks run, in which order, what destruction stops
 * and how casts between component classes answer. Probe and Ticker write their hooks into the
 * shared list g_events, which the fixture clears before a test, and the tests compare that list
 * after stepping the engine with Frames. Without a second argument Frames steps by 1/60 s, and the
 * timer test counts on that.
 */
#include "engine/Component.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/CoreTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eng::test {
namespace {

using ComponentTest = CoreTest;

TEST_F(ComponentTest, AddComponentWakesAtOnceAndStartsNextFrame) {
    GameObject* o = GameObject::Create("a");
    // The initializer runs before Awake, which is why the first event already carries the label
    // "x".
    o->AddComponent<Probe>([](Probe& p) { p.label = "x"; });
    EXPECT_EQ(g_events, (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
    Frames(1);
    EXPECT_EQ(g_events.back(), "x.Start");
    // Switching off and on runs OnDisable and OnEnable at once, but Awake and Start are not
    // repeated, even after another frame.
    o->SetActive(false);
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(g_events,
              (std::vector<std::string>{"x.Awake", "x.OnEnable", "x.Start", "x.OnDisable", "x.OnEnable"}));
}

TEST_F(ComponentTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    // The child itself is never switched off; it inherits the inactive state, so its Awake waits
    // for the parent.
    GameObject* child = GameObject::Create("child", &parent->transform());
    child->AddComponent<Probe>();
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(ComponentTest, PerFrameHooksRunInExecutionOrderThenCreation) {
    struct Late : Ticker {
        Late() { SetExecutionOrder(100); }
    };
    GameObject* o = GameObject::Create("a");
    // Added first on purpose: only its execution order of 100 can put it behind the two Tickers,
    // which follow each other in order of creation.
    o->AddComponent<Late>([](Late& l) { l.label = "dispatcher"; });
    o->AddComponent<Ticker>([](Ticker& l) { l.label = "first"; });
    o->AddComponent<Ticker>([](Ticker& l) { l.label = "second"; });
    // Frames of 1 ms are too short to bring a fixed step here, so no ".Fixed" entry mixes into the
    // expected list.
    Frames(1, 0.001);  // starts
    g_events.clear();
    Frames(1, 0.001);
    EXPECT_EQ(g_events, (std::vector<std::string>{"first.Update", "second.Update", "dispatcher.Update",
                                                  "first.Late", "second.Late", "dispatcher.Late"}));
}

TEST_F(ComponentTest, DestroyingAComponentAloneKeepsTheObject) {
    GameObject* o = GameObject::Create("a");
    auto* p = o->AddComponent<Probe>();
    Handle<Probe> hp(p);
    Destroy(p);
    // The lookup stops finding the component as soon as Destroy is called, before the frame that
    // ends its life and empties the handle.
    EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
    Frames(1);
    EXPECT_FALSE(hp);
    EXPECT_TRUE(Handle<GameObject>(o));
    EXPECT_EQ(g_events.back(), "p.OnDestroy");
}

TEST_F(ComponentTest, FailingHookIsLoggedAndTheFrameGoesOn) {
    struct Bad : Component {
        void Update() override { throw MissingReferenceError("boom"); }
    };
    GameObject* o = GameObject::Create("a");
    // Bad is added before the Ticker, so its exception comes first in the frame and would keep the
    // Ticker from updating if it were not caught per hook.
    o->AddComponent<Bad>();
    o->AddComponent<Ticker>();
    LogCapture log;
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(g_events.begin(), g_events.end(), "t.Update"), g_events.end());
}

// A destroyed object's timers stop at once: one due later in the very frame whose per-frame hook
// destroyed the object never fires, nor any after it; a sibling's timer goes on.
TEST_F(ComponentTest, TimersOfADestroyedObjectStopInTheSameFrame) {
    struct Ticking : Component {
        int* fired = nullptr;
        void Awake() override {
            // First due at 0.5 s, which is the 30th frame of 1/60 s; after that every 0.1 s.
            InvokeRepeating("tick", 0.5f, 0.1f, [this] { ++*fired; });
        }
    };
    struct Killer : Component {
        GameObject* victim = nullptr;
        bool armed = false;
        void Update() override {
            if (armed && victim) Destroy(victim);
            armed = false;
        }
    };
    int doomed = 0, kept = 0;
    GameObject* parent = GameObject::Create("parent");
    GameObject* victim = GameObject::Create("victim", &parent->transform());
    victim->AddComponent<Ticking>([&](Ticking& t) { t.fired = &doomed; });
    GameObject::Create("sibling", &parent->transform())->AddComponent<Ticking>([&](Ticking& t) {
        t.fired = &kept;
    });
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>();
    // 29 frames make about 0.483 s, just short of the first firing, so the next frame holds both
    // the kill and the due timer.
    Frames(29);
    ASSERT_EQ(doomed, 0);
    killer->victim = victim;
    killer->armed = true;
    // Update runs ahead of the timers within a frame, so the victim is already marked for
    // destruction when its timer falls due. The sibling, due at the same moment, shows that the
    // timer would have fired.
    Frames(1);
    EXPECT_EQ(doomed, 0) << "due in the frame that destroyed it";
    EXPECT_EQ(kept, 1);
    Frames(12);
    EXPECT_EQ(doomed, 0);
    EXPECT_GT(kept, 1);
}

// Casts are worked out once per concrete class and then looked up: every class must keep its own
// answers, through bases, interfaces (with their pointer adjusted) and unrelated classes, the
// second time asked as the first.
struct Tagged {
    virtual ~Tagged() = default;
    int tag = 7;
};
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
// Tagged is the second base here and the first in TaggedDerived, so in both a cast between
// Component and Tagged has to move the pointer.
struct TaggedOther : Other, Tagged {};
struct TaggedDerived : Tagged, Derived {};

// The first round works the answers out and the second gets them from the lookup; dynamic_cast is
// the reference in both. Const pointers are checked as well.
template <class T>
void ExpectCastsAsDynamicCast(const std::vector<Component*>& all) {
    for (int round = 0; round < 2; ++round)
        for (Component* c : all) {
            EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(T).name() << " " << c->name();
            const Component* k = c;
            EXPECT_EQ(ComponentCast<T>(k), dynamic_cast<const T*>(k)) << typeid(T).name() << " " << c->name();
        }
}

TEST_F(ComponentTest, ComponentCastAnswersAsDynamicCastForEveryClass) {
    std::vector<Component*> all;
    all.push_back(GameObject::Create("derived")->AddComponent<Derived>());
    all.push_back(GameObject::Create("base")->AddComponent<Base>());
    all.push_back(GameObject::Create("taggedOther")->AddComponent<TaggedOther>());
    all.push_back(GameObject::Create("other")->AddComponent<Other>());
    all.push_back(GameObject::Create("taggedDerived")->AddComponent<TaggedDerived>());
    ExpectCastsAsDynamicCast<Base>(all);
    ExpectCastsAsDynamicCast<Derived>(all);
    ExpectCastsAsDynamicCast<Other>(all);
    ExpectCastsAsDynamicCast<Tagged>(all);
    ExpectCastsAsDynamicCast<TaggedOther>(all);
    ExpectCastsAsDynamicCast<TaggedDerived>(all);
    // Reading the member, and not just comparing addresses, shows that the adjusted pointer leads
    // to a real Tagged.
    EXPECT_EQ(ComponentCast<Tagged>(all[4])->tag, 7);
    GameObject* mixed = GameObject::Create("mixed");
    mixed->AddComponent<Other>();
    auto* d = mixed->AddComponent<TaggedDerived>();
    // Other comes first on the object but is no Base, so the search has to pass over it to the
    // TaggedDerived.
    EXPECT_EQ(mixed->GetComponent<Base>(), d);
    EXPECT_EQ(mixed->GetComponent<Tagged>(), static_cast<Tagged*>(d));
    // Only the two added components count; the object's transform is not among them.
    EXPECT_EQ(mixed->GetComponents<Component>().size(), 2u);
}

}  // namespace
}  // namespace eng::test
