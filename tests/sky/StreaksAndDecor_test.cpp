// The falling streaks, the move-up skins' trail objects, random decor, the screen-edge objects,
// the trail mask, per-slot material colours, and the sky's fields on the state line.
#include <nlohmann/json.hpp>

#include "engine/Find.h"
#include "engine/render/SpriteRenderer.h"
#include "frame/Constant.h"
#include "game/StateReport.h"
#include "sky/CarTrain.h"
#include "sky/FallFon.h"
#include "sky/MaterialPropertyBlock.h"
#include "sky/RandomizeDecor.h"
#include "sky/SetSize.h"
#include "sky/SkyTestSupport.h"
#include "sky/SnapToEdgeCamera.h"
#include "sky/TrailMaskController.h"

namespace sky::test {
namespace {

using StreaksAndDecorTest = SkyTest;

// The fresh save gives 0.246 and 1.344, and level 50 gives 0.05 and 3.5. Counting the fresh save
// as level 1, both pairs fit straight lines: 0.25 - 0.004 x level and 1.3 + 0.044 x level.
TEST_F(StreaksAndDecorTest, StreaksShowAndSpeedUpWithTheThrottleByTheSpeedLevel) {
    BootScene();
    FallFon* fon = FallFon::Single();
    ASSERT_TRUE(fon->Particle);
    EXPECT_NEAR(fon->_minus, 0.246f, 1e-6f);
    EXPECT_NEAR(fon->_speed, 1.344f, 1e-6f);
    SetThrottle(1.0f);
    // The throttle is set without notifying anyone, so a frame has to run before the particle
    // shows the new value.
    Frames(1);
    EXPECT_FLOAT_EQ(fon->Particle->trails().colorOverTrail.color().a, 0.65f);
    EXPECT_FLOAT_EQ(fon->Particle->main().simulationSpeed, 1.344f);
    SetThrottle(0.0f);
    Frames(1);
    // The alpha is not clamped at 0, hence a check for below zero and not for equality.
    EXPECT_LT(fon->Particle->trails().colorOverTrail.color().a, 0.0f) << "invisible at a closed throttle";
    EXPECT_FLOAT_EQ(fon->Particle->main().simulationSpeed, 0.4f);

    // At speed level 50 and above: 0.05 and 3.5.
    SaveManager::SetSpeedUpdate(49);
    // Start is run again by hand to work out both values from the level just saved.
    fon->Start();
    EXPECT_NEAR(fon->_minus, 0.05f, 1e-6f);
    EXPECT_NEAR(fon->_speed, 3.5f, 1e-6f);
}

TEST_F(StreaksAndDecorTest, TrailObjectsWaitFlatAndHiddenThenChaseTheThrottle) {
    BootScene();
    // The list is static and shared with the scene's own trail objects; emptying it makes the
    // count of 1 below refer to this object alone.
    CarTrain::Trains.clear();
    eng::GameObject* o = Object("Train");
    auto* train = o->AddComponent<CarTrain>();
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FLOAT_EQ(o->transform().localScale().y, 0.0f);
    ASSERT_EQ(CarTrain::Trains.size(), 1u);
    SetThrottle(0.6f);
    // The call is static and reaches the object through the list, which is why the object had to
    // register while still inactive.
    CarTrain::EnableTrain();
    EXPECT_TRUE(o->activeSelf());
    // The scale moves towards its target over several frames, so 40 are run before it is compared.
    // A throttle of 0.6 settles at 0.5, and 0.05 settles at 0 without going negative.
    Frames(40);
    EXPECT_NEAR(o->transform().localScale().y, 0.5f, 1e-3f);
    SetThrottle(0.05f);
    Frames(40);
    EXPECT_NEAR(o->transform().localScale().y, 0.0f, 1e-3f);
    eng::Destroy(train->gameObject());
    // The list is checked only after a frame has run, giving the destruction time to take effect.
    Frames(1);
    EXPECT_TRUE(CarTrain::Trains.empty()) << "any trail object's end drops the list";
}

TEST_F(StreaksAndDecorTest, SpaceDecorIsPulledDownInLowWorldsAndGroundDecorHidesNearTheSpaceLine) {
    BootScene();
    auto piece = [&](float y, bool space) {
        eng::GameObject* o = Object("Decor", {0, y, 0});
        o->AddComponent<RandomizeDecor>([&](RandomizeDecor& r) { r.isSpace = space; });
        return o;
    };
    // Whatever the draw, a space piece authored at 2000 lands at 469, give or take its nudge.
    std::vector<eng::GameObject*> space, high, low;
    // Ground pieces hide above 625 - 30 = 595. At 600 each one must be hidden, while at 590 the
    // random draw alone decides, so those are only counted.
    for (int i = 0; i < 40; ++i) {
        space.push_back(piece(2000.0f, true));
        high.push_back(piece(600.0f, false));
        low.push_back(piece(590.0f, false));
    }
    Frames(1);
    int shownSpace = 0, shownLow = 0;
    for (int i = 0; i < 40; ++i) {
        const float y = space[static_cast<size_t>(i)]->transform().position().y;
        const bool shown = space[static_cast<size_t>(i)]->activeSelf();
        // Shown pieces are nudged by -3 to 2; hidden ones stay where they were pulled.
        EXPECT_GE(y, 469.0f - 3.0f);
        EXPECT_LE(y, 469.0f + 2.0f);
        if (!shown) {
            EXPECT_FLOAT_EQ(y, 469.0f);
        }
        shownSpace += shown;
        EXPECT_FALSE(high[static_cast<size_t>(i)]->activeSelf()) << "above 625 - 30, whatever the draw";
        shownLow += low[static_cast<size_t>(i)]->activeSelf();
    }
    // Showing 41 times in 101 means about 16 of the 40 space pieces, and 76 in 101 about 30 of the
    // low ground pieces. The checks therefore ask only for a mix and for the right order, not for
    // exact counts.
    EXPECT_GT(shownSpace, 0);
    EXPECT_LT(shownSpace, 40);
    EXPECT_GT(shownLow, shownSpace) << "ground pieces show more often (76 in 101 against 41)";
}

// Half the view is 10 x 0.5 = 5 wide, and the offset of 1 points inwards on both sides, giving -5
// + 1 = -4 and 5 - 1 = 4. The updates are called by hand with no frame in between, so nothing else
// changes the camera size.
TEST_F(StreaksAndDecorTest, EdgeObjectsHoldTheEdgeAndScaleWithTheCameraUntilTheClimbIsOver) {
    BootScene();
    eng::Camera* camera = Constant::GetMainCamera();
    camera->SetOrthographicSize(10.0f);
    camera->SetAspect(0.5f);
    auto edge = [&](bool left) {
        return Object("Edge", {0, 3, 0})->AddComponent<SnapToEdgeCamera>([&](SnapToEdgeCamera& s) {
            s.isLeft = left;
            s.LeftOffset = 1.0f;
        });
    };
    SnapToEdgeCamera* left = edge(true);
    SnapToEdgeCamera* right = edge(false);
    // Start must follow the camera setup: the size of 10 it finds is the base for the scale, so
    // 12.5 later gives 12.5 / 10 = 1.25.
    left->Start();
    right->Start();
    left->UpdateThis();
    right->UpdateThis();
    EXPECT_FLOAT_EQ(left->transform().position().x, -4.0f);
    EXPECT_FLOAT_EQ(right->transform().position().x, 4.0f);
    camera->SetOrthographicSize(12.5f);
    left->UpdateThis();
    EXPECT_NEAR(left->transform().localScale().x, 1.25f, 1e-5f);
    // With the climb over, a size of 15 would give 1.5 if the scale still followed the camera; it
    // has to stay at 1.25.
    Rocket().GameOver = true;
    camera->SetOrthographicSize(15.0f);
    left->UpdateThis();
    EXPECT_NEAR(left->transform().localScale().x, 1.25f, 1e-5f) << "after the climb the scale stays";
}

TEST_F(StreaksAndDecorTest, SmallPiecesTheMaskAndMaterialColours) {
    BootScene();
    eng::GameObject* half = Object("Half");
    half->transform().SetLocalScale({2, 4, 1});
    half->AddComponent<SetSize>();
    EXPECT_EQ(half->transform().localScale(), eng::Vec3(1, 2, 0.5f));

    eng::GameObject* holder = Object("Holder", {0, 1, 0});
    eng::GameObject* trail = eng::GameObject::Create("Trail", &holder->transform());
    trail->transform().SetLocalScale({0.5f, 0.2f, 1});
    eng::GameObject* mask = eng::GameObject::Create("Mask", &trail->transform());
    // Adding the component moves the mask from the trail up to the holder. It keeps the trail's
    // width of 0.5, but its height becomes 1.0 and not the trail's 0.2, and the trail's own scale
    // must not change.
    mask->AddComponent<TrailMaskController>();
    EXPECT_EQ(mask->transform().parent(), &holder->transform());
    EXPECT_FLOAT_EQ(mask->transform().lossyScale().x, 0.5f);
    EXPECT_FLOAT_EQ(mask->transform().lossyScale().y, 1.0f);
    EXPECT_EQ(trail->transform().localScale(), eng::Vec3(0.5f, 0.2f, 1));

    eng::GameObject* lit = Object("Lit");
    auto* renderer = lit->AddComponent<eng::SpriteRenderer>();
    lit->AddComponent<MaterialPropertyBlock>([](MaterialPropertyBlock& m) {
        m.Materials = {MaterialBlock{eng::Color::Hex(0x336699), 0.7f}};
    });
    Frames(1);
    // The engine's block needs its eng:: prefix here, because the plain name means the sky
    // component added above. Slot 0 is read back as it matches the first entry of Materials.
    eng::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block, 0);
    EXPECT_EQ(block.GetColor("_BaseColor"), eng::Color::Hex(0x336699));
    EXPECT_FLOAT_EQ(block.GetFloat("_Metallic"), 0.7f);
    // Without a renderer nothing happens.
    Object("Bare")->AddComponent<MaterialPropertyBlock>()->SetColor();
}

TEST_F(StreaksAndDecorTest, TheStateLineReportsTheSky) {
    BootScene();
    Frames(2);
    const auto state = nlohmann::json::parse(StateReport::Build());
    // This has to stop the test when the key is absent, since operator[] on a const json object
    // must not be given a missing key.
    ASSERT_TRUE(state.contains("sky"));
    const auto& sky = state["sky"];
    EXPECT_GE(sky["layers"].size(), 3u);
    EXPECT_GE(sky["clouds"].get<int>(), 1) << "a cloud group is in view on the pad";
    EXPECT_EQ(sky["stars"].get<int>(), 0);
    EXPECT_FALSE(sky["planet"]["shown"].get<bool>());
    // The planet already reports its start height in the first world, 681.25, while it is still
    // hidden.
    EXPECT_FLOAT_EQ(sky["planet"]["y"].get<float>(), 681.25f);
    EXPECT_FLOAT_EQ(sky["glow"].get<float>(), 0.0f);
    EXPECT_FALSE(sky["steam"]["shown"].get<bool>()) << "the steam shows from the launch on";
}

}  // namespace
}  // namespace sky::test
