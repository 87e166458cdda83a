// The height indicator.
#include "flight/HeightIndicatorController.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "flight/HudTestSupport.h"
#include "flight/StartPlatform.h"
#include "scene/art/HudSprites.h"

namespace flight::test {
namespace {

using HeightIndicatorControllerTest = HudTest;

// One flight drives the indicator from the menu through launch to the explosion, with the finger
// held down throughout. _max is 1.1 + 0.3 / 50 = 1.106 here, and the expected animator speed is
// _max times the square of _max times throttle, so half throttle gives about 0.338.
TEST_F(HeightIndicatorControllerTest, TheHeightIndicatorPlaysWithTheSquareOfTheThrottleFromLaunch) {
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
    // The swap must fall after the ninth and no later than the eleventh frame from the press,
    // about 0.15 to 0.18 s.
    Frames(8);
    EXPECT_EQ(h.Icon->sprite(), menuIcon);
    Frames(2);
    EXPECT_TRUE(art::IsFlagWaveFrame(h.Icon->sprite().c_str())) << "swapped halfway through the fade";
    EXPECT_EQ(h.SpritesIcon, art::kFlagWave[0]);
    Frames(10);
    EXPECT_FLOAT_EQ(h.Icon->color().a, 1.0f);
    // The flag's cloth waves: its frames follow one another while the engine pushes.
    std::set<std::string> shown;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        shown.insert(h.Icon->sprite());
    }
    EXPECT_GE(shown.size(), 4u);
    for (const std::string& frame : shown) EXPECT_TRUE(art::IsFlagWaveFrame(frame.c_str())) << frame;

    for (float throttle : {1.0f, 0.5f, 0.0f}) {
        Rocket().Accelerator->SetValue(throttle);
        // The press is still easing the throttle; without the kill that tween could overwrite the
        // value before the indicator reads it.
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
    // Read after the frame that handled the explosion, so a later change would mean the flag still
    // waves.
    const std::string still = h.Icon->sprite();
    Frames(30);
    EXPECT_EQ(h.Icon->sprite(), still) << "the flag hangs still";
}

}  // namespace
}  // namespace flight::test
