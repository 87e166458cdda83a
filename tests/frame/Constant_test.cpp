/*
 * Checks the shared lookups of the main menu's raycaster, the main camera and the camera manager,
 * which are kept between calls and must not outlive their scene. The tests put objects into a
 * scene, ask for them, then load another scene and ask again. A lookup that finds nothing must not
 * be remembered as a failure, and one whose object went with its scene must be made anew. A load
 * takes effect only with the next frame, so each one is followed by Frames(1).
 */
#include "frame/Constant.h"

#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"

namespace frame::test {
namespace {

using eng::GameObject;

// An empty component is enough here, since GetCameraManager takes the type to look for as its
// template argument.
struct FakeCameraManager : eng::Component {};

// Gives back the raycaster because that is the part EventSystem switches; with it disabled the
// canvas takes no pointer input.
eng::ui::GraphicRaycaster* MakeCanvas(const char* name) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<eng::ui::Canvas>();
    return o->AddComponent<eng::ui::GraphicRaycaster>();
}

// Runs on every load of the scene, so each load brings a new camera and a new manager. The tag is
// what marks the camera as the main one.
void BuildCameraScene() {
    GameObject* c = GameObject::Create("Main Camera");
    c->SetTag(eng::Camera::kMainCameraTag);
    c->AddComponent<eng::Camera>();
    GameObject::Create("CameraManager")->AddComponent<FakeCameraManager>();
}

using ConstantTest = FrameTest;

TEST_F(ConstantTest, EventSystemSwitchesOnlyTheMainMenuAndKeepsLookingUntilItExists) {
    eng::ui::GraphicRaycaster* other = MakeCanvas("Settings");
    // The failed search must leave other canvases alone and must not be cached, or the menu made
    // below would never be switched.
    Constant::EventSystem(false);  // no "MainMenu" yet: nothing happens
    EXPECT_TRUE(other->enabled());

    eng::ui::GraphicRaycaster* menu = MakeCanvas("MainMenu");
    Constant::EventSystem(false);
    EXPECT_FALSE(menu->enabled());
    EXPECT_TRUE(other->enabled());
    Constant::EventSystem(true);
    EXPECT_TRUE(menu->enabled());
}

TEST_F(ConstantTest, CachesAreLookedUpAgainAfterASceneLoad) {
    eng::SceneManager::Register("WithCamera", BuildCameraScene);
    ASSERT_TRUE(eng::Engine::LoadFirstScene("WithCamera"));
    eng::ui::GraphicRaycaster* menu = MakeCanvas("MainMenu");
    Constant::EventSystem(false);
    EXPECT_FALSE(menu->enabled());

    eng::Camera* first = Constant::GetMainCamera();
    ASSERT_NE(first, nullptr);
    auto* manager = Constant::GetCameraManager<FakeCameraManager>();
    ASSERT_NE(manager, nullptr);
    // A second call within the same scene gives the same camera.
    EXPECT_EQ(Constant::GetMainCamera(), first);

    eng::SceneManager::LoadScene("WithCamera");
    Frames(1);
    eng::Camera* second = Constant::GetMainCamera();
    ASSERT_NE(second, nullptr);
    // The scene of the camera is compared, not its address, because a new object may be given the
    // address of a destroyed one.
    EXPECT_EQ(second->gameObject()->scene(), eng::SceneManager::ActiveScene());
    EXPECT_NE(Constant::GetCameraManager<FakeCameraManager>(), nullptr);

    // The old menu went with its scene; a new one is found by name.
    eng::ui::GraphicRaycaster* newMenu = MakeCanvas("MainMenu");
    Constant::EventSystem(false);
    EXPECT_FALSE(newMenu->enabled());

    // A scene with nothing in it: both lookups must give null and not the camera or manager of the
    // scene before.
    eng::SceneManager::Register("Bare", [] {});
    eng::SceneManager::LoadScene("Bare");
    Frames(1);
    EXPECT_EQ(Constant::GetMainCamera(), nullptr);
    EXPECT_EQ(Constant::GetCameraManager<FakeCameraManager>(), nullptr);
    EXPECT_EQ(Constant::ScoreX, 4.0f);
}

}  // namespace
}  // namespace frame::test
