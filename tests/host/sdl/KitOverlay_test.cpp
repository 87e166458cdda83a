// The services kit's screens in the window: answers on a later frame, the video's countdown and
// close button, offline videos, notices and the queue.
#include "host/sdl/KitOverlay.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "host/sdl/SdlTestSupport.h"
#include "platform/Device.h"
#include "platform/KitScreenTexts.h"
#include "platform/LocalServicesKit.h"
#include "services/AdRewardController.h"

namespace sdl_test {
namespace {

// These tests drive the overlay without a game: each shows a screen, moves time on through Frame,
// and clicks at the centres the overlay reports. Frame polls before it advances, so an answer
// caused by a countdown or a click reaches its callback in the next Frame, and the tests check
// both sides of that step. The device and the installed kit outlive a single overlay, so a test
// that changes the language or the loaded texts puts them back at its end, while TearDown handles
// the online state.
class KitOverlayTest : public OffscreenTest {
protected:
    void TearDown() override {
        if (auto* d = LocalDeviceOrNull()) d->SetOnline(true);
        OffscreenTest::TearDown();
    }
    // One host frame: due answers, the countdown, then drawn (which lays out the buttons).
    void Frame(double dt = 1.0 / 60.0) {
        // Poll has to come first: after Advance it would deliver the answer of a video that ended
        // in this very frame, and the checks for a later frame would fail.
        overlay.Poll();
        overlay.Advance(dt);
        overlay.Draw(*m_frame);
        m_frame->batch().Flush();
    }
    // Needs a Frame after the screen came up, since drawing places the button. Runs no Frame
    // itself, so a caller can still see that the answer is pending. A failed ASSERT leaves only
    // this helper, not the test.
    void ClickClose() {
        SDL_FPoint p;
        ASSERT_TRUE(overlay.CloseButtonCentre(&p));
        overlay.HandlePointer(true, false, p);
        overlay.HandlePointer(false, true, p);
    }
    // googletest builds a new fixture for each test, so no queued screen carries over. Cases
    // looping inside one test share it and must end their own screen.
    KitOverlay overlay;
};

TEST_F(KitOverlayTest, AVideoEndsAfterItsCountdownOrWithTheCloseButtonOnALaterFrame) {
    struct Case {
        bool close;
        VideoOutcome outcome;
    } cases[] = {{false, VideoOutcome::Finished}, {true, VideoOutcome::Skipped}};
    for (const Case& c : cases) {
        std::vector<VideoOutcome> got;
        overlay.ShowRewardedVideo("extra_fuel", [&](VideoOutcome e) { got.push_back(e); });
        EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Video);
        Frame();
        if (c.close) {
            Frame(1.0);
            ClickClose();
        } else {
            // With the first Frame's 1/60 s this leaves about 0.48 s on the countdown; the 0.6 s
            // below then passes the end by about 0.12 s.
            Frame(KitOverlay::kVideoSeconds - 0.5);
            EXPECT_TRUE(got.empty()) << "still counting down";
            Frame(0.6);
        }
        EXPECT_FALSE(overlay.IsShowing());
        EXPECT_TRUE(got.empty()) << "never in the frame the video ended";
        Frame();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_EQ(got[0], c.outcome);
        // The callback holds a reference to this pass's `got`, so the answer must arrive within
        // the pass. The extra frames would show a second one.
        Frame();
        Frame();
        EXPECT_EQ(got.size(), 1u) << "exactly one answer";
    }
}

TEST_F(KitOverlayTest, TheVideoShowsWhatItIsForInThePlayersLanguageNeverThePlacementId) {
    std::set<std::string> titles;
    // An empty name marks the end of the list, so a new placement is tested without touching the
    // loop; the count after the loop then has to be raised.
    for (int i = 0; !ListRewardAdsName(static_cast<ListRewardAds>(i)).empty(); ++i) {
        const std::string id(ListRewardAdsName(static_cast<ListRewardAds>(i)));
        overlay.ShowRewardedVideo(id, [](VideoOutcome) {});
        const std::string title = overlay.showingText();
        EXPECT_EQ(title.find(id), std::string::npos) << id;
        EXPECT_EQ(title.find("RewardedVideo"), std::string::npos) << id << ": the key shows";
        EXPECT_TRUE(titles.insert(title).second) << id << " shares its title: " << title;
        // Ends the video at once, otherwise the next one would only be queued and showingText
        // would still give this title.
        overlay.EndVideo(VideoOutcome::Skipped);
    }
    EXPECT_EQ(titles.size(), 5u);
    EXPECT_EQ(KitOverlay::VideoTitle("double_game_over"), "Double this flight's coins");
    EXPECT_EQ(KitOverlay::VideoTitle("a_new_placement"), "Watch to earn a reward");
    LocalDeviceOrNull()->SetSystemLanguage("German");
    EXPECT_EQ(KitOverlay::VideoTitle("extra_fuel"), "Extra-Treibstoff für diesen Flug");
    LocalDeviceOrNull()->SetSystemLanguage("English");
}

// The screens' own labels follow the device language like the video titles; a language without a
// table reads English, and a key no table holds (a table that could not be read) its English text.
TEST_F(KitOverlayTest, TheScreensLabelsAreInThePlayersLanguageWithEnglishForWhatIsMissing) {
    using T = KitScreenTexts;
    using L = T::Label;
    struct Case {
        const char* language;
        // True replaces the kit's texts with ones that hold none of the labels, so the lookup has
        // to fall back to English.
        bool tablesLost;
        L label;
        const char* text;
    } cases[] = {
        {"English", false, L::VideoHeading, "Rewarded video"},
        {"English", false, L::RatingTitle, "Enjoying Liftoff?"},
        {"English", false, L::RatingLater, "Later"},
        {"German", false, L::VideoHeading, "Video mit Belohnung"},
        {"German", false, L::RewardEarned, "Belohnung verdient!"},
        {"German", false, L::NoticeOk, "OK"},
        {"German", false, L::RatingTitle, "Gefällt dir Liftoff?"},
        {"German", false, L::RatingRate, "Bewerten"},
        {"Spanish", false, L::CloseEarly, "Si cierras antes, pierdes la recompensa"},
        {"Spanish", false, L::NoticeTitle, "Aviso"},
        {"Spanish", false, L::RatingMessage, "Toca una estrella para valorar"},
        {"Japanese", false, L::RatingLater, "Later"},
        {"German", true, L::VideoHeading, "Rewarded video"},
        {"Spanish", true, L::RatingTitle, "Enjoying Liftoff?"},
    };
    LocalServicesKit* kit = LocalServicesKit::Installed();
    ASSERT_NE(kit, nullptr);
    for (const Case& c : cases) {
        LocalDeviceOrNull()->SetSystemLanguage(c.language);
        if (c.tablesLost)
            kit->LoadTextsFromString("Generic.GameName = Liftoff\n", "test");
        else
            kit->LoadTextsForLanguage(c.language);
        EXPECT_EQ(T::Text(c.label), c.text) << c.language << (c.tablesLost ? ", tables lost" : "");
    }
    struct Countdown {
        const char* language;
        bool tablesLost;
        // The last row follows a loaded Spanish table, so its English text also shows that nothing
        // of the earlier load remains.
        const char* text;
    } countdowns[] = {{"English", false, "Reward in 3"},
                      {"German", false, "Belohnung in 3"},
                      {"Spanish", false, "Recompensa en 3"},
                      {"Spanish", true, "Reward in 3"}};
    for (const Countdown& c : countdowns) {
        LocalDeviceOrNull()->SetSystemLanguage(c.language);
        if (c.tablesLost)
            kit->LoadTextsFromString("", "test");
        else
            kit->LoadTextsForLanguage(c.language);
        EXPECT_EQ(T::RewardIn(3), c.text) << c.language;
    }
    // No label of any language shows a key.
    for (const char* language : {"English", "German", "Spanish"}) {
        LocalDeviceOrNull()->SetSystemLanguage(language);
        kit->LoadTextsForLanguage(language);
        // Runs from 0 through RatingLater, so a label placed after that one in the enum would not
        // be visited.
        for (int i = 0; i <= static_cast<int>(L::RatingLater); ++i)
            EXPECT_EQ(T::Text(static_cast<L>(i)).find("KitScreens."), std::string::npos)
                << language << " " << i;
    }
    LocalDeviceOrNull()->SetSystemLanguage("English");
    kit->LoadTextsForLanguage("English");
}

TEST_F(KitOverlayTest, OfflineAVideoFailsWithoutInternetOnTheNextFrameAndShowsNothing) {
    LocalDeviceOrNull()->SetOnline(false);
    std::optional<VideoOutcome> got;
    overlay.ShowRewardedVideo("double_game_over", [&](VideoOutcome e) { got = e; });
    EXPECT_FALSE(overlay.IsShowing());
    // The failure is not reported from inside ShowRewardedVideo; the caller gets it from Poll,
    // like every other outcome here.
    EXPECT_FALSE(got);
    Frame();
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, VideoOutcome::FailedNoInternet);
}

TEST_F(KitOverlayTest, ScreensQueueAndTheNoticeReportsItsClosing) {
    int closed = 0;
    std::optional<VideoOutcome> video;
    overlay.ShowInfoNotice("No video to show right now.", [&] { ++closed; });
    overlay.ShowRewardedVideo("reward_upgrade", [&](VideoOutcome e) { video = e; });
    Frame();
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Notice);
    // A press outside every button does nothing; the screen keeps every touch to itself.
    EXPECT_TRUE(overlay.HandlePointer(true, false, {1, 1}));
    EXPECT_TRUE(overlay.HandlePointer(false, true, {1, 1}));
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Notice);
    ClickClose();
    // The release closes the notice and brings up the queued video in the same call, but the
    // notice's callback still waits for the next Poll.
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Video) << "the queued video comes next";
    Frame();
    EXPECT_EQ(closed, 1);
    // The back key closes the video early: skipped.
    EXPECT_TRUE(overlay.HandleBack());
    Frame();
    EXPECT_EQ(video, VideoOutcome::Skipped);
    // False tells the caller that no screen took the back key.
    EXPECT_FALSE(overlay.HandleBack()) << "nothing left to close";

    std::optional<bool> rated;
    overlay.ShowRatingPrompt([&](bool r) { rated = r; });
    Frame();
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Rating);
    ClickClose();
    EXPECT_FALSE(overlay.IsShowing());
    Frame();
    // Closing still answers: false, not an optional left empty.
    EXPECT_EQ(rated, std::optional(false)) << "closed without a star is no rating";
}

// The player's rating is the star they chose: "Rate" before any star sends nothing and keeps the
// prompt up; after a star it sends that one.
TEST_F(KitOverlayTest, RateWithoutAStarDoesNothingUntilOneIsChosen) {
    // Empty means no answer yet, which differs from false, the answer for a prompt closed without
    // a rating.
    std::optional<bool> rated;
    overlay.ShowRatingPrompt([&](bool r) { rated = r; });
    Frame();
    // One Frame is enough to deliver an answer; the second makes sure that an empty `rated` is not
    // just a late one.
    auto click = [&](SDL_FPoint p) {
        overlay.HandlePointer(true, false, p);
        overlay.HandlePointer(false, true, p);
        Frame();
        Frame();
    };
    SDL_FPoint rate, star;
    ASSERT_TRUE(overlay.RateButtonCentre(&rate));
    // Starts after the prompt is up, so it holds only what the clicks log.
    eng::LogCapture log;
    click(rate);
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Rating) << "still asking";
    EXPECT_FALSE(rated);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    // Stars count from 1: asking for 4 must end in "4 stars" in the log. The callback only says
    // that a rating was given, so the number is checked there.
    ASSERT_TRUE(overlay.StarCentre(4, &star));
    click(star);
    EXPECT_EQ(overlay.showing(), KitOverlay::Kind::Rating) << "a star alone sends nothing";
    // Uses the point taken before the star was chosen, so choosing one must not move the button.
    click(rate);
    EXPECT_FALSE(overlay.IsShowing());
    EXPECT_EQ(rated, std::optional(true));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Info, "Rating prompt: 4 stars"));
}

}  // namespace
}  // namespace sdl_test
