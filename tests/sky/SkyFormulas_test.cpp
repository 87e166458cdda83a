// The effects' formulas at the values and boundaries the game's tuning relies on, and the resting
// state of every effect whose remote threshold leaves its range empty.
#include <gtest/gtest.h>

#include "sky/DomeController.h"
#include "sky/FireTempAlpha.h"
#include "sky/OutlineController.h"
#include "sky/ParticleTrailController.h"
#include "sky/PlanetBackgroundController.h"
#include "sky/SkyScript.h"
#include "sky/StarScript.h"
#include "sky/SteamController.h"

namespace {

TEST(SkyFormulas, CloudsThinByHeightShareAndVanishNearTheEnd) {
    struct Case {
        float t, n, first, alpha;
    };
    const Case cases[] = {
        {0.5f, 1.1f, 0.8f, 0.6f},      // min(0.6, 0.8)
        {0.2f, 1.1f, 0.8f, 0.8f},      // keeps its first alpha
        {0.97f, 1.1f, 0.8f, 0.13f},    // thins linearly towards 0.12
        {0.98f, 1.1f, 0.8f, 0.0f},     // gone from 0.98
        {1.4f, 1.1f, 0.8f, 0.0f},      // and above
        {0.4f, 1.2f, 0.8f, 0.8f},      // the later fade keeps 0.8 up to 0.4
        {0.979f, 1.2f, 0.8f, 0.221f},  // and still shows just below 0.98
        {-0.5f, 1.1f, 0.8f, 0.8f},
    };
    for (const Case& c : cases) EXPECT_NEAR(SkyScript::FadeAlpha(c.t, c.n, c.first), c.alpha, 1e-5f) << c.t;
}

TEST(SkyFormulas, StarsBrightenWithTheRocketAcrossTheirBounds) {
    // A space line of 2500: bounds 2410 and 2520.
    EXPECT_NEAR(StarScript::AlphaAt(2500.0f, 2410, 2520), 0.5f * 90.0f / 110.0f, 1e-5f);
    EXPECT_FLOAT_EQ(StarScript::AlphaAt(2520.0f, 2410, 2520), 0.5f);
    EXPECT_FLOAT_EQ(StarScript::AlphaAt(9000.0f, 2410, 2520), 0.5f);
    EXPECT_LT(StarScript::AlphaAt(0.0f, 2410, 2520), 0.0f) << "drawn fully transparent below";
    EXPECT_FLOAT_EQ(StarScript::AlphaAt(100.0f, 50, 50), 0.0f)
        << "bounds that meet: dark, not a division by 0";
}

TEST(SkyFormulas, ThePlanetSlidesFromItsEntryOffsetToBelowTheCameraAtTheOpeningHeight) {
    // First world: start 681.25, opening height 1250; entering view with the camera at 650.
    const float d = 681.25f - 650.0f - 10.0f;
    EXPECT_FLOAT_EQ(d, 21.25f);
    EXPECT_NEAR(PlanetBackgroundController::SlideY(650.0f, d, 681.25f, 1250.0f), 672.11f, 0.005f);
    EXPECT_NEAR(PlanetBackgroundController::SlideY(1250.0f, d, 681.25f, 1250.0f), 1220.375f, 1e-3f);
    // Above the opening height it keeps sinking relative to the camera at the same rate.
    const float at1250 = PlanetBackgroundController::SlideY(1250.0f, d, 681.25f, 1250.0f) - 1250.0f;
    const float at1300 = PlanetBackgroundController::SlideY(1300.0f, d, 681.25f, 1250.0f) - 1300.0f;
    EXPECT_LT(at1300, at1250);
    // A share of 1 puts the start on the opening height: no slide, no division by zero.
    EXPECT_FLOAT_EQ(PlanetBackgroundController::SlideY(700.0f, 0.0f, 1250.0f, 1250.0f), 700.0f);
}

TEST(SkyFormulas, TheTrailNarrowsBelowItsThresholdAndItsFireTopsOutAtItsAlpha) {
    EXPECT_FLOAT_EQ(ParticleTrailController::WidthFor(0.05f, 2.0f, 0.3f, 55.0f), 0.0f);
    EXPECT_NEAR(ParticleTrailController::WidthFor(0.15f, 2.0f, 0.3f, 55.0f), 0.725f * 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ParticleTrailController::WidthFor(0.3f, 2.0f, 0.3f, 55.0f), 2.0f);
    EXPECT_FLOAT_EQ(ParticleTrailController::WidthFor(0.9f, 2.0f, 0.3f, 55.0f), 2.0f);
    EXPECT_NEAR(ParticleTrailController::FireAlpha(0.52f, 0.5f, 0.4f), 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(ParticleTrailController::FireAlpha(0.54f, 0.5f, 0.4f), 0.4f);
    EXPECT_FLOAT_EQ(ParticleTrailController::FireAlpha(0.9f, 0.5f, 0.4f), 0.4f);
}

TEST(SkyFormulas, HeatEffectsFollowTheirThresholds) {
    // Domes with the default air threshold 0: the fade is 1 - A.
    EXPECT_FLOAT_EQ(DomeController::SpriteFade(0.3f, 0.0f), 0.7f);
    EXPECT_NEAR(DomeController::FireShare(0.8f, 0.6f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(DomeController::FireShare(1.0f, 0.6f), 1.0f);
    // Red glow with its threshold 0.4: T = 0.7 aims at 0.5.
    EXPECT_NEAR(FireTempAlpha::TargetAlpha(0.7f, 0.4f), 0.5f, 1e-5f);
    // Outline with the default 0.55: 0.5 at 0.7, its top 0.65 from 0.85.
    EXPECT_NEAR(OutlineController::Intensity(0.7f, 0.55f, 0.65f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(OutlineController::Intensity(0.85f, 0.55f, 0.65f), 0.65f);
    EXPECT_FLOAT_EQ(OutlineController::Intensity(1.0f, 0.55f, 0.65f), 0.65f);
    // Steam with the first world's threshold 0.405: about -1.03 at T = 0, full from 0.8.
    EXPECT_NEAR(SteamController::SteamShare(0.0f, 0.405f), -1.0253f, 1e-3f);
    EXPECT_FLOAT_EQ(SteamController::SteamShare(0.8f, 0.405f), 1.0f);
    EXPECT_FLOAT_EQ(SteamController::SteamShare(1.0f, 0.405f), 1.0f);
    EXPECT_NEAR(SteamController::VolumeTarget(0.8f, 0.4f), 0.4f / 1.25f, 1e-5f);
}

TEST(SkyFormulas, ThresholdsThatLeaveNoRangeGiveTheRestingStateInsteadOfADivisionByZero) {
    // Each divisor at zero and below.
    for (float over : {0.0f, 0.05f}) {
        EXPECT_FLOAT_EQ(ParticleTrailController::FireAlpha(0.9f, 0.6f + over, 0.4f), 0.0f);
        EXPECT_FLOAT_EQ(DomeController::SpriteFade(0.5f, 1.0f + over), 1.0f) << "the dome stays hidden";
        EXPECT_FLOAT_EQ(DomeController::FireShare(1.0f, 1.0f + over), 0.0f);
        EXPECT_FLOAT_EQ(FireTempAlpha::TargetAlpha(1.0f, 1.0f + over), 0.0f);
        EXPECT_FLOAT_EQ(OutlineController::Intensity(1.0f, 0.85f + over, 0.65f), 0.0f);
        EXPECT_FLOAT_EQ(SteamController::VolumeTarget(1.0f, 1.65f + over), 0.0f);
    }
}

}  // namespace
