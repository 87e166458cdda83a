/*
 * Checks the component that switches an animator off once its sprite has been out of the camera's
 * view for a set delay, and on again when it is seen. MakeFlag builds the animated sprite, and the
 * fixture supplies the small dot it draws and a camera looking at the origin. The tests move the
 * sprite between y = 0, in view, and y = 50, far outside, and let game time pass with Seconds. The
 * sprite and the camera must exist before the first frame, because visibility comes from what is
 * rendered.
 */
#include "frame/AnimatorVisibleOff.h"

#include <gtest/gtest.h>

#include <memory>

#include "FrameTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/effects/Animator.h"
#include "engine/effects/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/Constant.h"
#include "frame/MobileSafeArea.h"
#include "frame/SetCameraToCanvas.h"

namespace frame::test {
namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

// An animated sprite at `y`; the fixture's camera sees y within ±5.
AnimatorVisibleOff* MakeFlag(float y, float delay) {
    GameObject* o = GameObject::Create("flag");
    o->transform().SetPosition({0, y, 0});
    o->AddComponent<eng::SpriteRenderer>([](eng::SpriteRenderer& s) { s.SetSprite("dot"); });
    o->AddComponent<eng::Animator>();
    // The delay is set while the component is being added, so it is in place before the
    // component's first frame, when a value that is too short is replaced.
    return o->AddComponent<AnimatorVisibleOff>([&](AnimatorVisibleOff& a) { a.TimeDelay = delay; });
}

class AnimatorVisibleOffTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        // 10 pixels at 100 to the unit make a dot of 0.1 units, so it lies either wholly inside or
        // wholly outside the view.
        eng::Sprites::Create("dot", 10, 10, 100.0f);
        GameObject* c = GameObject::Create("Main Camera");
        c->SetTag(eng::Camera::kMainCameraTag);
        c->transform().SetPosition({0, 0, -10});
        c->AddComponent<eng::Camera>([](eng::Camera& k) { k.SetOrthographicSize(5); });
    }
    // Whole frames at 60 a second. The added 0.5 rounds to the nearest one, so that 0.15 s gives 9
    // frames even if the product comes out just under 9.
    static void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
};

TEST_F(AnimatorVisibleOffTest, AnAnimationNeverOnScreenStopsAfterTheDefaultDelay) {
    AnimatorVisibleOff* off = MakeFlag(50, 0.05f);
    Frames(1);
    EXPECT_FLOAT_EQ(off->TimeDelay, 0.2f) << "too short a delay takes the default";
    auto* animator = off->_cache.Get();
    ASSERT_NE(animator, nullptr);
    // The animator must keep its state while it is off, or it would start over each time it came
    // back into view.
    EXPECT_TRUE(animator->keepAnimatorStateOnDisable());
    // With the frame above, this makes 10 frames, short of the 12 that 0.2 s take. The 6 after it
    // go past them.
    Seconds(0.15f);
    EXPECT_TRUE(animator->enabled());
    Seconds(0.1f);
    EXPECT_FALSE(animator->enabled());
}

TEST_F(AnimatorVisibleOffTest, OnScreenItKeepsAnimatingAndComingBackInTimeNeverPauses) {
    AnimatorVisibleOff* off = MakeFlag(0, 0.5f);
    auto* animator = off->GetComponent<eng::Animator>();
    Seconds(1.0f);
    EXPECT_TRUE(animator->enabled()) << "seen from the first frame";

    GameObject* o = off->gameObject();
    o->transform().SetPosition({0, 50, 0});
    Seconds(0.3f);
    o->transform().SetPosition({0, 0, 0});
    // 0.3 s away and 0.5 s back go beyond the moment when the stop was due, so a stop that was not
    // cancelled would show here.
    Seconds(0.5f);
    EXPECT_TRUE(animator->enabled()) << "back on screen within the delay";

    o->transform().SetPosition({0, 50, 0});
    Seconds(0.6f);
    EXPECT_FALSE(animator->enabled());
    // A speed of 0 is set on purpose: coming back into view must restore the speed to 1 as well as
    // enable the animator.
    animator->SetSpeed(0.0f);
    o->transform().SetPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(animator->enabled());
    EXPECT_FLOAT_EQ(animator->speed(), 1.0f);
}

// An object made inside another component's Update joins in the middle of a frame. Its first
// visibility must still be noticed, or the delay of 0.2 s would stop it long before the second is
// over.
TEST_F(AnimatorVisibleOffTest, SpawnedOnScreenMidFrameItStillAnimates) {
    struct Spawner : eng::Component {
        AnimatorVisibleOff* made = nullptr;
        void Update() override {
            if (!made) made = MakeFlag(0, 0.2f);
        }
    };
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>();
    Seconds(1.0f);
    ASSERT_NE(spawner->made, nullptr);
    EXPECT_TRUE(spawner->made->GetComponent<eng::Animator>()->enabled());
}

TEST_F(AnimatorVisibleOffTest, APendingStopWaitsWhileTimeStands) {
    AnimatorVisibleOff* off = MakeFlag(50, 0.2f);
    Frames(1);
    eng::Time::SetTimeScale(0.0f);
    // A full second of frames is five times the delay, but at time scale 0 none of it counts. The
    // stop comes only after time runs again.
    Seconds(1.0f);
    EXPECT_TRUE(off->_cache->enabled());
    eng::Time::SetTimeScale(1.0f);
    Seconds(0.25f);
    EXPECT_FALSE(off->_cache->enabled());
}

}  // namespace
}  // namespace frame::test
