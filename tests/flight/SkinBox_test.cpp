// The HUD bars, the height indicator, the launch pad and the skin's flames.
#include "flight/SkinBox.h"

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

class SkinBoxTest : public FlightTest {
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

TEST_F(SkinBoxTest, FlamesPointStraightDownWhateverTheTilt) {
    Boot();
    Frames(1);
    SkinBox& skin = *Rocket().Skin;
    skin.transform().SetLocalEulerAngles({0, 0, 30});
    Frames(1);
    EXPECT_FLOAT_EQ(skin.FireRocket[0]->transform().eulerAngles().z, 0.0f);
}

}  // namespace
}  // namespace flight::test
