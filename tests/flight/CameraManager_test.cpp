// The camera: base size by screen shape, the follow, the space line and the sky colours.
#include <gtest/gtest.h>

#include "data/StoreKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/physics/Rigidbody2D.h"
#include "flight/FlightTestSupport.h"
#include "scene/FlightScene.h"

namespace flight::test {
namespace {

using eng::Store;

// The helpers look up the current singletons on each call, so they keep working after a test boots
// a second scene. Sky colours are read from the material, which is where the result ends up.
class CameraManagerTest : public FlightTest {
protected:
    static CameraManager& Manager() { return *CameraManager::Single(); }
    static eng::Camera& Main() { return *eng::Camera::main(); }
    static eng::Color Top() { return Manager().ColorGradientMaterial->GetColor(CameraManager::kColorTop); }
    static eng::Color Bottom() {
        return Manager().ColorGradientMaterial->GetColor(CameraManager::kColorBottom);
    }
    static void ExpectColor(eng::Color actual, eng::Color expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f);
        EXPECT_NEAR(actual.g, expected.g, 1e-5f);
        EXPECT_NEAR(actual.b, expected.b, 1e-5f);
        EXPECT_NEAR(actual.a, expected.a, 1e-5f);
    }
};

TEST_F(CameraManagerTest, TheBaseSizeFollowsTheScreensShape) {
    struct Case {
        int width, height;
        float aspect, size;
    };
    // 9:16 and wider get 8.5; 9:19.5 gets 8.5 + 3.3 x 0.6; very narrow screens stop at 11.8.
    const float x = (1080.0f / 2340.0f - 0.5625f) / -0.1682047f;
    for (const Case c : {Case{1080, 1920, 0.5625f, 8.5f}, Case{1440, 1920, 0.75f, 8.5f},
                         Case{1080, 2340, 0.4615f, 8.5f + 3.3f * x}, Case{600, 2000, 0.30f, 11.8f}}) {
        SCOPED_TRACE(c.aspect);
        TearDown();
        SetUp();
        // Must come before Boot, because the size is checked right after it with no frame in
        // between.
        eng::Engine::SetScreenSize(c.width, c.height);
        Boot();
        EXPECT_NEAR(Main().aspect(), c.aspect, 1e-4f);
        EXPECT_FLOAT_EQ(CameraManager::StandartCamera, c.size);
        EXPECT_FLOAT_EQ(Main().orthographicSize(), c.size);
    }
    EXPECT_NEAR(CameraManager::BaseSizeFor(0.4615f), 10.48f, 0.01f);
    // Just past the cap: the quotient is about 1.0035, so the size is the full 11.8.
    EXPECT_FLOAT_EQ(CameraManager::BaseSizeFor(0.3937f),
                    8.5f + 3.3f * std::min((0.3937f - 0.5625f) / -0.1682047f, 1.0f));
}

TEST_F(CameraManagerTest, TheSpaceLineAndTheAdaptiveValueFollowTheWorldStage) {
    // The shipped space lines: 2500 to 20000 displayed metres in steps of 2500, in world units.
    for (int stage = 0; stage < 8; ++stage) {
        SaveManager::SetCurrentWipe(stage);
        // One world unit is 4 displayed metres, so stage 0 gives 2500 / 4 = 625 and stage 7 gives
        // 5000.
        EXPECT_EQ(CameraManager::GetHeightSpace(), 625 * (stage + 1)) << stage;
    }
    // Stages outside the table have a space line of 0. The adaptive factor would then be negative,
    // so the minimum of 0.3 applies and 100 becomes 30.
    for (int stage : {8, -1}) {
        SaveManager::SetCurrentWipe(stage);
        EXPECT_EQ(CameraManager::GetHeightSpace(), 0) << stage;
        EXPECT_FLOAT_EQ(CameraManager::GetAdaptiveValue(100.0f, 0.3f), 30.0f) << "the floor holds";
    }
    struct Case {
        int stage;
        float val, min, expected;
    };
    // The factor is (space line - 50) / 2450, kept between the given minimum and 1. Stage 0 gives
    // 575 / 2450, about 0.235; stage 3 gives exactly 1; stage 7 would give 2.02 and is capped, so
    // -40 stays -40.
    for (const Case c : {Case{0, 100.0f, 0.1f, 100.0f * (575.0f / 2450.0f)}, Case{0, 100.0f, 0.5f, 50.0f},
                         Case{2, 80.0f, 0.1f, 80.0f * (1825.0f / 2450.0f)}, Case{3, 100.0f, 0.9f, 100.0f},
                         Case{7, -40.0f, 0.1f, -40.0f}}) {
        SCOPED_TRACE(c.stage);
        SaveManager::SetCurrentWipe(c.stage);
        EXPECT_FLOAT_EQ(CameraManager::GetAdaptiveValue(c.val, c.min), c.expected);
    }
}

TEST_F(CameraManagerTest, TheCameraFollowsTheRocketAtOnceWhileEnabled) {
    Boot();
    Frames(1);
    Press();
    Frames(60);
    const eng::Vec3 skin = Rocket().Skin->transform().position();
    EXPECT_FLOAT_EQ(Main().transform().position().x, skin.x);
    EXPECT_FLOAT_EQ(Main().transform().position().y, skin.y + 6.3f);
    EXPECT_FLOAT_EQ(Main().transform().position().z, -170.0f);
    Manager().Enable = false;
    const eng::Vec3 held = Main().transform().position();
    Frames(20);
    EXPECT_EQ(Main().transform().position(), held);
    // The rocket has climbed on, so the camera held still because it was switched off and not
    // because its target had stopped.
    EXPECT_GT(Rocket().Skin->transform().position().y + 6.3f, held.y);
}

TEST_F(CameraManagerTest, TheSkyTakesTheSelectedPlanetsGradientsByHeight) {
    Store::SetInt(StoreKeys::NumSkinPlanet, 2);
    Boot();
    Frames(1);
    ASSERT_EQ(Manager().BackColorGradients.size(), static_cast<size_t>(FlightScene::kPlanetSkins));
    const BackGradients& planet = Manager().BackColorGradients[2];
    // On the pad, below the gradient's start at 20: the ground colours.
    ExpectColor(Top(), planet.ColorGradientUp.Evaluate(0.0f));
    ExpectColor(Bottom(), planet.ColorGradientDown.Evaluate(0.0f));

    // Halfway between 20 and the space line, then above the line: the world's space colours.
    eng::Rigidbody2D& body = *Rocket().Skin->RigidbodyRocket;
    // Kinematic, so that gravity and thrust do not move the body away from the heights set below.
    body.SetBodyType(eng::RigidbodyType2D::Kinematic);
    // The gradient goes by the tracker's height, not the body's. Adding this offset puts the
    // tracker at 322.5, and (322.5 - 20) / (625 - 20) is 0.5.
    const float trackerBelowBody = body.position().y - TrackerHeight();
    body.SetPosition({0.0f, trackerBelowBody + (20.0f + 625.0f) / 2.0f});
    Frames(3);
    ExpectColor(Top(), planet.ColorGradientUp.Evaluate(0.5f));
    body.SetPosition({0.0f, 2000.0f});
    Frames(3);
    ExpectColor(Top(), planet.ColorGradientUp.Evaluate(1.0f));
    ExpectColor(Bottom(), planet.ColorGradientDown.Evaluate(1.0f));

    // With the follow off the colours stay as they are.
    Manager().Enable = false;
    // At this height a working follow would show colours near the ground end, so unchanged space
    // colours prove that the update is off.
    body.SetPosition({0.0f, 100.0f});
    Frames(3);
    ExpectColor(Top(), planet.ColorGradientUp.Evaluate(1.0f));

    // The shared material starts the next scene from the first planet's ground colours.
    std::shared_ptr<eng::Material> material = Manager().ColorGradientMaterial;
    const eng::Color groundTop = Manager().BackColorGradients[0].ColorGradientUp.Evaluate(0.0f);
    eng::Destroy(&Manager());
    Frames(1);
    ExpectColor(material->GetColor(CameraManager::kColorTop), groundTop);
}

TEST_F(CameraManagerTest, AStoredPlanetWithoutGradientsFallsBackToTheFirst) {
    Store::SetInt(StoreKeys::NumSkinPlanet, 40);
    // Capturing starts before Boot so that a warning logged while the scene loads is included.
    eng::LogCapture log;
    Boot();
    Frames(1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "planet skin 40"));
    ExpectColor(Top(), Manager().BackColorGradients[0].ColorGradientUp.Evaluate(0.0f));
}

}  // namespace
}  // namespace flight::test
