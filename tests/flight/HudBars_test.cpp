// The HUD bars, the height indicator, the launch pad and the skin's flames.
#include <gtest/gtest.h>

#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "flight/FlightTestSupport.h"
#include "flight/HeightIndicatorController.h"
#include "flight/StartPlatform.h"

namespace flight::test {
namespace {

// Boots the flight scene and checks the parts drawn around the rocket: fuel line, bar fade-out,
// height indicator, launch pad and flames. The fixture adds two stored flags to the common set-up,
// after it, because that set-up writes the first-run defaults. Bars and Indicator look up live
// scene objects, so a test has to call Boot before using them. The tests then set bar values or
// press, run a few frames and read back what the scene shows.
class HudTest : public FlightTest {
protected:
    void SetUp() override {
        FlightTest::SetUp();
        eng::Store::SetInt(StoreKeys::AutoEndBoostEnable, 0);
        eng::Store::SetInt(StoreKeys::FirstSlow, 1);
    }
    static RocketBarController& Bars() { return *RocketBarController::InitSingle; }
    static HeightIndicatorController& Indicator() {
        return *eng::FindObjectByName("HeightIndicator")->GetComponent<HeightIndicatorController>();
    }
};

TEST_F(HudTest, TheFuelLineIsColouredByTheTankUsed) {
    Boot();
    Frames(1);
    EXPECT_EQ(Temperature(), 0.0f);
    // The gradient is read by the share of fuel used, so 100 maps to its position 0 and 0 to its
    // position 1.
    Bars().BarFuel->SetValue(100.0f);
    Frames(1);
    EXPECT_EQ(Bars().FuelLine->color(), Bars().FuelLineColor.Evaluate(0.0f))
        << "a full tank: the start colour";
    Bars().BarFuel->SetValue(0.0f);
    Frames(1);
    EXPECT_EQ(Bars().FuelLine->color(), Bars().FuelLineColor.Evaluate(1.0f))
        << "an empty tank: the end colour";

    // With the remote switch off the line keeps its colour from the launch on.
    TearDown();
    // A second engine within the same test; references taken before this point no longer hold.
    SetUp();
    Boot();
    Settings(R"({"gameAssetsSettings": {"gasExplosionMeters": false}})");
    Frames(1);
    EXPECT_TRUE(Bars().RedFuelEnable) << "the scene's value until the launch";
    Press();
    Frames(1);
    EXPECT_FALSE(Bars().RedFuelEnable);
    // A marker colour set by hand: if the bar still painted the line, the new fuel value would
    // replace it within the two frames.
    Bars().FuelLine->SetColor(eng::Color::Hex(0x123456));
    Bars().BarFuel->SetValue(10.0f);
    Frames(2);
    EXPECT_EQ(Bars().FuelLine->color(), eng::Color::Hex(0x123456));
}

TEST_F(HudTest, TheOverheatExplosionFadesTheBarsOut) {
    // With a bigger tank the held press ends in overheating instead of an empty tank.
    SaveManager::SetFuelUpdate(4);
    Boot();
    Frames(1);
    Press();
    ASSERT_GE(FramesUntil([] { return Rocket().Boom; }, 600), 0);
    Frames(10);
    EXPECT_FLOAT_EQ(Bars().ToAlpha->alpha(), 0.0f);
}

TEST_F(HudTest, TheHeightIndicatorPlaysWithTheSquareOfTheThrottleFromLaunch) {
    Boot();
    Frames(1);
    HeightIndicatorController& h = Indicator();
    EXPECT_FLOAT_EQ(h._max, 1.1f + 0.3f * (1.0f / 50.0f)) << "flight level 1";
    EXPECT_EQ(h.MainAnimator->speed(), 0.0f);
    Rocket().Accelerator->SetValue(1.0f);
    Frames(3);
    EXPECT_EQ(h.MainAnimator->speed(), 0.0f) << "it stands still before the launch";

    Press();
    Frames(1);
    const std::string menuIcon = h.Icon->sprite();
    EXPECT_NE(menuIcon, h.SpritesIcon);
    Frames(8);
    EXPECT_EQ(h.Icon->sprite(), menuIcon);
    Frames(2);
    // Here the icon must be exactly SpritesIcon eleven frames after the press, not just one of a
    // set.
    EXPECT_EQ(h.Icon->sprite(), h.SpritesIcon) << "swapped halfway through the fade";
    Frames(10);
    EXPECT_FLOAT_EQ(h.Icon->color().a, 1.0f);

    for (float throttle : {1.0f, 0.5f, 0.0f}) {
        Rocket().Accelerator->SetValue(throttle);
        eng::tween::Kill(AcelleratorManager::kAccelSpeed);
        Frames(1);
        const float t = h._max * throttle;
        EXPECT_FLOAT_EQ(h.MainAnimator->speed(), h._max * (t * t)) << throttle;
    }
    EXPECT_NEAR(h._max * h._max * h._max, 1.353f, 0.001f);
    Rocket().Boom = true;
    Rocket().Accelerator->SetValue(1.0f);
    Frames(1);
    EXPECT_EQ(h.MainAnimator->speed(), 0.0f) << "after the explosion it stops for good";
}

TEST_F(HudTest, ThePadSlidesAsideAtLaunch) {
    Boot();
    Frames(1);
    eng::Transform& pad = StartPlatform::Single->transform();
    // Taken before the press, since the slide is relative: 42 frames at 1/60 s are the 0.7 s.
    const float x = pad.localPosition().x;
    Press();
    Frames(1);
    Frames(42);
    EXPECT_FLOAT_EQ(pad.localPosition().x, x - 0.75f) << "0.7 s later";
}

TEST_F(HudTest, FlamesPointStraightDownWhateverTheTilt) {
    Boot();
    Frames(1);
    SkinBox& skin = *Rocket().Skin;
    skin.transform().SetLocalEulerAngles({0, 0, 30});
    Frames(1);
    // The parent is tilted by 30 degrees, so the world angle stays 0 only if the frame turned the
    // flame back.
    EXPECT_FLOAT_EQ(skin.FireRocket[0]->transform().eulerAngles().z, 0.0f);
}

}  // namespace
}  // namespace flight::test
