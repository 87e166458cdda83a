/*
 * Checks that a canvas is given the scene's main camera during its first frame, with the camera
 * created before the canvas.
 */
#include "frame/SetCameraToCanvas.h"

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
#include "frame/AnimatorVisibleOff.h"
#include "frame/Constant.h"
#include "frame/MobileSafeArea.h"

namespace frame::test {
namespace {

using eng::GameObject;
using eng::Vec2;
using eng::Vec3;

using SetCameraToCanvasTest = FrameTest;

TEST_F(SetCameraToCanvasTest, TheCanvasGetsTheMainCameraOnItsFirstFrame) {
    GameObject* cam = GameObject::Create("Main Camera");
    // The tag marks this camera as the main one, which is the camera the canvas is expected to
    // receive.
    cam->SetTag(eng::Camera::kMainCameraTag);
    auto* camera = cam->AddComponent<eng::Camera>();
    GameObject* o = GameObject::Create("HUD");
    auto* canvas = o->AddComponent<eng::ui::Canvas>();
    o->AddComponent<SetCameraToCanvas>();
    // Adding the component assigns nothing yet, so code that needs the canvas camera has to wait
    // until a frame has run.
    EXPECT_FALSE(canvas->worldCamera());
    Frames(1);
    EXPECT_EQ(canvas->worldCamera().Get(), camera);
}

}  // namespace
}  // namespace frame::test
