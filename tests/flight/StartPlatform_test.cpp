// The HUD bars, the height indicator, the launch pad and the skin's flames.
#include "flight/StartPlatform.h"

#include <gtest/gtest.h>

#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/effects/Animator.h"
#include "flight/FlightTestSupport.h"
#include "flight/HeightIndicatorController.h"

namespace flight::test {
namespace {

class StartPlatformTest : public FlightTest {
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

TEST_F(StartPlatformTest, ThePadSlidesAsideAtLaunch) {
    Boot();
    Frames(1);
    eng::Transform& pad = StartPlatform::Single->transform();
    const float x = pad.localPosition().x;
    Press();
    Frames(1);
    Frames(42);
    EXPECT_FLOAT_EQ(pad.localPosition().x, x - 0.75f) << "0.7 s later";
}

}  // namespace
}  // namespace flight::test
