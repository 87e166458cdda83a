#include <limits>

#include "progression/ProgressionTestSupport.h"

namespace progression::test {
namespace {

class FinalWindowTest : public GameRun {};

TEST_F(FinalWindowTest, StartsHiddenAndIsFoundWhileHidden) {
    Boot();
    EXPECT_FALSE(Active("FinalWindow"));
    EXPECT_FALSE(ResultsOpen());
    EXPECT_EQ(FinalWindow::Single()->gameObject()->name(), "FinalWindow");
}

// The earned amount by height, world, base height, earnings level and explosion; the window shows
// E and counts up to 2 E, the continue credits (bonus + E) x 2. A stored record of 1000 keeps the
// record bonus out unless the case beats it.
TEST_F(FinalWindowTest, ShowsTheEarnedAmountAndCreditsItDoubled) {
    struct Case {
        float best, baseHeight;
        int stage, earnLevel;
        bool boom;
        const char* shown;
        const char* counted;
        int64_t credit;
    } cases[] = {
        {10.0f, 0.0f, 0, 0, false, "$ 40", "$ 80", 80},
        {10.0f, 0.0f, 0, 0, true, "$ 4", "$ 8", 8},        // game-over factor 0.1
        {10.0f, 0.0f, 1, 0, false, "$ 80", "$ 160", 160},  // world bonus 2
        // The base height counts; 840 / 100 is 8.3999996 in float, so E is 839.
        {10.0f, 200.0f, 0, 0, false, "$ 839",
         "$ 1\xE2\x80\x8A"
         "678",
         1678},
        {10.0f, 0.0f, 0, 5, false, "$ 44", "$ 88", 88},  // +10 % (default earnings step 2)
        {33.3f, 0.0f, 0, 0, true, "$ 13", "$ 26", 26},   // 133 -> 13.3 -> 13
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        TearDown();
        SetUp();
        SaveManager::SetCurrentRecord(1000.0f);
        SaveManager::SetOldHeight(static_cast<int32_t>(c.baseHeight));
        SaveManager::SetCurrentWipe(c.stage);
        SaveManager::SetEarnUpdate(c.earnLevel);
        Boot();
        Rocket()._currentHeight = c.best;
        Rocket().Boom = c.boom;
        Results().ShowWindow();
        EXPECT_EQ(TextOf("Score"), c.shown);
        Frames(120);
        EXPECT_EQ(TextOf("Score"), c.counted);
        EXPECT_EQ(ContinueAndReload(), c.credit);
        EXPECT_EQ(Events("level_end").size(), 1u);
    }
}

TEST_F(FinalWindowTest, ANewRecordAddsItsBonusToTheCreditButNotToTheShownAmount) {
    SaveManager::SetCurrentRecord(100.0f);
    Boot();
    EndFlight(300.0f);
    ASSERT_TRUE(ResultsOpen());
    EXPECT_EQ(FinalWindow::OpenState()->shown, 1200);
    EXPECT_EQ(FinalWindow::OpenState()->bonus, 60);
    Frames(60);
    EXPECT_EQ(TextOf("Score"),
              "$ 2\xE2\x80\x8A"
              "400");
    EXPECT_TRUE(Active("RecordText"));
    EXPECT_EQ(TextOf("RecordText"), "New best! +$60");
    EXPECT_FLOAT_EQ(SaveManager::GetCurrentRecord(), 300.0f);
    EXPECT_EQ(ContinueAndReload(), (60 + 1200) * 2);
}

TEST_F(FinalWindowTest, AnExplosionShowsTheGameOverTitleAndStoresNoRecord) {
    Boot();
    EndFlight(300.0f, true);
    EXPECT_EQ(Results().TextTitle->text(), "Overheated!");
    EXPECT_EQ(FinalWindow::OpenState()->bonus, 0);
    EXPECT_FLOAT_EQ(SaveManager::GetCurrentRecord(), 0.0f);
    // The app event's height leaves the game-over factor out.
    bool endFly = false;
    for (const auto& e : social_->events)
        if (e.name == "End Fly") endFly = e.parameters.count("Height: 1200") == 1;
    EXPECT_TRUE(endFly);
}

// The offer by "CountNoDouble": x2 below the remote count, x3 from it on; a finished video resets
// the count, a continue or a failed video does not; with the once-switch every x3 resets it.
TEST_F(FinalWindowTest, OffersX2OrX3ByTheWindowsSinceTheLastMultipliedAward) {
    struct Step {
        const char* action;  // how the window is closed
        bool x3;             // the offer it showed
    };
    struct Case {
        const char* settings;
        std::vector<Step> steps;
    } cases[] = {
        {"{}",
         {{"continue", false},
          {"continue", false},
          {"continue", true},
          {"failed", true},
          {"finished", true},
          {"continue", false},
          {"continue", false},
          {"continue", true}}},
        {R"({"gameplaySettings": {"ShowTripleButtonOnce": true}})",
         {{"continue", false},
          {"continue", false},
          {"continue", true},
          {"continue", false},
          {"continue", false},
          {"continue", true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        TearDown();
        SetUp();
        Live(c.settings);
        SaveManager::SetCurrentRecord(1000.0f);
        Boot();
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& step = c.steps[i];
            EndFlight(10.0f);
            ASSERT_TRUE(ResultsOpen());
            EXPECT_EQ(Active("TripleButton"), step.x3);
            EXPECT_EQ(Active("DoubleButton"), !step.x3);
            EXPECT_EQ(FinalWindow::OpenState()->x3, step.x3);
            const int64_t before = SaveManager::GetMoney();
            if (std::string(step.action) == "continue") {
                Tap("ContinueButton");
            } else {
                Tap(step.x3 ? "TripleButton" : "DoubleButton");
                ASSERT_TRUE(screens_.Answer(std::string(step.action) == "finished" ? VideoOutcome::Finished
                                                                                   : VideoOutcome::Failed));
                screens_.CloseNotice();
            }
            Frames(2);
            const int64_t m = std::string(step.action) == "finished" ? (step.x3 ? 3 : 2) : 1;
            EXPECT_EQ(SaveManager::GetMoney() - before, 40 * m * 2);
        }
    }
}

TEST_F(FinalWindowTest, AVideoResultCreditsByItsOutcome) {
    struct Case {
        VideoOutcome outcome;
        int windowsBefore;  // "CountNoDouble" at the opening: 2 makes it the x3 window
        int64_t credit;
        int countAfter;
        bool doubled;
    } cases[] = {
        {VideoOutcome::Finished, 2, (5 + 40) * 6, 0, true},
        {VideoOutcome::Finished, 0, (5 + 40) * 4, 0, true},
        {VideoOutcome::Skipped, 2, (5 + 40) * 2, 3, false},
        {VideoOutcome::Failed, 0, (5 + 40) * 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        TearDown();
        SetUp();
        eng::Store::SetInt(StoreKeys::CountNoDouble, c.windowsBefore);
        Boot();
        EndFlight(10.0f);  // a first record: bonus 5
        Tap(c.windowsBefore == 2 ? "TripleButton" : "DoubleButton");
        ASSERT_EQ(screens_.placements.size(), 1u);
        EXPECT_EQ(screens_.placements[0], "double_game_over");
        const int64_t before = SaveManager::GetMoney();
        ASSERT_TRUE(screens_.Answer(c.outcome));
        // Anything but a finished video passes through the kit's notice first.
        EXPECT_EQ(SaveManager::GetMoney(), c.outcome == VideoOutcome::Finished ? before + c.credit : before);
        screens_.CloseNotice();
        Frames(1);
        EXPECT_EQ(SaveManager::GetMoney() - before, c.credit);
        EXPECT_EQ(eng::Store::GetInt(StoreKeys::CountNoDouble), c.countAfter);
        EXPECT_EQ(FinalWindow::Double, c.doubled);
        EXPECT_FALSE(ResultsOpen()) << "the scene reloaded";
    }
}

// Whatever arrives after the first credit of an opening changes nothing: a second continue, a
// video result after a continue, a continue and a second result after a video result.
TEST_F(FinalWindowTest, OneOpeningCreditsOneAward) {
    Boot();

    // Two continues in one frame. A first record: bonus 5.
    EndFlight(10.0f);
    int64_t before = SaveManager::GetMoney();
    Results().Restart(false);
    Results().Restart(false);
    Frames(1);
    EXPECT_EQ(SaveManager::GetMoney() - before, (5 + 40) * 2);

    // A video asked for, then continue, then the finished result: the plain award only.
    EndFlight(10.0f);
    before = SaveManager::GetMoney();
    Tap("DoubleButton");
    Results().Restart(false);
    ASSERT_TRUE(screens_.Answer(VideoOutcome::Finished));
    Frames(1);
    EXPECT_EQ(SaveManager::GetMoney() - before, 40 * 2);
    EXPECT_FALSE(FinalWindow::Double);

    // Two offer presses leave one handler; its result credits once, whatever follows it.
    EndFlight(20.0f);
    ASSERT_TRUE(FinalWindow::OpenState()->x3) << "the third window since a multiplied award";
    before = SaveManager::GetMoney();
    Tap("TripleButton");
    Frames(190);  // input comes back 3 s after a request that has no answer yet
    Tap("TripleButton");
    EXPECT_EQ(AdRewardController::Single()->VideoCompleted.Count(), 1u);
    ASSERT_TRUE(screens_.Answer(VideoOutcome::Finished));
    Results().Restart(false);
    EXPECT_TRUE(screens_.Answer(VideoOutcome::Finished));
    Frames(1);
    EXPECT_EQ(SaveManager::GetMoney() - before, (5 + 80) * 3 * 2);
}

// Remote factors and heights that would turn a flight into a charge or overflow the total.
TEST_F(FinalWindowTest, CreditsNeverChargeAndHoldAtTheMoneyBounds) {
    Live(R"({"upgradeSettings": {"earnings": {"EarningsAtGameOver": -1.0}}})");
    Boot();
    EndFlight(50.0f, true);
    EXPECT_EQ(FinalWindow::OpenState()->shown, 0);
    EXPECT_EQ(ContinueAndReload(), 0);

    EndFlight(3.0e38f);
    EXPECT_EQ(FinalWindow::OpenState()->shown, std::numeric_limits<int64_t>::max());
    Tap("ContinueButton");
    Frames(1);
    EXPECT_EQ(SaveManager::GetMoney(), std::numeric_limits<int64_t>::max());
}

TEST_F(FinalWindowTest, OfflineTheOfferOpensTheNoConnectionWindowAndContinueStillCredits) {
    device_->SetOnline(false);
    SaveManager::SetCurrentRecord(1000.0f);
    Boot();
    Frames(100);
    EndFlight(10.0f);
    Tap("DoubleButton");
    EXPECT_TRUE(screens_.placements.empty());
    EXPECT_FALSE(Results()._rewardOn);
    // The no-connection window covers the results window until the player closes it.
    EXPECT_TRUE(NoConnectionController::Shown());
    Frames(30);
    Tap("NoConnectionClose");
    Frames(30);
    EXPECT_EQ(ContinueAndReload(), 80);
}

}  // namespace
}  // namespace progression::test
