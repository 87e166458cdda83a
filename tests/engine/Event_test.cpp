/*
 * Checks the order, removal and lifetime rules of an event's subscriber list. Small targets append
 * to a log, so what ran, and in which order, is compared as one vector. The cases go from plain
 * adds and removes to a list that changes during a raise, a snapshot held across changes, and
 * targets freed between or during raises. The last case uses the engine fixture, because its
 * target is destroyed through a frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/Event.h"
#include "engine/GameObject.h"

namespace eng::test {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void On() { log->push_back(name); }
};

TEST(EventTest, RemoveTakesTheLastEqualEntry) {
    std::vector<std::string> log;
    Listener a{&log, "A"}, b{&log, "B"};
    Event<> e;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(&a, &Listener::On);
    // The list is A, B, A. Taking the last A leaves A, B; taking the first would leave B, A and
    // fail below.
    e.Remove(&a, &Listener::On);
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    e.Remove(&a, &Listener::On);
    e.Remove(&a, &Listener::On);  // not there any more: nothing happens
    e.Remove(&b, &Listener::On);
    EXPECT_TRUE(e.Empty());
}

TEST(EventTest, ARaiseUsesTheListAsItStoodWhenItBegan) {
    Event<int> e;
    std::vector<int> log;
    struct Self {
        Event<int>* e;
        std::vector<int>* log;
        int id;
        void On(int v) {
            log->push_back(id * 100 + v);
            // Each target unsubscribes while the raise is still running, and the first also adds a
            // new entry. The second must still run, so log holds 1*100+7 and 2*100+7, with no -7
            // from Late.
            e->Remove(this, &Self::On);
            if (id == 1) e->Add(this, &Self::Late);
        }
        void Late(int v) { log->push_back(-v); }
    };
    Self one{&e, &log, 1}, two{&e, &log, 2};
    e.Add(&one, &Self::On);
    e.Add(&two, &Self::On);
    e.Invoke(7);
    EXPECT_EQ(log, (std::vector<int>{107, 207}));
    // Both On entries are gone by now, so only the Late added during the first raise answers, with
    // -8.
    e.Invoke(8);
    EXPECT_EQ(log, (std::vector<int>{107, 207, -8}));
}

// Neighbours sharing one method run from one call; mixed kinds keep the list's order.
TEST(EventTest, MixedListsRunInListOrder) {
    std::vector<std::string> log;
    Listener a{&log, "A"}, b{&log, "B"};
    struct Other {
        std::vector<std::string>* log;
        void Twice() { log->push_back("twice"); }
    } other{&log};
    // The static callback below has no captures, but a lambda may name a static local without
    // capturing it. The pointer is set anew on each run because log lives on the stack.
    static std::vector<std::string>* s_log = nullptr;
    s_log = &log;
    Event<> e;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    e.Add(Callback<>::Bind(&a, 1, [&] { log.push_back("bound"); }));
    e.Add(&other, &Other::Twice);
    e.Add(&other, &Other::Twice);
    e.Add(Callback<>::Static([] { s_log->push_back("static"); }));
    e.Add(&a, &Listener::On);
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "bound", "twice", "twice", "static", "A"}));
    log.clear();
    e.Remove(&other, &Other::Twice);
    // Equality of bound callbacks rests on the target and the number, not on the function: an
    // empty function with the same &a and 1 still removes the entry.
    e.Remove(Callback<>::Bind(&a, 1, {}));
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "twice", "static", "A"}));
}

// A list grows and shrinks in place only while nobody holds it: a snapshot keeps the entries it
// was taken with, and a raise after in-place changes still runs every entry once, in order.
TEST(EventTest, ASnapshotKeepsItsListWhileTheEventChanges) {
    std::vector<std::string> log;
    Listener a{&log, "A"}, b{&log, "B"}, c{&log, "C"};
    Event<> e;
    e.Add(&a, &Listener::On);
    e.Add(&b, &Listener::On);
    const auto before = e.Snapshot();
    e.Add(&c, &Listener::On);
    e.Remove(&a, &Listener::On);
    ASSERT_EQ(before->size(), 2u);
    EXPECT_TRUE((*before)[0] == Callback<>::Of(&a, &Listener::On));
    EXPECT_TRUE((*before)[1] == Callback<>::Of(&b, &Listener::On));
    e.Add(Callback<>::Bind(&a, 1, [&] { log.push_back("bound"); }));
    e.Add(&a, &Listener::On);
    e.Add(&a, &Listener::On);
    e.Remove(&b, &Listener::On);
    e.Add(&b, &Listener::On);
    // By now the list went B, C after the first changes, then C, bound, A, A, B after the later
    // ones, while the snapshot still holds A, B.
    e.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"C", "bound", "A", "A", "B"}));
    EXPECT_EQ(before->size(), 2u);
}

// A target freed by an earlier subscriber of the same raise is skipped, also in a list whose
// targets were all alive at the raise before.
TEST(EventTest, ATargetFreedDuringARaiseIsSkipped) {
    struct Owned : Identity {
        std::vector<int>* log;
        int id;
        std::unique_ptr<Owned>* victim = nullptr;
        Owned(std::vector<int>* l, int i) : log(l), id(i) {}
        void On() {
            log->push_back(id);
            // Resetting through the owner's pointer also nulls it, so a later raise that gets here
            // again resets an empty pointer, which does nothing.
            if (victim) victim->reset();
        }
    };
    std::vector<int> log;
    auto first = std::make_unique<Owned>(&log, 1);
    auto second = std::make_unique<Owned>(&log, 2);
    auto third = std::make_unique<Owned>(&log, 3);
    Event<> e;
    e.Add(first.get(), &Owned::On);
    e.Add(second.get(), &Owned::On);
    e.Add(Callback<>::Bind(second.get(), 0, [&] { log.push_back(20); }));
    e.Add(third.get(), &Owned::On);
    e.Invoke();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 2, 20, 3, 1, 2, 20, 3}));
    log.clear();
    first->victim = &second;
    e.Invoke();
    // Both entries of the second target are skipped, its method and the bound function that logs
    // 20, since both were added with that target.
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    log.clear();
    e.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
}

class EventEngineTest : public EngineTest {};

TEST_F(EventEngineTest, DestroyedTargetsAreSkipped) {
    struct Target : Component {
        int* hits = nullptr;
        void On() { ++*hits; }
    };
    int hits = 0;
    GameObject* o = GameObject::Create("t");
    auto* t = o->AddComponent<Target>([&](Target& x) { x.hits = &hits; });
    Event<> e;
    e.Add(t, &Target::On);
    e.Invoke();
    Destroy(o);
    // The target is freed at the end of this frame, so the second raise meets a dead target and
    // hits stays at 1.
    Frames(1);
    e.Invoke();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(e.Empty()) << "the entry stays until it is removed";
}

}  // namespace
}  // namespace eng::test
