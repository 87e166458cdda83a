// The local services kit's rewarded videos, notices and English text table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/LocalServicesKit.h"
#include "progression/UpgradesTestSupport.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;

class LocalKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<LocalDevice>();
        // The raw pointer is taken before the move, which leaves the unique_ptr empty, so that
        // tests can still change the installed device.
        device_ = device.get();
        Device::Install(std::move(device));
    }
    void TearDown() override {
        // Screens installed by a test are a local of its body, so the pointer must not outlive the
        // test, and the next one must start without screens.
        KitScreens::Install(nullptr);
        Device::Install(nullptr);
    }
    LocalServicesKit kit_;
    LocalDevice* device_ = nullptr;
};

TEST_F(LocalKitTest, WithoutScreensAVideoFailsOnTheNextPollNeverInTheRequest) {
    std::vector<VideoOutcome> outcomes;
    kit_.WatchRewardedVideo("extra_fuel", [&](VideoOutcome o) { outcomes.push_back(o); });
    EXPECT_TRUE(outcomes.empty()) << "never on the frame of the request";
    EXPECT_EQ(kit_.PendingVideoCount(), 1u);
    // The request only queues the video; this poll is what delivers the outcome to the callback.
    kit_.Poll(0.1);
    EXPECT_EQ(outcomes, std::vector<VideoOutcome>{VideoOutcome::Failed});
    // A second poll finds nothing left to answer, so the callback does not run again.
    kit_.Poll(0.2);
    EXPECT_EQ(outcomes.size(), 1u) << "exactly once";

    // The same request now ends in a different failure, because the outcome depends on whether the
    // device is online.
    device_->SetOnline(false);
    kit_.WatchRewardedVideo("extra_fuel", [&](VideoOutcome o) { outcomes.push_back(o); });
    kit_.Poll(0.3);
    EXPECT_EQ(outcomes.back(), VideoOutcome::FailedNoInternet);
    // Requests stay on record after they are answered, failed ones included, and a repeated name
    // is listed twice.
    EXPECT_EQ(kit_.VideoRequests(), (std::vector<std::string>{"extra_fuel", "extra_fuel"}));
}

TEST_F(LocalKitTest, WithoutScreensTheNoticeOfAFailedVideoClosesOnePollLater) {
    int closed = 0;
    // The notice is opened from inside the video's callback, so it arrives while Poll is still
    // running. That poll must leave it open, and the next one closes it: closed is 0 after 0.1 and
    // 1 after 0.2.
    kit_.WatchRewardedVideo("reward_upgrade",
                            [&](VideoOutcome) { kit_.ShowInfoNotice("sorry", [&] { ++closed; }); });
    kit_.Poll(0.1);  // the video fails and shows its notice
    EXPECT_EQ(closed, 0);
    kit_.Poll(0.2);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(kit_.Notices(), std::vector<std::string>{"sorry"});
}

TEST_F(LocalKitTest, InstalledScreensPlayTheVideosAndShowTheNotices) {
    upgrades::test::ScriptedScreens screens;
    KitScreens::Install(&screens);
    std::optional<VideoOutcome> outcome;
    bool closed = false;
    kit_.WatchRewardedVideo("double_game_over", [&](VideoOutcome o) { outcome = o; });
    kit_.ShowInfoNotice("text", [&] { closed = true; });
    // With screens installed, polling must not fail the video or close the notice, as it does
    // without them.
    kit_.Poll(0.1);
    EXPECT_FALSE(outcome.has_value()) << "the screens answer, not the kit";
    EXPECT_FALSE(closed);
    // The outcome arrives within Answer itself, with no poll in between.
    ASSERT_TRUE(screens.Answer(VideoOutcome::Finished));
    EXPECT_EQ(outcome, VideoOutcome::Finished);
    ASSERT_TRUE(screens.CloseNotice());
    EXPECT_TRUE(closed);
    EXPECT_EQ(screens.noticeTexts, std::vector<std::string>{"text"});
}

// ---- texts ----------------------------------------------------------------------------------------

TEST_F(LocalKitTest, TheShippedTableAnswersTheGameKeysAndUnknownKeysAnswerThemselves) {
    LogCapture log;
    for (const char* key : {"GameOver.Title", "ResultsScreen.NewBest", "PopupNoConnection.NoAdToShow",
                            "PopUpSettings.TermsAndConditions", "Feedback.EmailRecipient",
                            "Feedback.EmailSubject", "Generic.GameName", "SettingsScreen.EmailBody",
                            "SpecialEvent.Title2", "SpecialEvent.Available", "SpecialEvent.Disabled"}) {
        const std::string text = kit_.TextForKey(key);
        EXPECT_FALSE(text.empty()) << key;
        // An unknown key comes back as itself, so a text that differs from its key shows that the
        // table has an entry.
        EXPECT_NE(text, key) << key;
    }
    EXPECT_NE(kit_.TextForKey("PopupNoConnection.NoAdToShow").find('\n'), std::string::npos)
        << "\\n is a line break";
    EXPECT_EQ(kit_.TextForKey("Nothing.Here"), "Nothing.Here");
    EXPECT_EQ(kit_.TextForKey(""), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the shipped table is clean";
}

TEST_F(LocalKitTest, ABrokenLineIsLoggedWithItsNumberAndSkippedAndTheRestLoads) {
    LogCapture log;
    const int broken = kit_.LoadTextsFromString(
        "\xEF\xBB\xBF# comment\r\n"
        "A.First = one\r\n"
        "no equals sign here\r\n"
        " = empty key\r\n"
        "Bad Key.X = spaces\r\n"
        "A.First = second time\r\n"
        "\r\n"
        "B.Second=two  \r\n"
        "C.Lines = a\\nb\\n",
        "test table");
    EXPECT_EQ(broken, 4);
    EXPECT_EQ(kit_.TextCount(), 3u);
    EXPECT_EQ(kit_.TextForKey("A.First"), "one") << "the first text stays";
    EXPECT_EQ(kit_.TextForKey("B.Second"), "two");
    // The table holds a backslash and an n, two characters, which loading turns into one line
    // break.
    EXPECT_EQ(kit_.TextForKey("C.Lines"), "a\nb\n");
    for (const char* fragment :
         {"test table line 3", "test table line 4", "test table line 5", "test table line 6"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, fragment)) << fragment;
}

TEST_F(LocalKitTest, AnUnreadableTableIsLoggedAndEveryKeyAnswersItself) {
    LogCapture log;
    // The process id keeps the name from matching a file that happens to be in the temp directory.
    const auto missing =
        std::filesystem::temp_directory_path() / ("no-such-table-" + std::to_string(::getpid()));
    EXPECT_FALSE(kit_.LoadTexts(missing));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read"));
    // The shipped table has a text for this key, so the key coming back shows that a failed load
    // does not fall back to that table.
    EXPECT_EQ(kit_.TextForKey("GameOver.Title"), "GameOver.Title");
}

}  // namespace
