// The HUD bars: the fuel line and the fade-out at the overheat explosion.
#include "flight/RocketBarController.h"

#include <gtest/gtest.h>

#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "flight/HeightIndicatorController.h"
#include "flight/HudTestSupport.h"
#include "flight/StartPlatform.h"

namespace flight::test {
namespace {

using RocketBarControllerTest = HudTest;

// The gradient runs over the used share of the tank, the reverse of the bar's value: 100 on the
// bar reads it at 0, and 0 on the bar reads it at 1.
TEST_F(RocketBarControllerTest, TheFuelLineIsColouredByTheTankUsed) {
    Boot();
    Frames(1);
    EXPECT_EQ(Temperature(), 0.0f);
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
    SetUp();
    Boot();
    // The settings come after Boot, and the bars take the switch over only at the launch, hence
    // the check before Press and the one after it.
    Settings(R"({"gameAssetsSettings": {"gasExplosionMeters": false}})");
    Frames(1);
    EXPECT_TRUE(Bars().RedFuelEnable) << "the scene's value until the launch";
    Press();
    Frames(1);
    EXPECT_FALSE(Bars().RedFuelEnable);
    // A colour set by hand shows whether the bars still write to the line: with the switch on, the
    // value of 10 would recolour it within these two frames.
    Bars().FuelLine->SetColor(eng::Color::Hex(0x123456));
    Bars().BarFuel->SetValue(10.0f);
    Frames(2);
    EXPECT_EQ(Bars().FuelLine->color(), eng::Color::Hex(0x123456));
}

TEST_F(RocketBarControllerTest, TheOverheatExplosionFadesTheBarsOut) {
    SaveManager::SetFuelUpdate(4);
    Boot();
    Frames(1);
    Press();
    // FramesUntil gives a negative number if the explosion has not come within 600 frames, or 10
    // s. The fade then gets 10 frames to reach zero.
    ASSERT_GE(FramesUntil([] { return Rocket().Boom; }, 600), 0);
    Frames(10);
    EXPECT_FLOAT_EQ(Bars().ToAlpha->alpha(), 0.0f);
}

}  // namespace
}  // namespace flight::test
