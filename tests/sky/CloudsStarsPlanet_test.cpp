// Clouds and stars around the space line, their jumps, and the next planet's placing and slide.
#include "data/SaveManager.h"
#include "engine/Find.h"
#include "engine/render/SpriteRenderer.h"
#include "flight/CameraManager.h"
#include "frame/Constant.h"
#include "progression/SkinPlanet.h"
#include "scene/art/ArtNames.h"
#include "sky/PlanetBackgroundController.h"
#include "sky/PlanetVisible.h"
#include "sky/SkyScript.h"
#include "sky/SkyTestSupport.h"
#include "sky/StarScript.h"

namespace sky::test {
namespace {

// Checks the scenery along the climb: where clouds and stars begin and end, how pieces jump as
// they leave the view, and how the next planet is placed and moves with the camera. Helpers build
// a small cloud group or write a world setting, while most tests boot the scene and then call the
// scripts' visibility and colour methods directly instead of flying there. Rocket flags such as
// falling and exploded decide which way a piece moves, or whether it moves at all. Tests that
// change the space line do so before booting.
class CloudsStarsPlanetTest : public SkyTest {
protected:
    // A cloud group at `at` with one cloud at each of the given heights above it, first alpha 0.8.
    SkyScript* Group(eng::Vec3 at, std::initializer_list<float> heights, bool toAlpha = true) {
        eng::GameObject* group = Object("Group", at);
        // The group's own sprite starts opaque, which lets a test prove that thinning touches the
        // child clouds only.
        group->AddComponent<eng::SpriteRenderer>([](eng::SpriteRenderer& r) { r.SetSprite(art::kSoftGlow); });
        for (float h : heights) {
            eng::GameObject* cloud = eng::GameObject::Create("Cloud", &group->transform());
            // Heights are local to the group; with the group at y 0 they equal the world heights
            // the thinning works with.
            cloud->transform().SetLocalPosition({0, h, 0});
            cloud->AddComponent<eng::SpriteRenderer>([](eng::SpriteRenderer& r) {
                r.SetSprite(art::kCloud1);
                r.SetColor(eng::Color::White().WithAlpha(0.8f));
            });
        }
        auto* sky = group->AddComponent<SkyScript>([&](SkyScript& s) { s.ToAlpha = toAlpha; });
        // Gives the new component a frame to start before a test calls its methods.
        Frames(1);
        return sky;
    }
    // The index follows the order of the heights passed to Group, since the clouds are created as
    // children in that order.
    static float CloudAlpha(SkyScript* group, size_t i) {
        return group->gameObject()
            ->transform()
            .GetChild(i)
            ->gameObject()
            ->GetComponent<eng::SpriteRenderer>()
            ->color()
            .a;
    }
    // The setting is stored as four times the world height: 625 units are written as 2500. The
    // text is a temporary that lives only until the Settings call returns.
    void SpaceLine(int worldUnits) {
        Settings(("{\"customiseSettings\": {\"worldSettings\": {\"HeightSpaceLinePlanet_1\": " +
                  std::to_string(worldUnits * 4) + "}}}")
                     .c_str());
    }
};

TEST_F(CloudsStarsPlanetTest, BoundsFollowTheSpaceLineScaledDownInLowWorlds) {
    struct Case {
        int space, cloudsGone, starsMin, starsMax;
    };
    // At 2500 and 4000 the offsets from the space line are equal: clouds end 60 below it, stars
    // run from 90 below to 20 above. Lower worlds shrink them: 1250 gives 29, 44 and 9, and 625
    // gives 14, 21 and 4.
    for (const Case& c : {Case{625, 611, 604, 629}, Case{1250, 1221, 1206, 1259},
                          Case{2500, 2440, 2410, 2520}, Case{4000, 3940, 3910, 4020}}) {
        SpaceLine(c.space);
        EXPECT_EQ(CameraManager::GetHeightSpace(), c.space);
        EXPECT_FLOAT_EQ(SkyScript::MaxHeight(), static_cast<float>(c.cloudsGone)) << c.space;
        EXPECT_EQ(StarScript::MinHeight(), c.starsMin) << c.space;
        EXPECT_EQ(StarScript::MaxHeight(), c.starsMax) << c.space;
    }
}

TEST_F(CloudsStarsPlanetTest, CloudsBelowTheStartKeepTheirColourAndThinAboveIt) {
    BootScene();
    // Space line 625: clouds thin from 200 to 611; t = 0.5 at 405.5.
    SkyScript* group = Group({0, 0, 0}, {199.0f, 405.5f, 611.0f});
    // For the middle cloud t is (405.5 - 200) / (611 - 200) = 205.5 / 411 = 0.5. Its alpha there
    // is 0.6, which is not half of the 0.8 it started with.
    group->ChangeColor();
    EXPECT_FLOAT_EQ(CloudAlpha(group, 0), 0.8f) << "below 200: never changed";
    EXPECT_NEAR(CloudAlpha(group, 1), 0.6f, 1e-4f);
    EXPECT_FLOAT_EQ(CloudAlpha(group, 2), 0.0f);
    EXPECT_FLOAT_EQ(group->GetComponent<eng::SpriteRenderer>()->color().a, 1.0f) << "the group's own sprite";
}

TEST_F(CloudsStarsPlanetTest, ASpaceLineUnderTheThinningStartLeavesNoCloudAboveIt) {
    // Puts the end of the thinning range below its start at 200. A cloud under 200 still keeps its
    // colour and one above it has to be fully gone.
    SpaceLine(150);
    BootScene();
    SkyScript* group = Group({0, 0, 0}, {150.0f, 250.0f});
    group->ChangeColor();
    EXPECT_FLOAT_EQ(CloudAlpha(group, 0), 0.8f);
    EXPECT_FLOAT_EQ(CloudAlpha(group, 1), 0.0f);
}

TEST_F(CloudsStarsPlanetTest, PiecesJumpAheadWhenTheyLeaveTheScreenAndComeBackAtTheEndOfTheClimb) {
    BootScene();
    SkyScript* group = Group({0, 30, 0}, {0.0f});
    // A piece jumps when it leaves the view, so it is first shown and then hidden: 30 + 60 = 90.
    group->OnBecameVisible();
    group->OnBecameInvisible();
    const eng::Vec3 up = group->transform().localPosition();
    EXPECT_FLOAT_EQ(up.y, 90.0f);
    EXPECT_GE(up.x, -4.0f);
    EXPECT_LE(up.x, 4.0f);
    // Casting to int and back leaves the value unchanged only if it is a whole number.
    EXPECT_EQ(up.x, static_cast<float>(static_cast<int>(up.x))) << "a whole step from -4 to 4";

    Rocket().isFaling = true;
    group->OnBecameInvisible();
    EXPECT_FLOAT_EQ(group->transform().localPosition().y, 30.0f) << "descending: 60 down";
    Rocket().isFaling = false;

    // Off screen at the end of the climb: back to its place before the last jump.
    group->ChangeCollider();
    EXPECT_FLOAT_EQ(group->transform().localPosition().y, 90.0f);

    // The camera's follow switch off: no jump.
    Constant::GetCameraManager()->Enable = false;
    group->OnBecameInvisible();
    EXPECT_FLOAT_EQ(group->transform().localPosition().y, 90.0f);
}

TEST_F(CloudsStarsPlanetTest, AfterTheOverheatExplosionNothingMovesBackAndOnScreenPiecesStay) {
    BootScene();
    SkyScript* gone = Group({0, 30, 0}, {0.0f});
    SkyScript* seen = Group({0, 40, 0}, {0.0f});
    StarScript* star = Object("Star", {0, 50, 0})->AddComponent<StarScript>();
    Frames(1);
    // Both groups jump 60: the first from 30 to 90, the second from 40 to 100.
    for (SkyScript* g : {gone, seen}) {
        g->OnBecameVisible();
        g->OnBecameInvisible();
    }
    seen->OnBecameVisible();
    star->OnBecameInvisible();
    EXPECT_FLOAT_EQ(star->transform().localPosition().y, 90.0f) << "stars jump 40";
    // Checked before the explosion flag is set, because that flag also keeps pieces in place and
    // would hide whether being on screen was the reason.
    seen->ChangeCollider();
    EXPECT_FLOAT_EQ(seen->transform().localPosition().y, 100.0f) << "on screen: stays";
    Rocket().Boom = true;
    // Without the explosion this call would undo the jump and put the group back at 30.
    gone->ChangeCollider();
    star->ChangeCollider();
    EXPECT_FLOAT_EQ(gone->transform().localPosition().y, 90.0f);
    EXPECT_FLOAT_EQ(star->transform().localPosition().y, 90.0f);
}

TEST_F(CloudsStarsPlanetTest, StarsShowTheBrightnessForTheRocketNotForTheirOwnHeight) {
    BootScene();
    // The star stands at 700, above the star range that ends at 629, so a brightness taken from
    // its own height would not match the values below.
    auto* star = Object("Star", {0, 700, 0})->AddComponent<eng::SpriteRenderer>([](eng::SpriteRenderer& r) {
        r.SetSprite(art::kStar);
    });
    StarScript* script =
        star->gameObject()->AddComponent<StarScript>([&](StarScript& s) { s.Sprite = star; });
    Frames(2);
    EXPECT_LE(star->color().a, 0.0f) << "the rocket on the pad is far below 604";
    // Moves the point the rocket's height is read from to the upper end of the range, where the
    // star's alpha is 0.5 rather than 1.
    Rocket().Skin->HeightTracker->transform().SetPosition({0, 629, 0});
    script->ChangeColor();
    EXPECT_FLOAT_EQ(star->color().a, 0.5f);
}

TEST_F(CloudsStarsPlanetTest, ThePlanetIsPlacedAboveTheSpaceLineAndSlidesFromItsEntry) {
    BootScene();
    auto* planet = eng::FindObjectOfType<PlanetBackgroundController>();
    ASSERT_TRUE(planet);
    EXPECT_FLOAT_EQ(planet->_deltaSpace, 56.25f);
    // The resting height is the space line plus the gap: 625 + 56.25 = 681.25.
    EXPECT_FLOAT_EQ(planet->_startPos, 681.25f);
    EXPECT_FLOAT_EQ(planet->transform().position().y, 681.25f);

    eng::Transform& camera = Constant::GetMainCamera()->transform();
    const eng::Vec3 c = camera.position();
    camera.SetPosition({c.x, 650, c.z});
    // The slide is measured from the camera's place at this call, so the camera is moved to 650
    // first.
    planet->OnVisible();
    EXPECT_NEAR(planet->transform().position().y, 672.11f, 0.005f);
    planet->LateUpdate();
    EXPECT_NEAR(planet->transform().position().y, 672.11f, 0.005f) << "the camera stood still";
    camera.SetPosition({c.x, 1250, c.z});
    planet->LateUpdate();
    // The camera rose 600 but the planet only about 548. It goes from roughly 22 above the camera
    // to 29.625 below it, so it sinks through the view.
    EXPECT_NEAR(planet->transform().position().y, 1220.375f, 1e-3f);
}

TEST_F(CloudsStarsPlanetTest, ThePictureShowsTheWorldsPlanetAndClearsItsPlaceholderInView) {
    BootScene();
    auto* picture = eng::FindObjectOfType<PlanetVisible>();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->ImagePlanet->sprite()->name(), picture->Planets[0]);
    EXPECT_TRUE(picture->ImageWhite->enabled());
    picture->OnBecameVisible();
    EXPECT_FALSE(picture->ImageWhite->enabled());
    // Coming into view does two things: it removes the white placeholder and switches on the
    // controller that slides the planet.
    EXPECT_TRUE(picture->Controller->_enable);
}

TEST_F(CloudsStarsPlanetTest, WithNoNextPlanetThePlanetHides) {
    BootScene();
    auto* planet = eng::FindObjectOfType<PlanetBackgroundController>();
    ASSERT_TRUE(planet);
    SkinPlanet::CurrentOpen = 7;
    // The open planet was changed behind the controller's back, so SetData is called again to make
    // it look.
    planet->SetData();
    EXPECT_FALSE(planet->gameObject()->activeSelf()) << "the last world has no next planet";
}

TEST_F(CloudsStarsPlanetTest, AWorldStageBeyondThePicturesHidesBoth) {
    BootScene();
    auto* picture = eng::FindObjectOfType<PlanetVisible>();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->Planets.size(), 8u);
    // Eight pictures have the indices 0 to 7, so stage 8 is the first one past the end.
    SaveManager::SetCurrentWipe(8);
    // Start is run by hand so that the picture reads the new stage.
    picture->Start();
    EXPECT_FALSE(picture->ImagePlanet->gameObject()->activeSelf());
    EXPECT_FALSE(picture->ImageWhite->gameObject()->activeSelf());
}

}  // namespace
}  // namespace sky::test
