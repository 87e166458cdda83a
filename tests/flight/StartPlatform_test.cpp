// The launch pad.
#include "flight/StartPlatform.h"

#include <gtest/gtest.h>

#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "flight/HeightIndicatorController.h"
#include "flight/HudTestSupport.h"

namespace flight::test {
namespace {

using StartPlatformTest = HudTest;

TEST_F(StartPlatformTest, ThePadSlidesAsideAtLaunch) {
    Boot();
    Frames(1);
    eng::Transform& pad = StartPlatform::Single->transform();
    // The start position is remembered, so the test checks the distance moved and not where the
    // scene puts the pad.
    const float x = pad.localPosition().x;
    Press();
    // The first frame starts the slide; the next 42, at 60 a second, are the 0.7 s it is checked
    // after.
    Frames(1);
    Frames(42);
    EXPECT_FLOAT_EQ(pad.localPosition().x, x - 0.75f) << "0.7 s later";
}

}  // namespace
}  // namespace flight::test
