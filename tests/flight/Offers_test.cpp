// The two in-flight video offers: the final-explosion button that rides the rocket and the
// extra-fuel pickup that drops in from the top right, through the real scene and the video door.
#include "engine/Find.h"
#include "engine/Time.h"
#include "flight/FinalExplosionButton.h"
#include "flight/FinalExplosionController.h"
#include "flight/FlightPartsTestSupport.h"
#include "flight/RVFuel.h"
#include "flight/RVFuelController.h"
#include "services/AdRewardController.h"

namespace flight::test {
namespace {

// Fixture for both offers. Its accessors look the objects up again on each call, so a test may
// rebuild the scene with TearDown and SetUp and go on using them without holding a stale pointer.
class OfferTest : public FlightPartsTest {
protected:
    // On the pad with a tank of 20 and the automatic final explosion switched off, then launched.
    void LaunchWithTank20(bool autoFinalExplosion = false) {
        // The setting is stored before Boot so that the scene finds it when it starts, and the
        // tank is set before Press so that the climb begins with a known 20 units, on which the
        // thresholds below are based.
        StoreAutoFinalExplosion(autoFinalExplosion);
        Boot();
        Tank(20.0f);
        Press();
    }
    static FinalExplosionButton& Offer() { return *FinalExplosionButton::Single(); }
    // Null whenever no pickup is in the scene, both before it drops in and after it has gone back
    // to the pool, so the tests use it as the sign of its presence.
    static RVFuel* Pickup() { return eng::FindObjectOfType<RVFuel>(); }
    static float ThrottleNow() { return Rocket().Accelerator->value(); }
    // Counts the videos asked for under one placement since the fixture was set up. The list is
    // not emptied between presses, so a second press of the same offer gives 2.
    int Videos(const std::string& placement) const {
        int n = 0;
        for (const auto& p : screens_.placements) n += p == placement;
        return n;
    }
};

// ---- the final-explosion offer ----------------------------------------------------------------

TEST_F(OfferTest, TheOfferShowsAtTheFirstPollWithFifteenPercentOfTheTankOrLess) {
    LaunchWithTank20();
    // The limit is 15% of 20, which is 3.0 units. Half a second of polls above it must leave the
    // offer hidden.
    FramesAtFuel(3.6f, 30);  // never below 3.1 at a poll
    EXPECT_FALSE(Offer().Offered());
    // Exactly 3.0 counts as low enough, and 6 frames at 60 a second cover one whole poll interval
    // of 0.1 s.
    FramesAtFuel(3.0f, 6);  // the next poll, at most 0.1 s away
    EXPECT_TRUE(Offer().Offered());
    EXPECT_FALSE(eng::FindObjectOfType<FinalExplosionController>()->IsInvoking()) << "the poll ended";
    EXPECT_EQ(Offer().transform().parent(), &Skin().transform()) << "rides the rocket";
}

TEST_F(OfferTest, NoOfferWithTheAutomaticVariantOrWhileTheUpperStageFlies) {
    LaunchWithTank20(true);
    // 2.0 of 20 is 10%, well under the limit, so only the automatic setting can be what holds the
    // offer back. The poll is not even running.
    FramesAtFuel(2.0f, 20);
    EXPECT_FALSE(Offer().Offered());
    EXPECT_FALSE(eng::FindObjectOfType<FinalExplosionController>()->IsInvoking());
}

TEST_F(OfferTest, NoOfferWhileTheUpperStageFlies) {
    LaunchWithTank20();
    // The upper stage only holds the offer back and does not end the poll: once the flag is
    // cleared, the same 2.0 units bring the offer within 6 frames.
    Rocket().isUp = true;
    FramesAtFuel(2.0f, 20);
    EXPECT_FALSE(Offer().Offered());
    Rocket().isUp = false;
    FramesAtFuel(2.0f, 6);
    EXPECT_TRUE(Offer().Offered());
}

TEST_F(OfferTest, AFinishedVideoHandsTheFinalExplosionToTheRocket) {
    LaunchWithTank20();
    FramesAtFuel(2.0f, 12);
    ASSERT_TRUE(Offer().Offered());
    SecondFingerTap("FinalExplosionOffer");
    ASSERT_EQ(Videos("final_explosion"), 1);
    EXPECT_TRUE(Rocket().isPause);
    EXPECT_EQ(eng::Time::TimeScale(), 0.0f);
    // The height is taken after the press and compared exactly 20 frames later, since even a tiny
    // drift would mean that something still moves under the video.
    const float y = Skin().transform().position().y;
    Frames(20);
    EXPECT_EQ(Skin().transform().position().y, y) << "nothing moves while the video plays";

    // A skipped video resumes the game and leaves the button to be pressed again.
    ASSERT_TRUE(screens_.Answer(VideoOutcome::Skipped));
    // The answer and the closing of the notice each need a frame to take effect. The game stays
    // paused until the notice about the skipped video is closed.
    Frames(1);
    ASSERT_TRUE(screens_.CloseNotice());
    Frames(1);
    EXPECT_FALSE(Rocket().isPause);
    EXPECT_EQ(eng::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Rocket().isExplosion);
    EXPECT_TRUE(Offer().Offered());

    // The same button is pressed a second time, which shows that the skip did not use the offer
    // up. The count goes from 1 to 2.
    SecondFingerTap("FinalExplosionOffer");
    ASSERT_EQ(Videos("final_explosion"), 2);
    ASSERT_TRUE(screens_.Answer(VideoOutcome::Finished));
    // One frame takes the answer and lifts the pause, and the next unpaused one starts the
    // explosion.
    Frames(2);
    EXPECT_FALSE(Rocket().isPause);
    EXPECT_TRUE(Rocket().isExplosion) << "started on the next unpaused frame";
    EXPECT_TRUE(Rocket().isExplosionCompleted);
    EXPECT_FALSE(Rocket().isExplosionRV);
    // The button needs a few frames to hide, so its object is checked only after 10 more.
    Frames(10);
    EXPECT_FALSE(Offer().MainButton->activeSelf()) << "hidden";
}

// The first overheat warning's slow motion never moves the time scale while a video holds it at
// 0, whether it was slowing the game down or bringing it back; after the video it goes on.
TEST_F(OfferTest, TheVideosHoldWinsOverTheSlowMotion) {
    // Each case is one phase of the slow motion, with a time scale that phase could have reached
    // when the button is pressed: 0.5 on the way back to normal, 0.8 on the way down.
    struct Case {
        bool slowingDown;
        float scaleBefore;
    } cases[] = {{false, 0.5f}, {true, 0.8f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slowingDown ? "slowing down" : "coming back");
        // Every case gets a fresh scene and a fresh list of videos. Without this the second case
        // would start with the first one's time scale and its count of 1.
        TearDown();
        SetUp();
        LaunchWithTank20();
        FramesAtFuel(2.0f, 12);
        ASSERT_TRUE(Offer().Offered());
        // The slow motion belongs to the first warning only, so this stored flag must still be 0
        // or the test would pass without testing anything.
        ASSERT_EQ(eng::Store::GetInt(StoreKeys::FirstSlow), 0) << "the slow motion runs in this scene";
        AcelleratorManager::Single()->isToSlow = c.slowingDown;
        eng::Time::SetTimeScale(c.scaleBefore);
        SecondFingerTap("FinalExplosionOffer");
        ASSERT_EQ(Videos("final_explosion"), 1);
        for (int i = 0; i < 30; ++i) {
            // The phase is set again before each frame, so the case stays in it for all 30 frames
            // even if the manager changes the flag by itself.
            AcelleratorManager::Single()->isToSlow = c.slowingDown;
            Frames(1);
            ASSERT_EQ(eng::Time::TimeScale(), 0.0f) << "frame " << i << " of the video";
        }
        ASSERT_TRUE(screens_.Answer(VideoOutcome::Skipped));
        Frames(1);
        ASSERT_TRUE(screens_.CloseNotice());
        Frames(1);
        EXPECT_FALSE(Rocket().isPause);
        Frames(2);
        // Resuming sets the scale to 1. Slowing down then pulls it below 1 within two frames,
        // while coming back has nothing left to do.
        if (c.slowingDown)
            EXPECT_LT(eng::Time::TimeScale(), 1.0f) << "the slow motion goes on from normal speed";
        else
            EXPECT_EQ(eng::Time::TimeScale(), 1.0f) << "back to normal, and it stays there";
        // In both phases the 0 of the video must be gone, or the game would stay frozen.
        EXPECT_GT(eng::Time::TimeScale(), 0.0f);
    }
}

TEST_F(OfferTest, AnOfflinePressChangesNothing) {
    LaunchWithTank20();
    FramesAtFuel(2.0f, 12);
    ASSERT_TRUE(Offer().Offered());
    device_->SetOnline(false);
    // 100 frames are about 1.67 s, enough for one poll at 1.5 s to notice the lost connection. The
    // assertion below makes sure it has.
    FramesAtFuel(2.0f, 100);  // the connectivity poll runs every 1.5 s of real time
    ASSERT_FALSE(AdRewardController::InternetConnection);
    // The method is called directly, so the refusal has to come from the press handler itself.
    Offer().StartFinalExplosion();
    EXPECT_EQ(Videos("final_explosion"), 0);
    EXPECT_FALSE(Rocket().isPause);
    EXPECT_TRUE(Offer().Offered());
}

TEST_F(OfferTest, APressOutsideTheRunningClimbOrWhileTheButtonHidesDoesNothing) {
    LaunchWithTank20();
    FramesAtFuel(2.0f, 12);
    ASSERT_TRUE(Offer().Offered());
    Offer().HiddenButton();
    Offer().StartFinalExplosion();
    EXPECT_EQ(Videos("final_explosion"), 0) << "hiding";
    // The hiding is left to finish and the button is shown again in full, so that the next two
    // refusals come from the state of the rocket and not from the button.
    Frames(10);
    Offer().ShowButton();
    Frames(20);
    Rocket().isFaling = true;  // the descent began
    Offer().StartFinalExplosion();
    // Each flag is tried alone: the descent is cleared before the completed explosion is set, so
    // neither can hide a failure of the other.
    Rocket().isFaling = false;
    Rocket().isExplosionCompleted = true;
    Offer().StartFinalExplosion();
    EXPECT_EQ(Videos("final_explosion"), 0);
    EXPECT_FALSE(Rocket().isPause);
}

// ---- the extra-fuel pickup --------------------------------------------------------------------

TEST_F(OfferTest, OnePickupAFlightAtHalfTheTankAndAFinishedVideoRefillsAQuarter) {
    LaunchWithTank20();
    // Half the tank is 10 units. At 10.6 the pickup must still stay away after half a second of
    // polls.
    FramesAtFuel(10.6f, 30);
    EXPECT_EQ(Pickup(), nullptr);
    FramesAtFuel(10.0f, 7);  // the poll, then the next physics step
    ASSERT_NE(Pickup(), nullptr);
    EXPECT_TRUE(RVFuel::AnyPressable());
    EXPECT_FALSE(eng::FindObjectOfType<RVFuelController>()->IsInvoking()) << "one pickup a flight";

    FramesAtFuel(9.0f, 1);
    SecondFingerTap("ExtraFuelButton");
    ASSERT_EQ(Videos("extra_fuel"), 1);
    EXPECT_TRUE(Rocket().isPause);
    // The fuel is set again just before the answer so that the sum starts at exactly 9: a quarter
    // of 20 adds 5, and one tick burns half the throttle value.
    Rocket().SetCurrentFuel(9.0f);
    ASSERT_TRUE(screens_.Answer(VideoOutcome::Finished));
    Frames(1);
    EXPECT_FLOAT_EQ(Rocket().CurrentFuel(), 14.0f - 0.5f * ThrottleNow()) << "9 + 20 x 0.25, one tick burnt";
    EXPECT_EQ(Pickup(), nullptr) << "back in the pool";
    EXPECT_GE(Rocket().Accelerator->value(), 0.6f) << "the engine restarts";
}

TEST_F(OfferTest, TheRefillStopsOneUnitBelowTheTank) {
    LaunchWithTank20();
    FramesAtFuel(10.0f, 7);
    ASSERT_NE(Pickup(), nullptr);
    SecondFingerTap("ExtraFuelButton");
    // 16 plus the quarter of 5 would make 21. The limit is the tank less one unit, so 19 remains.
    Rocket().SetCurrentFuel(16.0f);
    // The reward is handed over directly instead of through the video's answer, so no frame passes
    // and no fuel burns before the check.
    Pickup()->GetFuel(true);
    EXPECT_FLOAT_EQ(Rocket().CurrentFuel(), 19.0f) << "not 21";
}

TEST_F(OfferTest, AnUnfinishedVideoRestartsTheEngineAndLeavesThePickup) {
    LaunchWithTank20();
    FramesAtFuel(10.0f, 7);
    ASSERT_NE(Pickup(), nullptr);
    Release();  // the throttle falls below 0.6 before the press
    // A third of a second without the finger lets the throttle sink, so that a restart at 0.6 can
    // be told from a throttle that was simply kept. CacheSlider confirms the low value at the
    // press.
    Frames(20);
    SecondFingerTap("ExtraFuelButton");
    ASSERT_LT(RVFuel::CacheSlider, 0.6f);
    const float fuel = Rocket().CurrentFuel();
    ASSERT_TRUE(screens_.Answer(VideoOutcome::Skipped));
    Frames(1);
    ASSERT_TRUE(screens_.CloseNotice());
    Frames(1);
    EXPECT_FLOAT_EQ(Rocket().Accelerator->value(), 0.6f) << "restarted at 0.6";
    EXPECT_LE(Rocket().CurrentFuel(), fuel) << "nothing added";
    ASSERT_NE(Pickup(), nullptr);
    EXPECT_TRUE(RVFuel::AnyPressable()) << "may be pressed again";
    // 5 units are far below half the tank, yet the poll has ended and the pickup already there
    // remains the only one.
    FramesAtFuel(5.0f, 30);
    EXPECT_EQ(eng::FindObjectsOfType<RVFuel>().size(), 1u) << "no second pickup";
}

TEST_F(OfferTest, APickupTakesNoPressOfflineInTheFinalExplosionOrWhileItVanishes) {
    LaunchWithTank20();
    FramesAtFuel(10.0f, 7);
    RVFuel* pickup = Pickup();
    ASSERT_NE(pickup, nullptr);
    device_->SetOnline(false);
    // Again about 1.67 s, so that the connectivity poll sees the change. The same wait follows the
    // return of the connection, so that the next refusal is not an offline one.
    FramesAtFuel(9.0f, 100);
    pickup->PickUpFuel();
    EXPECT_FALSE(Rocket().isPause);
    EXPECT_FALSE(pickup->_isPickUp) << "offline: free to be pressed again";
    device_->SetOnline(true);
    FramesAtFuel(9.0f, 100);

    Rocket().isExplosion = true;
    pickup->PickUpFuel();
    EXPECT_EQ(Videos("extra_fuel"), 0);
    Frames(1);
    EXPECT_TRUE(pickup->_isDisable) << "it vanishes";
    // The flag is cleared while the pickup is still vanishing, so this press can only be refused
    // because of the vanishing itself.
    Rocket().isExplosion = false;
    pickup->PickUpFuel();
    EXPECT_EQ(Videos("extra_fuel"), 0);
    Frames(20);
    EXPECT_EQ(Pickup(), nullptr) << "returned once";
}

}  // namespace
}  // namespace flight::test
