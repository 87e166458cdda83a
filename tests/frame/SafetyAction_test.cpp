/*
 * Checks that raising an event calls its live subscribers in order and copes with an event that
 * has none. Listeners write what they receive into a shared list, and one of them unsubscribes
 * during its own call. The run works on the subscribers as they stood when it began, so that
 * removal only shows in the next one.
 */
#include "frame/SafetyAction.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/GameObject.h"

namespace frame::test {
namespace {

enum class Arrow { MoneyOn, MoneyOff };

// With once set, the listener removes itself from the event while that event is still being
// raised.
struct Listener : eng::Component {
    std::vector<std::pair<Arrow, int>>* seen = nullptr;
    eng::Event<Arrow, int>* event = nullptr;
    bool once = false;
    void On(Arrow a, int upgrade) {
        seen->emplace_back(a, upgrade);
        if (once) event->Remove(this, &Listener::On);
    }
};

using SafetyActionTest = FrameTest;

TEST_F(SafetyActionTest, RaisesOnlyLiveSubscribersInOrderOnTheListAsItBegan) {
    eng::Event<Arrow, int> changed;
    SafetyAction::SafeInvoke(changed, Arrow::MoneyOn, 1);  // nobody listens: nothing happens

    std::vector<std::pair<Arrow, int>> seen;
    auto make = [&](bool once) {
        auto* l = eng::GameObject::Create("l")->AddComponent<Listener>();
        l->seen = &seen;
        l->event = &changed;
        l->once = once;
        changed.Add(l, &Listener::On);
        return l;
    };
    make(true);
    make(false);
    Listener* gone = make(false);
    eng::Destroy(gone->gameObject());
    // The frame completes the destruction. The listener never unsubscribed, so the event has to
    // skip its entry itself.
    Frames(1);

    SafetyAction::SafeInvoke(changed, Arrow::MoneyOff, 2);
    EXPECT_EQ(seen, (std::vector<std::pair<Arrow, int>>{{Arrow::MoneyOff, 2}, {Arrow::MoneyOff, 2}}))
        << "the one that left still lets the next run; the destroyed one is skipped";
    seen.clear();
    SafetyAction::SafeInvoke(changed, Arrow::MoneyOn, 3);
    EXPECT_EQ(seen, (std::vector<std::pair<Arrow, int>>{{Arrow::MoneyOn, 3}}));

    eng::Event<> launch;
    int launches = 0;
    launch.Add(eng::Callback<>::Bind(&launches, 0, [&] { ++launches; }));
    // Callbacks are matched by target and key, so this one with an empty function still removes
    // the entry added above.
    launch.Remove(eng::Callback<>::Bind(&launches, 0, {}));
    SafetyAction::SafeInvoke(launch);  // everyone left earlier
    EXPECT_EQ(launches, 0);
}

}  // namespace
}  // namespace frame::test
