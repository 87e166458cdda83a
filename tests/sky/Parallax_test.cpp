// Parallax layers following the camera, the remote switch at the launch press, and decor pieces
// joining their layer.
#include "engine/Find.h"
#include "frame/Constant.h"
#include "sky/DecorParallax.h"
#include "sky/DecorParallaxController.h"
#include "sky/ParallaxController.h"
#include "sky/ParallaxLayer.h"
#include "sky/SkyTestSupport.h"
#include "sky/SkyesAdditionalParallax.h"

namespace sky::test {
namespace {

// Checks how sky layers follow the camera, mostly by moving it by hand and running the
// controller's pass directly, so that each expected place comes from a known travel. The pass
// tests boot the scene, create layers, let Controller() take the start position, then move the
// camera and run the pass again. The remote switch test instead drives real frames through a
// launch, and the decor tests call the visibility callback themselves.
class ParallaxTest : public SkyTest {
protected:
    // The scene's controller measured from a camera at `start`: one pass there takes the first
    // position. The camera is moved by hand between passes; no frame runs in between.
    ParallaxController& Controller(eng::Vec3 start) {
        // The pointer is used unchecked, so BootScene must have run first.
        ParallaxController& c = *ParallaxController::Single();
        Camera().SetPosition(start);
        // Clearing both positions drops what the boot frames recorded; otherwise later travel
        // would not be measured from `start`.
        c._initialPosition = {};
        c._lastPosition = {};
        c.TransformParalaxPositions();
        return c;
    }
    static eng::Transform& Camera() { return Constant::GetMainCamera()->transform(); }
    static ParallaxLayer* NewLayer(eng::Vec3 at, float yRatio, bool localDelta = false) {
        return Object("Layer", at)->AddComponent<ParallaxLayer>([&](ParallaxLayer& l) {
            l.yRatio = yRatio;
            l.xRatio = yRatio;
            l.LocalDelta = localDelta;
        });
    }
};

TEST_F(ParallaxTest, LayersMoveByTheirShareOfTheCameraTravel) {
    BootScene();
    ParallaxLayer* far = NewLayer({0, 5, 0}, 0.4f);
    ParallaxLayer* fixed = NewLayer({1, 3, 0}, 1.0f);
    ParallaxController& c = Controller({0, 8, -170});
    Camera().SetPosition({0, 18, -170});
    c.TransformParalaxPositions();
    EXPECT_NEAR(far->transform().position().y, 9.0f, 1e-4f) << "up by 0.4 x 10";
    EXPECT_NEAR(fixed->transform().position().y - Camera().position().y, 3.0f - 8.0f, 1e-4f)
        << "ratio 1 keeps its place on screen";

    // Unmoved since the last pass: nothing is written.
    far->transform().SetPosition({0, 100, 0});
    // Setting y to 100 exposes any write: a pass that placed the layer from its travel again would
    // put it back at 9.
    c.TransformParalaxPositions();
    EXPECT_FLOAT_EQ(far->transform().position().y, 100.0f);
}

TEST_F(ParallaxTest, ALocalDeltaLayerSitsBetweenItsPlaceAndTheCameraWhateverItsPlaceInTheList) {
    BootScene();
    // Halfway between its place 100 and the camera at 20 is 60, an offset of -40. This layer is
    // created first, so an offset leaking into the next one would put `plain` at 2 - 40 = -38
    // instead of 2 + 0.5 x 10 = 7.
    ParallaxLayer* local = NewLayer({0, 100, 0}, 0.5f, true);
    ParallaxLayer* plain = NewLayer({0, 2, 0}, 0.5f);
    ParallaxController& c = Controller({0, 10, -170});
    Camera().SetPosition({0, 20, -170});
    c.TransformParalaxPositions();
    EXPECT_NEAR(local->transform().position().y, 60.0f, 1e-4f);
    EXPECT_NEAR(plain->transform().position().y, 7.0f, 1e-4f) << "the shared offset, not the local one";
}

TEST_F(ParallaxTest, SwitchedOffRemotelyTheLayersFreezeAtLaunchTheExtraSkyHidesAndDecorStaysPut) {
    // The flag goes in before the boot, so the scene already starts with it.
    Settings(R"({"gameAssetsSettings": {"parallaxBackground": false}})");
    BootScene();
    eng::GameObject* extra = eng::FindObjectByName("SkyesAdditional");
    ASSERT_TRUE(extra);
    ParallaxLayer* far = eng::FindObjectByName("FarHills")->GetComponent<ParallaxLayer>();
    Frames(10);
    const float before = far->transform().position().y;
    Press();
    Frames(120);
    EXPECT_FALSE(extra->activeSelf());
    EXPECT_FALSE(ParallaxController::Single()->Enable);
    EXPECT_NEAR(far->transform().position().y, before, 0.05f) << "frozen from the press on";
    EXPECT_GT(Camera().position().y, 20.0f) << "while the camera climbed";

    eng::GameObject* piece = Object("Piece", {0, 30, 0});
    // The piece is a root object, so a parent that is still null shows that it did not join the
    // decor layer.
    piece->AddComponent<DecorParallax>()->OnBecameVisible();
    EXPECT_EQ(piece->transform().parent(), nullptr);
}

TEST_F(ParallaxTest, TheDecorLayerTakesTheRatioOfThePieceThatCameIntoViewLast) {
    BootScene();
    DecorParallaxController* decor = DecorParallaxController::Single();
    eng::GameObject* first = Object("First", {1, 40, 0});
    eng::GameObject* second = Object("Second", {-1, 50, 0});
    // The order of these two calls decides the result: the second ratio, 0.2, replaces 0.4 on the
    // one shared layer.
    first->AddComponent<DecorParallax>([](DecorParallax& d) { d.YRatio = 0.4f; })->OnBecameVisible();
    second->AddComponent<DecorParallax>([](DecorParallax& d) { d.YRatio = 0.2f; })->OnBecameVisible();
    EXPECT_FLOAT_EQ(decor->layer->yRatio, 0.2f);
    EXPECT_EQ(second->transform().parent(), &decor->transform());
    EXPECT_NEAR(second->transform().position().y, 50.0f, 1e-4f) << "joins keeping its world place";
}

}  // namespace
}  // namespace sky::test
