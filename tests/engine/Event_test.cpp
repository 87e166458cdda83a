#include <gtest/gtest.h>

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
    e.Invoke(8);
    EXPECT_EQ(log, (std::vector<int>{107, 207, -8}));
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
    Frames(1);
    e.Invoke();
    EXPECT_EQ(hits, 1);
    EXPECT_FALSE(e.Empty()) << "the entry stays until it is removed";
}

}  // namespace
}  // namespace eng::test
