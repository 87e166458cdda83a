/*
 * Checks how an orthographic camera converts points between screen pixels, the 0 to 1 viewport and
 * world units, where its aspect comes from, and which camera counts as the main one. MakeCamera
 * builds each camera on its own object, tagged as main unless told otherwise, and ExpectNear
 * compares points within a tolerance. The tests start on a 1080 by 1920 screen and change its size
 * through the engine, so the cameras have to pick up the new size by themselves.
 */
#include "engine/render/Camera.h"

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace eng::test {
namespace {

class CameraTest : public EngineTest {
protected:
    Camera* MakeCamera(const char* name, Vec3 pos, bool mainTag = true) {
        GameObject* o = GameObject::Create(name);
        if (mainTag) o->SetTag(Camera::kMainCameraTag);
        o->transform().SetPosition(pos);
        return o->AddComponent<Camera>();
    }
};

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(CameraTest, ScreenViewportAndWorldAgreeOnAPortraitPhone) {
    Camera* cam = MakeCamera("cam", {3, 100, -170});
    cam->SetOrthographicSize(8.5f);
    ASSERT_EQ(Screen::width(), 1080);
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
    const float halfW = 8.5f * 0.5625f;

    // Corners and centre of the screen.
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {3 - halfW, 100 - 8.5f, -170});
    // The z handed in is a distance in front of the camera, so 170 from a camera at z -170 lands
    // on world z 0. The x and y are one half extent from the centre: 8.5 * 0.5625 = 4.78 across
    // and 8.5 up.
    ExpectNear(cam->ScreenToWorldPoint({1080, 1920, 170}), {3 + halfW, 108.5f, 0});
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 0}), {3, 100, -170});
    // Viewport x 0.7 is 0.2 right of the middle of a view 2 * halfW wide, which makes 0.4 * halfW.
    ExpectNear(cam->ViewportToWorldPoint({0.7f, 1.0f, 0}), {3 + 0.4f * halfW, 108.5f, -170});

    // Round trips through every pair of spaces.
    const Vec3 world{4.25f, 95.5f, 0.0f};
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(world)), world);
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(world)), world);
    const Vec3 screen{123, 1777, 170};
    // The tolerance is looser because a world unit is 1920 / 17, about 113 pixels, so a tiny
    // rounding error in world space grows by that factor.
    ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(screen)), screen, 1e-2f);
    ExpectNear(cam->ScreenToViewportPoint(screen), {123.0f / 1080, 1777.0f / 1920, 170});
    EXPECT_NEAR(cam->WorldToScreenPoint(world).z, 170.0f, 1e-4f) << "depth is the distance in front";

    const Rect r = cam->OrthographicRect();
    EXPECT_NEAR(r.width, 2 * halfW, 1e-4f);
    EXPECT_NEAR(r.height, 17.0f, 1e-4f);
    EXPECT_NEAR(r.Center().y, 100.0f, 1e-4f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    Camera* cam = MakeCamera("cam", {0, 0, -10});
    cam->SetOrthographicSize(10);
    Engine::SetScreenSize(1080, 2340);  // 9:19.5
    EXPECT_NEAR(cam->aspect(), 1080.0f / 2340.0f, 1e-6f);
    EXPECT_NEAR(cam->OrthographicRect().width, 20.0f * 1080.0f / 2340.0f, 1e-4f);
    ExpectNear(cam->ScreenToWorldPoint({1080, 2340, 10}), {10.0f * 1080.0f / 2340.0f, 10, 0});

    cam->SetAspect(0.75f);  // a tablet
    Engine::SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
    // A set aspect wins over the new screen size: half the width is 10 * 0.75 = 7.5.
    ExpectNear(cam->ViewportToWorldPoint({1, 0.5f, 0}), {7.5f, 0, -10});
    ExpectNear(cam->WorldToViewportPoint({-7.5f, 10, 0}), {0, 1, 10});

    cam->SetAspect(0.0f);  // refused, logged
    EXPECT_FLOAT_EQ(cam->aspect(), 0.75f);
    cam->ResetAspect();
    EXPECT_NEAR(cam->aspect(), 0.5625f, 1e-6f);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* untagged = MakeCamera("ui", {0, 0, 0}, false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("first", {0, 0, 0});
    Camera* second = MakeCamera("second", {0, 0, 0});
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    first->SetEnabled(true);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    // first is still inactive here, so with second on its way out no candidate is left, even
    // before the next frame runs.
    Destroy(second->gameObject());
    EXPECT_EQ(Camera::main(), nullptr) << "a camera being destroyed no longer counts";
    Frames(1);
    first->gameObject()->SetActive(true);
    EXPECT_EQ(Camera::main(), first);
    // The full list takes untagged cameras too, and second is gone from it after the frame above.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{untagged, first}));
}

}  // namespace
}  // namespace eng::test
