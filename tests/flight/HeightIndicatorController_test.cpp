// The height indicator.
#include "flight/HeightIndicatorController.h"

#include <gtest/gtest.h>

#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "flight/HudTestSupport.h"
#include "flight/StartPlatform.h"

namespace flight::test {
namespace {

using HeightIndicatorControllerTest = HudTest;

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
    Frames(8);
    EXPECT_EQ(h.Icon->sprite(), menuIcon);
    Frames(2);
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

}  // namespace
}  // namespace flight::test
