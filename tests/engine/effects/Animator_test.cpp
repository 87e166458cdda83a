/*
 * Checks the animator as a state machine that plays clips onto objects. PopUpController builds a
 * small controller with three states and two triggers, and most tests put it on an object through
 * Make. They raise triggers or call Play, step frames, then read the state name and the x
 * position, which shows how far the "Show" clip has run. The remaining tests build or alter a
 * controller to cover child paths, custom setters and broken names.
 */
#include <memory>

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/effects/Animator.h"
#include "engine/render/SpriteRenderer.h"

namespace eng::test {
namespace {

using P = AnimatorProperty;

// A pop-up: "Idle" breathes until "isShow" moves it out over one second ("Show"), which runs into
// "Shown" at its end; "isClose" from any state goes back to "Idle".
std::shared_ptr<const AnimatorController> PopUpController() {
    auto idle = std::make_shared<AnimatorClip>();
    idle->loop = true;
    idle->tracks = {AnimatorTrack::Of("", P::LocalScaleY, {{0.0f, 1.0f}, {0.5f, 2.0f}, {1.0f, 1.0f}})};
    auto show = std::make_shared<AnimatorClip>();
    show->tracks = {AnimatorTrack::Of("", P::LocalPositionX, {{0.0f, 0.0f}, {1.0f, 10.0f}})};
    auto shown = std::make_shared<AnimatorClip>();
    // A single key holds x at 10, where "Show" ends, so the change of state causes no jump.
    shown->tracks = {AnimatorTrack::Of("", P::LocalPositionX, {{0.0f, 10.0f}})};

    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"isShow", AnimatorParameterType::Trigger}, {"isClose", AnimatorParameterType::Trigger}};
    // Each state gives its name, clip, speed and transitions. The one from "Show" to "Shown" has
    // no condition and waits for the end of the clip instead.
    c->states = {
        {"Idle", idle, 1.0f, {{"Show", {{AnimatorConditionMode::If, "isShow"}}}}},
        {"Show", show, 1.0f, {{"Shown", {}, true, 1.0f}}},
        {"Shown", shown, 1.0f, {}},
    };
    // Tested in whatever state is current, so no state needs its own way back.
    c->anyStateTransitions = {{"Idle", {{AnimatorConditionMode::If, "isClose"}}}};
    return c;
}

class AnimatorTest : public EngineTest {
protected:
    Animator* Make() {
        GameObject* o = GameObject::Create("popup");
        return o->AddComponent<Animator>([](Animator& a) { a.SetController(PopUpController()); });
    }
    static float X(Animator* a) { return a->transform().localPosition().x; }
};

TEST_F(AnimatorTest, TriggersDriveTransitionsAndClipEndMovesOn) {
    Animator* a = Make();
    EXPECT_TRUE(a->IsInState("Idle"));
    Frames(15);  // a quarter of the breathing loop
    // At 0.25 s the scale is halfway between the keys 1 at 0 s and 2 at 0.5 s.
    EXPECT_NEAR(a->transform().localScale().y, 1.5f, 0.01f);

    a->SetTrigger("isShow");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Show"));
    EXPECT_FLOAT_EQ(X(a), 0.0f) << "the new state starts at its beginning";
    Frames(30);
    EXPECT_NEAR(X(a), 5.0f, 1e-3f);
    // 61 frames since "Show" began are 1.017 s, just past its end.
    Frames(31);
    EXPECT_TRUE(a->IsInState("Shown")) << "the clip's end leads on";
    EXPECT_FLOAT_EQ(X(a), 10.0f);

    // Consumed on the way: back in Idle the old trigger does not fire again.
    a->SetTrigger("isClose");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Idle"));
    Frames(5);
    EXPECT_TRUE(a->IsInState("Idle"));

    // A trigger no transition tests yet waits for one.
    a->Play("Shown");
    a->SetTrigger("isShow");
    Frames(3);
    EXPECT_TRUE(a->IsInState("Shown"));
    a->Play("Idle");
    Frames(1);
    EXPECT_TRUE(a->IsInState("Show"));
    // Reset before it fires, it never fires.
    a->Play("Idle");
    a->SetTrigger("isShow");
    a->ResetTrigger("isShow");
    Frames(3);
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, SpeedScalesPlaybackAndZeroOrTimeScaleZeroHolds) {
    Animator* a = Make();
    a->Play("Show");
    a->SetSpeed(2.0f);
    Frames(15);
    // 0.25 s at speed 2 is 0.5 s of the clip, which moves x by 10 a second.
    EXPECT_NEAR(X(a), 5.0f, 1e-3f);
    a->SetSpeed(0.0f);
    Frames(30);
    EXPECT_NEAR(X(a), 5.0f, 1e-3f);
    a->SetSpeed(1.0f);
    Time::SetTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(X(a), 5.0f, 1e-3f) << "animators run on scaled time";
    Time::SetTimeScale(0.5f);
    Frames(30);
    // 30 frames at half time scale add 0.25 s, so x goes from 5 to 7.5.
    EXPECT_NEAR(X(a), 7.5f, 1e-3f);
    a->SetSpeed(-3.0f);
    // Negative speeds are held at zero; nothing plays backwards.
    EXPECT_EQ(a->speed(), 0.0f);
}

TEST_F(AnimatorTest, DisablingKeepsOrResetsTheState) {
    for (bool keep : {true, false}) {
        Animator* a = Make();
        a->SetKeepAnimatorStateOnDisable(keep);
        a->SetTrigger("isShow");
        // The first frame takes the transition and shows the start of "Show"; the other 30 advance
        // it.
        Frames(31);  // 0.5 s into "Show"
        ASSERT_NEAR(X(a), 5.0f, 0.2f);
        a->SetTrigger("isClose");  // pending while disabled
        a->SetEnabled(false);
        Frames(60);
        EXPECT_NEAR(X(a), 5.0f, 0.2f) << "a disabled animator is not evaluated";
        a->SetEnabled(true);
        if (keep) {
            EXPECT_TRUE(a->IsInState("Show"));
            EXPECT_NEAR(a->stateTime(), 0.5f, 0.02f);
            // State and time are back as soon as the animator is enabled, but the pending isClose
            // is only tested on the next frame.
            Frames(1);
            EXPECT_TRUE(a->IsInState("Idle")) << "the trigger set before was kept";
        } else {
            EXPECT_TRUE(a->IsInState("Idle"));
            EXPECT_EQ(a->stateTime(), 0.0f);
            Frames(1);
            EXPECT_TRUE(a->IsInState("Idle"));
            // Being in "Idle" cannot show whether isClose survived, since that trigger leads to
            // "Idle" anyway. In "Show" a leftover trigger would pull the animator out.
            a->Play("Show");
            Frames(5);
            EXPECT_TRUE(a->IsInState("Show")) << "the trigger was cleared with the reset";
        }
        // Deactivating the object counts as disabling.
        a->Play("Show", 0.25f);
        Frames(1);
        a->gameObject()->SetActive(false);
        a->gameObject()->SetActive(true);
        // Without keeping, the animator is back in "Idle", so the result equals the flag.
        EXPECT_EQ(a->IsInState("Show"), keep);
        Destroy(a->gameObject());
        Frames(1);
    }
}

TEST_F(AnimatorTest, ClipsDriveChildrenActiveFlagsAlphaAndCustomSetters) {
    GameObject* root = GameObject::Create("root");
    // The inner Create runs first, which puts the icon under the panel and gives it the path
    // "panel/icon" from the animator's object.
    GameObject* icon =
        GameObject::Create("icon", &GameObject::Create("panel", &root->transform())->transform());
    auto* sprite = icon->AddComponent<SpriteRenderer>();
    GameObject* badge = GameObject::Create("badge", &root->transform());
    float custom = -1.0f;

    auto clip = std::make_shared<AnimatorClip>();
    clip->length = 1.0f;
    // Paths start at the animator's object, and an empty one means that object itself. The last
    // track finds no target and must not stop the others.
    clip->tracks = {
        AnimatorTrack::ColorAlpha<SpriteRenderer>("panel/icon", {{0.0f, 0.0f}, {1.0f, 1.0f}}),
        AnimatorTrack::Of("badge", P::Active, {{0.0f, 0.0f}, {0.5f, 1.0f}}),
        AnimatorTrack::Of("panel/icon", P::LocalEulerZ, {{0.0f, 0.0f}, {1.0f, 90.0f}}),
        AnimatorTrack::Float("", {{0.0f, 3.0f}, {1.0f, 5.0f}}, [&](GameObject&, float v) { custom = v; }),
        AnimatorTrack::Of("missing/child", P::LocalPositionX, {{0.0f, 1.0f}}),
    };
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Main", clip, 1.0f, {}}};
    root->AddComponent<Animator>([&](Animator& a) { a.SetController(c); });

    // 0.25 s into the clip: alpha 0.25, angle 90 * 0.25 = 22.5, custom value 3 + 2 * 0.25 = 3.5.
    Frames(15);
    EXPECT_NEAR(sprite->color().a, 0.25f, 1e-3f);
    EXPECT_FALSE(badge->activeSelf()) << "stepped: off until its key at 0.5 s";
    EXPECT_NEAR(icon->transform().localEulerAngles().z, 22.5f, 1e-2f);
    EXPECT_NEAR(custom, 3.5f, 1e-3f);
    Frames(15);
    EXPECT_TRUE(badge->activeSelf());
    Frames(60);
    EXPECT_FLOAT_EQ(sprite->color().a, 1.0f) << "a finished clip holds its last pose";
}

TEST_F(AnimatorTest, BrokenNamesAreLoggedAndChangeNothing) {
    LogCapture log;
    // The controller comes back as const, so a copy is altered. It has its own list of states but
    // shares the clips.
    auto c = std::make_shared<AnimatorController>(*PopUpController());
    // This transition has no condition, so only its unknown target keeps the animator in "Idle".
    c->states[0].transitions.push_back({"Nowhere", {}});
    c->states[2].transitions.push_back({"Idle", {{AnimatorConditionMode::If, "ghost"}}});
    GameObject* o = GameObject::Create("broken");
    auto* a = o->AddComponent<Animator>([&](Animator& an) { an.SetController(c); });
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown state 'Nowhere'"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown parameter 'ghost'"));

    a->SetTrigger("nope");
    a->SetBool("isShow", true);
    a->Play("Nowhere");
    // One for the unknown trigger, one for setting a trigger as a bool, one for the unknown state.
    // The errors above are another level and do not count.
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    Frames(5);
    // Also shows that the refused SetBool did not raise isShow, which would have led to "Show".
    EXPECT_TRUE(a->IsInState("Idle"));

    auto* bare = GameObject::Create("bare")->AddComponent<Animator>();
    Frames(1);
    EXPECT_EQ(bare->currentStateName(), "");
}

}  // namespace
}  // namespace eng::test
