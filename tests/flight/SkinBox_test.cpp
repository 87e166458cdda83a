// The skin's flames.
#include "flight/SkinBox.h"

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

using SkinBoxTest = HudTest;

// The flame's world angle must be 0 although its skin is turned by 30 degrees, so the flame has to
// cancel the tilt of its parent.
TEST_F(SkinBoxTest, FlamesPointStraightDownWhateverTheTilt) {
    Boot();
    Frames(1);
    SkinBox& skin = *Rocket().Skin;
    skin.transform().SetLocalEulerAngles({0, 0, 30});
    // One frame lets the flames be turned back after the tilt.
    Frames(1);
    EXPECT_FLOAT_EQ(skin.FireRocket[0]->transform().eulerAngles().z, 0.0f);
}

}  // namespace
}  // namespace flight::test
