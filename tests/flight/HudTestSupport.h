#pragma once
// A booted flight scene for the tests of the HUD, the pad and the skin: no automatic boost end,
// the first slow-down already seen.
#include "data/StoreKeys.h"
#include "engine/Find.h"
#include "engine/Store.h"
#include "flight/FlightTestSupport.h"
#include "flight/HeightIndicatorController.h"
#include "flight/RocketBarController.h"

namespace flight::test {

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

}  // namespace flight::test
