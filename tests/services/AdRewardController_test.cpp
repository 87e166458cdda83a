/*
 * Drives the rewarded-video door from request to answer, then its connectivity poll, then the
 * buttons that offer a video. A request goes to the scripted kit screens and locks the menu's
 * input; the test plays the kit by answering, and the outcome comes back through VideoCompleted.
 * The poll writes its finding to static state that outlives a scene, so the fixtures reset it and
 * the tests step whole poll periods of 90 frames. Handlers can be added after the request because
 * nothing is answered until the test does it.
 */
#include "services/AdRewardController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/UpgradesTestSupport.h"
#include "services/AdButtonController.h"

namespace {

using upgrades::test::UpgradesTest;

// The rewarded-video door in a scene with a main menu whose input it locks.
class AdRewardTest : public UpgradesTest {
protected:
    // The base set-up has to run first: it resets the static state and starts the engine in which
    // the scene is registered. ads_ can be read only after the load, since the scene builder
    // creates the controller.
    void SetUp() override {
        UpgradesTest::SetUp();
        eng::SceneManager::Register("AdsTest", [] {
            eng::GameObject* menu = eng::GameObject::Create("MainMenu");
            menu->AddComponent<eng::ui::Canvas>();
            menu->AddComponent<eng::ui::GraphicRaycaster>();
            eng::GameObject::Create("AdRewardController")->AddComponent<AdRewardController>();
        });
        ASSERT_TRUE(eng::Engine::LoadFirstScene("AdsTest"));
        Frames(1);
        ads_ = AdRewardController::Single();
    }
    // The raycaster's enabled flag stands for the input lock. It is looked up by name on each
    // call, so no pointer into a scene is kept.
    bool MenuInput() const { return On<eng::ui::GraphicRaycaster>("MainMenu")->enabled(); }
    // A grant handler that records what it receives.
    void Subscribe(std::vector<bool>& results, int key) {
        // The vector is captured by reference, so it must live until the result is raised.
        // Different keys keep two subscribers on the same owner apart.
        ads_->VideoCompleted.Add(
            eng::Callback<bool>::Bind(ads_, key, [&results](bool granted) { results.push_back(granted); }));
    }
    AdRewardController* ads_ = nullptr;
};

TEST_F(AdRewardTest, OfflineTheRequestIsRefusedAndTheNoConnectionWindowOpens) {
    device_->SetOnline(false);
    // Switching the device off changes nothing by itself; InternetConnection follows at the next
    // poll, and 90 frames at 1/60 s cover the 1.5 s between polls.
    Frames(90);
    ASSERT_FALSE(AdRewardController::InternetConnection);
    EXPECT_FALSE(ads_->ShowRewardAd(ListRewardAds::double_game_over));
    EXPECT_EQ(NoConnectionController::OpenRequests(), 1);
    EXPECT_TRUE(screens_.placements.empty()) << "the kit is not asked";
    EXPECT_TRUE(MenuInput()) << "nothing else changes";
}

TEST_F(AdRewardTest, AFinishedVideoGrantsOnceAndUnlocksTheMenu) {
    ASSERT_TRUE(ads_->ShowRewardAd(ListRewardAds::extra_fuel));
    std::vector<bool> results;
    Subscribe(results, 1);
    // The placement passed to the kit is spelled like the enum value.
    EXPECT_EQ(screens_.placements, std::vector<std::string>{"extra_fuel"});
    EXPECT_FALSE(MenuInput()) << "locked while the video plays";
    screens_.Answer(VideoOutcome::Finished);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(MenuInput());
    EXPECT_TRUE(ads_->VideoCompleted.Empty()) << "every subscriber is forgotten";
    // The flag is down again after delivery, so this grant can't carry over into a later request.
    EXPECT_FALSE(ads_->_rewardOk);
}

// The three outcomes run through one controller in turn, so each pass also shows that the previous
// one left the door usable: handlers dropped, notice gone, menu unlocked.
TEST_F(AdRewardTest, EveryOtherOutcomeShowsTheKitPopUpAndAnswersFalseWhenItCloses) {
    for (VideoOutcome outcome :
         {VideoOutcome::Failed, VideoOutcome::FailedNoInternet, VideoOutcome::Skipped}) {
        ASSERT_TRUE(ads_->ShowRewardAd(ListRewardAds::reward_upgrade));
        std::vector<bool> results;
        Subscribe(results, 1);
        screens_.Answer(outcome);
        ASSERT_EQ(screens_.notices.size(), 1u);
        EXPECT_EQ(screens_.notices.front().text, kit_->TextForKey("PopupNoConnection.NoAdToShow"));
        // The comparison above would also hold if the lookup merely returned its key, so this
        // check rules that out.
        EXPECT_NE(screens_.notices.front().text, "PopupNoConnection.NoAdToShow")
            << "the kit has a text for it";
        EXPECT_TRUE(results.empty()) << "nothing until the pop-up closes";
        EXPECT_FALSE(MenuInput());
        screens_.CloseNotice();
        EXPECT_EQ(results, std::vector<bool>{false}) << static_cast<int>(outcome);
        EXPECT_TRUE(MenuInput());
    }
}

TEST_F(AdRewardTest, InputComesBackAfterThreeSecondsOfScaledTimeWithoutAResult) {
    ASSERT_TRUE(ads_->ShowRewardAd(ListRewardAds::final_explosion));
    eng::Time::SetTimeScale(0.0f);  // a requester paused the game
    // 400 frames are about 6.7 s of real time, well over the 3 s limit, so a timer on real time
    // would have unlocked the menu here.
    Frames(400);
    EXPECT_FALSE(MenuInput()) << "the timer waits while time stands still";
    eng::Time::SetTimeScale(1.0f);
    // 179 frames make 2.98 s, just short of the limit; two more make 3.02 s, which passes it
    // without depending on rounding at exactly 3 s.
    Frames(179);
    EXPECT_FALSE(MenuInput());
    Frames(2);
    EXPECT_TRUE(MenuInput());
}

// Handlers are not tied to the request they were added for. The first result goes to both and
// empties the list, so the second video's outcome finds nobody to tell.
TEST_F(AdRewardTest, TwoRequestsBeforeTheFirstResultShareThatResult) {
    std::vector<bool> first, second;
    ASSERT_TRUE(ads_->ShowRewardAd(ListRewardAds::double_game_over));
    Subscribe(first, 1);
    ASSERT_TRUE(ads_->ShowRewardAd(ListRewardAds::double_while_away));
    Subscribe(second, 2);
    screens_.Answer(VideoOutcome::Finished);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_EQ(second, std::vector<bool>{true});
    screens_.Answer(VideoOutcome::Skipped);
    screens_.CloseNotice();
    EXPECT_EQ(first.size(), 1u) << "the second result raises nothing";
    EXPECT_EQ(second.size(), 1u);
}

// The handler list must be detached before its handlers are called. Clearing it afterwards would
// lose the subscription made during the call, and walking it live would answer the new request
// with the old result.
TEST_F(AdRewardTest, AHandlerSubscribedWhileAResultIsRaisedWaitsForTheNextResult) {
    std::vector<bool> later;
    std::vector<bool> first;
    // A requester that asks again from its grant handler, as the results window may.
    ads_->VideoCompleted.Add(eng::Callback<bool>::Bind(ads_, 1, [&](bool granted) {
        first.push_back(granted);
        ASSERT_TRUE(ads_->ShowRewardAd(ListRewardAds::double_game_over));
        Subscribe(later, 2);
    }));
    ASSERT_TRUE(ads_->ShowRewardAd(ListRewardAds::double_game_over));
    screens_.Answer(VideoOutcome::Finished);
    EXPECT_EQ(first, std::vector<bool>{true});
    EXPECT_TRUE(later.empty()) << "not called by the result it subscribed during";
    EXPECT_EQ(ads_->VideoCompleted.Count(), 1u) << "kept for the next result";
    screens_.Answer(VideoOutcome::Skipped);
    screens_.CloseNotice();
    EXPECT_EQ(later, std::vector<bool>{false});
    EXPECT_EQ(first.size(), 1u);
}

TEST_F(AdRewardTest, AResultAfterTheSceneWentAwayIsDropped) {
    ASSERT_TRUE(ads_->ShowRewardAd(ListRewardAds::double_game_over));
    // The load destroys the controller that asked, so ads_ is stale from here on and is not used
    // again. The kit still holds the video, which is why Answer returns true.
    eng::SceneManager::LoadScene("AdsTest");
    Frames(2);
    EXPECT_TRUE(screens_.Answer(VideoOutcome::Finished));
    EXPECT_TRUE(screens_.notices.empty());
}

// ---- connectivity poll ----------------------------------------------------------------------------

class ConnectivityTest : public AdRewardTest {
protected:
    // Subscribing after the base set-up means the poll made at creation is not recorded; the first
    // entry in reports comes from the poll 1.5 s later.
    void SetUp() override {
        AdRewardTest::SetUp();
        ads_->InternetChanges.Add(eng::Callback<bool>::Bind(ads_, 1, [this](bool online) {
            reports.push_back(online);
            if (queryOnReport) AdRewardController::isAvailableReward(ListRewardAds::extra_fuel);
        }));
    }
    std::vector<bool> reports;
    bool queryOnReport = false;
};

TEST_F(ConnectivityTest, OnlineWithoutAnAvailabilityQueryReportsAtEveryPollOfRealTime) {
    EXPECT_TRUE(AdRewardController::InternetConnection) << "the first poll ran at creation";
    eng::Time::SetTimeScale(0.0f);
    Frames(90);
    EXPECT_EQ(reports, std::vector<bool>{true}) << "1.5 s of real time, time scale or not";
    Frames(90);
    EXPECT_EQ(reports, (std::vector<bool>{true, true}));
    // A query made while online sets RewardAvailable, and that flag stops the repeated online
    // reports. The 180 frames below span two more polls.
    AdRewardController::isAvailableReward(ListRewardAds::reward_upgrade);
    EXPECT_TRUE(AdRewardController::RewardAvailable);
    Frames(180);
    EXPECT_EQ(reports.size(), 2u) << "quiet once a query was made";
}

TEST_F(ConnectivityTest, EachChangeStillPresentAtAPollIsReportedOnceAndAFlapIsNeverSeen) {
    queryOnReport = true;
    Frames(90);
    EXPECT_EQ(reports, std::vector<bool>{true}) << "the query during the first report ends the repeats";
    device_->SetOnline(false);
    // Half a second offline and one second back online add up to one period, so the poll sees the
    // same state as before.
    Frames(30);
    device_->SetOnline(true);  // back before the next poll
    Frames(60);
    EXPECT_EQ(reports.size(), 1u);
    device_->SetOnline(false);
    Frames(90);
    EXPECT_EQ(reports, (std::vector<bool>{true, false}));
    EXPECT_FALSE(AdRewardController::InternetConnection);
    // Three more polls find the device still offline.
    Frames(270);
    EXPECT_EQ(reports.size(), 2u) << "offline: no repeats";
    device_->SetOnline(true);
    Frames(90);
    EXPECT_EQ(reports, (std::vector<bool>{true, false, true}));
}

// Both the connection state and RewardAvailable are static. A new controller therefore starts with
// online already known and queried, and its next two polls have nothing to report.
TEST_F(ConnectivityTest, TheStateSurvivesASceneLoadAndTheNewControllerReportsOnlyChanges) {
    queryOnReport = true;
    Frames(90);
    ASSERT_TRUE(AdRewardController::RewardAvailable);
    // By id: the new controller may well sit at the freed one's address.
    const int oldId = ads_->GetInstanceID();
    eng::SceneManager::LoadScene("AdsTest");
    Frames(2);
    EXPECT_TRUE(AdRewardController::InternetConnection);
    AdRewardController* fresh = AdRewardController::Single();
    ASSERT_NE(fresh, nullptr);
    ASSERT_NE(fresh->GetInstanceID(), oldId);
    std::vector<bool> freshReports;
    fresh->InternetChanges.Add(
        eng::Callback<bool>::Bind(fresh, 1, [&](bool online) { freshReports.push_back(online); }));
    Frames(180);
    EXPECT_TRUE(freshReports.empty());
}

TEST_F(ConnectivityTest, TheAvailabilityQueryAlwaysAnswersTrueAndMarksOnlyOnline) {
    AdRewardController::ResetForTests();
    EXPECT_TRUE(AdRewardController::isAvailableReward(ListRewardAds::double_game_over));
    EXPECT_FALSE(AdRewardController::RewardAvailable) << "offline as far as the last poll knows";
    // Set by hand because this test runs no poll after the reset. The answer is true either way;
    // only the mark depends on the connection.
    AdRewardController::InternetConnection = true;
    EXPECT_TRUE(AdRewardController::isAvailableReward(ListRewardAds::final_explosion));
    EXPECT_TRUE(AdRewardController::RewardAvailable);
}

// ---- reward buttons and the banner backdrop --------------------------------------------------

TEST_F(UpgradesTest, RewardButtonsRefreshByWindowAndOnlyWhileTheyExist) {
    AdButtonController::Check(TypeWindow::OfflineWindow);  // nothing registered yet: nothing happens
    eng::SceneManager::Register("Buttons", [] {
        eng::GameObject* canvas = eng::GameObject::Create("Windows");
        canvas->AddComponent<eng::ui::Canvas>();
        BuildRewardButton(canvas, "DoubleFinal", TypeWindow::FinalWindow, "x2", {0, 0}, {400, 120});
        BuildRewardButton(canvas, "DoubleOffline", TypeWindow::OfflineWindow, "x2", {0, 200}, {400, 120});
        BuildUpgradesScene();
    });
    ASSERT_TRUE(eng::Engine::LoadFirstScene("Buttons"));
    Frames(1);
    auto* offline = On<AdButtonController>("DoubleOffline");
    auto* final = On<AdButtonController>("DoubleFinal");
    // Both buttons are put into the opposite of the refreshed state, so whatever Check touches
    // shows, and the button of the other window proves it was left alone.
    for (AdButtonController* b : {offline, final}) {
        b->DoubleButton->SetInteractable(false);
        b->TextButton->SetColor(eng::Color::Black());
        b->HiddenNoNet[0]->SetActive(false);
    }
    // Cleared so that its return to true shows Check made an availability query.
    AdRewardController::RewardAvailable = false;
    AdButtonController::Check(TypeWindow::OfflineWindow);
    EXPECT_TRUE(offline->DoubleButton->interactable());
    EXPECT_EQ(offline->TextButton->color(), eng::Color::White());
    EXPECT_TRUE(offline->HiddenNoNet[0]->activeSelf());
    EXPECT_EQ(offline->ButtonImage->sprite(), offline->OnSprite);
    EXPECT_TRUE(AdRewardController::RewardAvailable) << "online";
    EXPECT_FALSE(final->DoubleButton->interactable()) << "another window's button";

    // Compared with the count before the removal, so other buttons the scene may have registered
    // don't matter.
    const size_t registered = AdButtonController::Registry()->size();
    eng::Destroy(final->gameObject());
    Frames(1);
    EXPECT_EQ(AdButtonController::Registry()->size(), registered - 1);
    // The destroyed button must have left the registry, or this call would reach a freed object.
    AdButtonController::Check(TypeWindow::FinalWindow);  // nothing left of that kind

    EXPECT_FALSE(Object("AdsFon")->activeSelf()) << "the banner backdrop hides itself on its first frame";
}

}  // namespace
