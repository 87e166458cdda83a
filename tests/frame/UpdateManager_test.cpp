/*
 * Checks the dispatcher that runs the shared per-frame, physics-step and late callback lists. The
 * lists are static and can be filled before a dispatcher exists, but nothing runs them until one
 * has been created and a frame has passed. Callbacks write to a common log, which the tests
 * compare with the expected order. The cases cover changes to a list during its run, exceptions,
 * destroyed targets, scene loads and the back key.
 */
#include "frame/UpdateManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/Application.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "platform/Device.h"

namespace frame::test {
namespace {

using eng::Callback;
using eng::GameObject;

// Shared by every test in this file, so the fixture empties it before each one.
std::vector<std::string> g_log;

// A subscriber component; each callback is identified by (this, key).
struct Subscriber : eng::Component {
    // Two callbacks with the same subscriber and key count as equal whatever function they hold. A
    // test can therefore remove an entry by building a new callback with the same key.
    Callback<> Make(int key, std::function<void()> fn) { return Callback<>::Bind(this, key, std::move(fn)); }
    Callback<> Logging(int key, std::string text) {
        return Make(key, [text] { g_log.push_back(text); });
    }
};

// Takes its own engine per-frame call, to check the dispatcher comes after it.
struct OwnTicker : eng::Component {
    void Update() override { g_log.push_back("own"); }
};

class UpdateManagerTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        g_log.clear();
        sub = GameObject::Create("sub")->AddComponent<Subscriber>();
    }
    // The dispatcher starts on the frame after its creation.
    void StartDispatcher() {
        UpdateManager::CheckOnScreen();
        Frames(1);
        // Entries added beforehand already run in the starting frame. Clearing the log here lets a
        // test count only the frames it runs itself.
        g_log.clear();
    }
    Subscriber* sub = nullptr;
};

TEST_F(UpdateManagerTest, CheckOnScreenCreatesOnePersistentDispatcherPerRun) {
    eng::SceneManager::Register("Reloaded", [] { GameObject::Create("SceneThing"); });
    UpdateManager::CheckOnScreen();
    EXPECT_TRUE(UpdateManager::_onScene);
    GameObject* holder = eng::FindObjectByName("UpdateManager");
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(holder->GetComponent<UpdateManager>(), nullptr);

    UpdateManager::UpdateThis.Add(sub->Logging(1, "tick"));
    Frames(1);
    EXPECT_TRUE(holder->IsPersistent());
    // The entry was added after the dispatcher was created and still ran in its first frame.
    EXPECT_EQ(g_log.size(), 1u);

    // A reloaded scene runs the start-up again: no second dispatcher, the lists go on.
    eng::SceneManager::LoadScene("Reloaded");
    Frames(1);
    UpdateManager::CheckOnScreen();
    UpdateManager::_onScene = false;  // even a cleared flag finds the live dispatcher first
    UpdateManager::CheckOnScreen();
    EXPECT_EQ(eng::FindObjectsOfType<UpdateManager>().size(), 1u);
    g_log.clear();
    UpdateManager::UpdateThis.Clear();
    // Bound to the persistent holder because a callback is skipped once its target is destroyed,
    // and the holder outlives the scene load.
    UpdateManager::UpdateThis.Add(Callback<>::Bind(holder, 1, [] { g_log.push_back("after load"); }));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"after load"}));
}

TEST_F(UpdateManagerTest, NothingRunsTheListsBeforeTheDispatcherExists) {
    UpdateManager::UpdateThis.Add(sub->Logging(1, "tick"));
    // Several frames pass with a filled list and no dispatcher, so an empty log shows that the
    // list does not run by itself.
    Frames(3);
    EXPECT_TRUE(g_log.empty());
    StartDispatcher();
    // The tick from the starting frame was cleared by StartDispatcher, so the single entry
    // expected comes from this frame.
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"tick"}));
}

TEST_F(UpdateManagerTest, RunsAfterComponentsThatTakeTheirOwnFrameCall) {
    StartDispatcher();
    UpdateManager::UpdateThis.Add(sub->Logging(1, "list"));
    // Created after the dispatcher, yet its own call comes first.
    GameObject::Create("own")->AddComponent<OwnTicker>();
    Frames(2);
    EXPECT_EQ(g_log, (std::vector<std::string>{"own", "list", "own", "list"}));
}

TEST_F(UpdateManagerTest, RemovalTakesTheLastEqualEntryAndUnknownRemovalsAreHarmless) {
    StartDispatcher();
    auto& list = UpdateManager::UpdateThis;
    list.Remove(sub->Logging(9, "never"));  // empty list
    list.Add(sub->Logging(1, "A"));
    list.Add(sub->Logging(2, "B"));
    list.Add(sub->Logging(1, "A"));
    // The list is A, B, A at this point. Removing the last match leaves A, B, while removing the
    // first would leave B, A and change the logged order.
    list.Remove(sub->Logging(1, "A"));
    list.Remove(sub->Logging(3, "never added"));
    Frames(1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"A", "B"}));
    list.Remove(sub->Logging(1, "A"));
    list.Remove(sub->Logging(2, "B"));
    EXPECT_TRUE(list.Empty());
}

TEST_F(UpdateManagerTest, ARunUsesTheListAsItStoodWhenItBegan) {
    StartDispatcher();
    auto& list = UpdateManager::UpdateThis;
    const Callback<> c = sub->Logging(3, "C");
    const Callback<> d = sub->Logging(4, "D");
    // Declared before it is assigned because its own function refers to it in order to remove
    // itself. The functions capture these locals by reference, so they must stay alive while the
    // frames run.
    Callback<> a;
    a = sub->Make(1, [&] {
        g_log.push_back("A");
        list.Remove(a);  // itself
        list.Remove(c);  // a later one: still runs in this run
    });
    list.Add(a);
    list.Add(sub->Make(2, [&] {
        g_log.push_back("B");
        if (list.Count() < 3) list.Add(d);  // first runs next frame
    }));
    list.Add(c);
    Frames(1);
    // A removes itself and C, then B finds one entry left and adds D. C is still logged because
    // the run began with A, B, C.
    EXPECT_EQ(g_log, (std::vector<std::string>{"A", "B", "C"}));
    g_log.clear();
    Frames(1);
    // The second frame begins with B and D. B finds two entries and adds D once more, but that
    // extra entry would only run in a third frame.
    EXPECT_EQ(g_log, (std::vector<std::string>{"B", "D"}));
}

TEST_F(UpdateManagerTest, AFailingCallbackEndsOnlyItsOwnListsRun) {
    StartDispatcher();
    bool fail = true;
    auto& update = UpdateManager::UpdateThis;
    update.Add(sub->Logging(1, "u1"));
    update.Add(sub->Make(2, [&] {
        g_log.push_back("u2");
        if (fail) throw std::runtime_error("boom");
    }));
    for (int k = 3; k <= 5; ++k) update.Add(sub->Logging(k, "u" + std::to_string(k)));
    UpdateManager::FixedUpdateThis.Add(sub->Make(10, [&] {
        g_log.push_back("fixed");
        if (fail) throw std::runtime_error("fixed boom");
    }));
    UpdateManager::FixedUpdateThis.Add(sub->Logging(11, "fixed after"));
    UpdateManager::LateUpdateThis.Add(sub->Logging(20, "late"));

    auto count = [](const char* what) { return std::count(g_log.begin(), g_log.end(), what); };
    eng::LogCapture capture;
    Frames(6);  // 0.1 s: five physics steps
    EXPECT_EQ(count("u1"), 6);
    EXPECT_EQ(count("u2"), 6);
    // The exception from u2 ends that run of the list, so the three callbacks behind it are not
    // reached in any of the six frames.
    EXPECT_EQ(count("u3") + count("u4") + count("u5"), 0);
    EXPECT_EQ(count("fixed"), 5);
    EXPECT_EQ(count("fixed after"), 0);
    EXPECT_EQ(count("late"), 6) << "neither failure reaches the late list";
    // Each broken run logs one error: six from the frame list and five from the physics list.
    EXPECT_EQ(capture.Count(eng::LogLevel::Error), 11u);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "fixed boom"));

    // The next run starts again with the first callback.
    fail = false;
    g_log.clear();
    Frames(6);
    // The callback that threw was not removed from the list, so once it stops failing the whole
    // list runs again without being filled anew.
    EXPECT_EQ(count("u5"), 6);
    EXPECT_EQ(count("fixed after"), 5);
    EXPECT_EQ(g_log.back(), "late");
}

TEST_F(UpdateManagerTest, CallbacksOfDestroyedTargetsAreSkipped) {
    StartDispatcher();
    auto* gone = GameObject::Create("gone")->AddComponent<Subscriber>();
    UpdateManager::UpdateThis.Add(gone->Logging(1, "gone"));
    UpdateManager::LateUpdateThis.Add(gone->Logging(2, "gone late"));
    // Uses the same key as the entry of the doomed subscriber, but the targets differ, so the two
    // entries remain distinct.
    UpdateManager::UpdateThis.Add(sub->Logging(1, "kept"));
    eng::Destroy(gone->gameObject());
    Frames(2);
    // Destroyed at the end of the first frame: it ran in that frame, never after.
    EXPECT_EQ(g_log, (std::vector<std::string>{"gone", "kept", "gone late", "kept"}));
    // A skipped entry still takes up space in the list, so owners have to remove their callbacks
    // when they go.
    EXPECT_EQ(UpdateManager::UpdateThis.Count(), 2u) << "the entry stays until its owner removes it";
}

TEST_F(UpdateManagerTest, ReleasingTheBackKeySendsTheAppToTheBackground) {
    // Installs a local device that counts requests to go to the background. It is not part of the
    // frame statics that the fixture resets, so the test uninstalls it at the end.
    Device::Install(std::make_unique<LocalDevice>());
    LocalDevice* device = LocalDeviceOrNull();
    ASSERT_NE(device, nullptr);
    StartDispatcher();
    UpdateManager::UpdateThis.Add(sub->Logging(1, "tick"));
    eng::Input::QueueKey(eng::KeyCode::Escape, true);
    Frames(1);
    EXPECT_EQ(device->backgroundRequests(), 0) << "on release, not on press";
    eng::Input::QueueKey(eng::KeyCode::Escape, false);
    Frames(1);
    EXPECT_EQ(device->backgroundRequests(), 1);
    EXPECT_EQ(g_log, (std::vector<std::string>{"tick", "tick"})) << "the list still runs that frame";
    EXPECT_FALSE(eng::Application::QuitRequested()) << "the game does not quit";
    Frames(1);
    // Another frame without a key event adds no request, so one release counts once.
    EXPECT_EQ(device->backgroundRequests(), 1);
    Device::Install(nullptr);
}

}  // namespace
}  // namespace frame::test
