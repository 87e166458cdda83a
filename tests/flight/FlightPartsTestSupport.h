#pragma once
// Flights through the real "MainScene" for the rest of the flight: coins and steering, separation,
// the extra-fuel pickup and the final-explosion offer. Videos wait for the test's answer, the kit
// is polled (connectivity), and fingers go down anywhere on the screen.
#include <gtest/gtest.h>

#include "data/StoreKeys.h"
#include "engine/Input.h"
#include "engine/Store.h"
#include "flight/CoinController.h"
#include "flight/SeparationParts.h"
#include "flight/SkinBox.h"
#include "frame/UpdateManager.h"
#include "progression/ProgressionTestSupport.h"

namespace flight::test {

class FlightPartsTest : public progression::test::GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        SeparationParts::SeparationPartsCache.clear();
    }

    static void StoreAutoFinalExplosion(bool on) {
        eng::Store::SetInt(StoreKeys::AutoEndBoostEnable, on ? 1 : 0);
    }

    // The scene's first frame, then the press area held from the next one.
    void Launch() {
        Boot();
        Press();
    }
    void Press() {
        ASSERT_TRUE(game::test::Touch("PressArea", eng::TouchEvent::Down));
        Frames(1);
    }
    void Release() {
        game::test::Touch("PressArea", eng::TouchEvent::Up);
        Frames(1);
    }
    // A tank of `size`, full to its cap; set on the pad so the launch reads it.
    static void Tank(float size) {
        Rocket().TotalFuel = size;
        Rocket().SetCurrentFuel(size);
    }
    // Held for `frames`, released, then frames until the collect phase opens.
    void FlyToCollect(int frames) {
        Launch();
        Frames(frames);
        Release();
        ASSERT_GE(FramesUntil([] { return Rocket().CollectFalling; }, 60 * 30), 0)
            << "the collect phase opened";
    }

    static void Finger(eng::TouchEvent event, eng::Vec2 at) { eng::Input::QueueTouch(0, event, at); }
    // A second finger taps the named element while the first may hold the press area.
    void SecondFingerTap(const std::string& name) {
        eng::Vec2 p;
        ASSERT_TRUE(eng::ui::UiLocator::FindScreenCenter(name, &p)) << name;
        eng::Input::QueueTouch(1, eng::TouchEvent::Down, p);
        Frames(1);
        eng::Input::QueueTouch(1, eng::TouchEvent::Up, p);
        Frames(1);
    }
    // Frames with the fuel held at `fuel` before each one (the burn of a frame is at most one tick's).
    void FramesAtFuel(float fuel, int frames) {
        for (int i = 0; i < frames; ++i) {
            Rocket().SetCurrentFuel(fuel);
            Frames(1);
        }
    }
    static SkinBox& Skin() { return *Rocket().Skin; }
    static eng::GameObject& MoveBox() { return *Skin().MoveBox; }
    static CoinController& Coins() { return *CoinController::Single(); }
};

}  // namespace flight::test
