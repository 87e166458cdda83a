// The local services kit's rewarded videos, notices and English text table.
#include "platform/LocalServicesKit.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "data/OutsideParameters.h"
#include "data/ProjectGameSettings.h"
#include "engine/Log.h"
#include "platform/Device.h"
#include "progression/UpgradesTestSupport.h"

namespace {

namespace fs = std::filesystem;
using eng::LogCapture;
using eng::LogLevel;

// Each test gets a fresh LocalServicesKit installed as the global ServicesKit, plus a data folder
// named after the test and the process id, so test processes running side by side do not share
// files.
class LocalKitSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("liftoff-kit-" + std::string(info->name()) + "-" +
                                             std::to_string(static_cast<long>(::getpid())));
        // Only clears leftovers. The folder is not created here, so a test can also start without
        // one; WriteSettings makes it when needed.
        fs::remove_all(m_dir);
        // The listener list is static and outlives a test. It is emptied before the counter is
        // added, so that one notice raises m_notices by exactly one.
        ServicesKit::RemoteSettingsChanged.Clear();
        ServicesKit::RemoteSettingsChanged.Add(eng::Callback<>::Bind(this, 1, [this] { ++m_notices; }));
        OutsideParameters::ResetForTests();
        // The plain pointer is taken before the move, because the unique_ptr is empty afterwards.
        auto kit = std::make_unique<LocalServicesKit>();
        m_kit = kit.get();
        ServicesKit::Install(std::move(kit));
    }
    void TearDown() override {
        // The listener captures this fixture, so it must be gone before the fixture is destroyed.
        ServicesKit::RemoteSettingsChanged.Clear();
        ServicesKit::Install(nullptr);
        OutsideParameters::ResetForTests();
        fs::remove_all(m_dir);
    }
    // Replaces the whole file. The stream is a temporary that closes at the end of its statement,
    // so the text is on disk before the next Poll looks for it.
    void WriteSettings(const std::string& text, const char* name = LocalServicesKit::kRemoteSettingsFile) {
        fs::create_directories(m_dir);
        std::ofstream(m_dir / name, std::ios::trunc) << text;
    }
    // The count of bots the game sees after a refresh.
    int Bots() {
        // A notice only bumps the counter in this fixture. New values reach the game through
        // RefreshData, so it has to run before the count is read.
        OutsideParameters::RefreshData();
        return OutsideParameters::CountBots();
    }

    fs::path m_dir;
    // Not owned: ServicesKit holds the kit from Install until TearDown replaces it.
    LocalServicesKit* m_kit = nullptr;
    int m_notices = 0;
};

TEST_F(LocalKitSettingsTest, FileIsReadAtStartWithoutANotice) {
    WriteSettings(R"({"gameplaySettings": {"CountBots": 5}})");
    m_kit->Configure(m_dir);
    EXPECT_EQ(m_kit->RemoteSettingsPath(), m_dir / "remote-settings.json");
    // Asked directly and not through Bots(), so that no explicit refresh helps the value along.
    EXPECT_EQ(OutsideParameters::CountBots(), 5) << "the first fetch applies what was read";
    EXPECT_EQ(m_notices, 0);
}

TEST_F(LocalKitSettingsTest, MissingFileIsNoError) {
    LogCapture log;
    m_kit->Configure(m_dir / "fresh");
    // The polls lie ten seconds apart, well over the two-second interval, so the absent file is
    // looked for again while the log is captured.
    m_kit->Poll(0.0);
    m_kit->Poll(10.0);
    EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0u);
    // 8 is the count the game uses when no settings were applied; the later tests rely on the same
    // number.
    EXPECT_EQ(Bots(), 8);
    EXPECT_TRUE(fs::is_directory(m_dir / "fresh")) << "the data folder is made";
}

TEST_F(LocalKitSettingsTest, WatchedFileIsCheckedEveryTwoSecondsOfRealTime) {
    m_kit->Configure(m_dir, m_dir / "live.json");
    // Time is whatever the test passes in, so nothing sleeps. This poll sets the base: 101.9 is
    // 1.9 seconds on and too early, while 102.0 is exactly two seconds on and already counts.
    m_kit->Poll(100.0);
    WriteSettings(R"({"gameplaySettings": {"CountBots": 6}})", "live.json");
    m_kit->Poll(101.9);
    EXPECT_EQ(m_notices, 0) << "not checked yet";
    m_kit->Poll(102.0);
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(Bots(), 6);
    m_kit->Poll(104.0);
    EXPECT_EQ(m_notices, 1) << "the same text is no change";

    // A text that does not parse is reported with its position and changes nothing.
    WriteSettings("{\"gameplaySettings\": {\"CountBots\": 7,,}}", "live.json");
    LogCapture log;
    m_kit->Poll(106.0);
    EXPECT_EQ(m_notices, 1);
    // Columns count from 1. The 7 stands in column 36, the comma after it in 37, and the second
    // comma, where a key should start, in 38.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "line 1, column 38"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "live.json"));
    EXPECT_EQ(Bots(), 6);
    // The broken file has not changed since the last check, so the capture, which spans both
    // polls, must still hold a single error.
    m_kit->Poll(108.0);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "reported once, not at every check";

    // A removed file leaves the last settings in force.
    fs::remove(m_dir / "live.json");
    m_kit->Poll(110.0);
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(Bots(), 6);
}

TEST_F(LocalKitSettingsTest, AFileWhoseSizeAndTimeAreUnchangedIsNotReadAgain) {
    const fs::path file = m_dir / "live.json";
    WriteSettings(R"({"gameplaySettings": {"CountBots": 6}})", "live.json");
    // The file exists before Configure, so 6 is read at the start and the time stamp taken next
    // belongs to the text the kit already knows.
    m_kit->Configure(m_dir, file);
    const auto stamp = fs::last_write_time(file);
    // Same size, same time, other text: only a read could see it.
    WriteSettings(R"({"gameplaySettings": {"CountBots": 7}})", "live.json");
    // Writing moved the file's time, so it is put back. Only one digit differs between the texts,
    // which keeps the size equal too.
    fs::last_write_time(file, stamp);
    m_kit->Poll(0.0);
    // A full interval after the first poll, so a check does fall due and has to decide from size
    // and time alone.
    m_kit->Poll(2.0);
    EXPECT_EQ(m_notices, 0) << "the file was read although nothing about it changed";
    EXPECT_EQ(Bots(), 6);
    // Moving nothing but the time is enough to cause a read, which then finds the 7 written
    // earlier.
    fs::last_write_time(file, stamp + std::chrono::seconds(1));
    m_kit->Poll(4.0);
    EXPECT_EQ(m_notices, 1);
    EXPECT_EQ(Bots(), 7);
}

TEST_F(LocalKitSettingsTest, AFileOverOneMebibyteIsRefusedWithOneLine) {
    const fs::path file = m_dir / "live.json";
    m_kit->Configure(m_dir, file);
    std::string big = R"({"gameplaySettings": {"CountBots": 6}, "pad": ")";
    // The padding alone fills the limit, and the JSON around it takes the text over. The result is
    // still valid JSON with a count of 6, so its size is the only ground for refusing it, and a
    // count of 8 later proves nothing was taken.
    big += std::string(LocalServicesKit::kMaxSettingsBytes, 'x') + "\"}";
    WriteSettings(big, "live.json");
    LogCapture log;
    // Six polls, each a full interval after the last, must together log one line.
    for (double t = 0.0; t <= 10.0; t += 2.0) m_kit->Poll(t);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "1 MiB"));
    EXPECT_EQ(m_notices, 0);
    EXPECT_EQ(Bots(), 8);
    EXPECT_FALSE(m_kit->ReceiveSettingsFile(file)) << "the script's settings command is held to it too";
    EXPECT_EQ(m_notices, 0);
}

TEST_F(LocalKitSettingsTest, ABadFileIsLoggedAsAnEscapedExcerptNeverAsRawBytes) {
    // The literal breaks off inside the word true, so parsing fails right at a control byte, a
    // byte that is never valid in UTF-8, and an escape sequence that would clear a terminal.
    std::string text = "{\"gameplaySettings\": {\"CountBots\": 5, \"key\": tru\x01\xff\x1b[2J";
    // Four thousand filler characters keep the marker far behind the point of failure, so it could
    // only be logged if the excerpt had no limit.
    text += std::string(4000, 'z') + "SECRET-AT-THE-END}}";
    LogCapture log;
    EXPECT_FALSE(m_kit->ReceiveSettingsText(text, "inline"));
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0].text;
    // Works whether char is signed or not: 0xff is either -1 and fails the lower bound, or 255 and
    // fails the upper one.
    for (char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7f) << "raw byte " << static_cast<int>(c);
    // The doubled backslashes search for the written-out escapes, not for the bytes themselves.
    EXPECT_NE(line.find("\\x01\\xff\\x1b"), std::string::npos) << line;
    EXPECT_NE(line.find("line 1, column"), std::string::npos) << line;
    EXPECT_EQ(line.find("SECRET"), std::string::npos) << "only a short excerpt: " << line;
    EXPECT_LT(line.size(), 400u);
}

TEST_F(LocalKitSettingsTest, SettingsFileCommandNoticesAtOnce) {
    m_kit->Configure(m_dir);
    // One good field and one of the wrong type: the text is accepted as a whole, the good field
    // applies and the other only earns a warning.
    WriteSettings(R"({"gameplaySettings": {"ShowTripleButtonOnce": true, "CountBots": "nine"}})", "now.json");
    LogCapture log;
    // No Poll runs in this test, so the notice must come from inside the call.
    EXPECT_TRUE(m_kit->ReceiveSettingsFile(m_dir / "now.json"));
    EXPECT_EQ(m_notices, 1);
    OutsideParameters::RefreshData();
    EXPECT_TRUE(OutsideParameters::ShowTripleButtonOnce());
    EXPECT_EQ(OutsideParameters::CountBots(), 8) << "a field of the wrong type keeps its value";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gameplaySettings.CountBots"));

    EXPECT_FALSE(m_kit->ReceiveSettingsFile(m_dir / "absent.json"));
    // This is valid JSON, but its top level is an array and not an object, so it is refused
    // without a notice.
    EXPECT_FALSE(m_kit->ReceiveSettingsText("[1, 2]", "inline"));
    EXPECT_EQ(m_notices, 1);
}

TEST_F(LocalKitSettingsTest, BankTotalIsKeptAndLogged) {
    m_kit->Configure(m_dir);
    m_kit->OverrideBankMoney(700);
    // A negative total is kept as given, not clamped to zero, and replaces the 700.
    m_kit->OverrideBankMoney(-5);
    m_kit->RegisterNotificationsBucket();
    EXPECT_EQ(m_kit->BankMoney(), -5);
    std::ifstream in(m_kit->LogFilePath());
    std::stringstream text;
    text << in.rdbuf();
    // The log has one JSON object per line in call order. The exact comparison also shows that
    // Configure adds no line, and that the lines are in the file while the kit is still alive.
    EXPECT_EQ(text.str(),
              "{\"call\":\"OverrideBankMoney\",\"total\":700}\n"
              "{\"call\":\"OverrideBankMoney\",\"total\":-5}\n"
              "{\"call\":\"RegisterNotificationsBucket\"}\n");
}

}  // namespace

namespace {

using eng::LogCapture;
using eng::LogLevel;

// Here the kit is a plain member that is never installed or given a folder. Only the device is
// global, since the tests change its connection and language.
class LocalKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<LocalDevice>();
        device_ = device.get();
        Device::Install(std::move(device));
    }
    void TearDown() override {
        // Screens are registered by plain pointer and may be local to a test body, so the
        // registration must not reach the next test.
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
    kit_.Poll(0.1);
    EXPECT_EQ(outcomes, std::vector<VideoOutcome>{VideoOutcome::Failed});
    // A request left in the queue would answer a second time here.
    kit_.Poll(0.2);
    EXPECT_EQ(outcomes.size(), 1u) << "exactly once";

    device_->SetOnline(false);
    kit_.WatchRewardedVideo("extra_fuel", [&](VideoOutcome o) { outcomes.push_back(o); });
    kit_.Poll(0.3);
    EXPECT_EQ(outcomes.back(), VideoOutcome::FailedNoInternet);
    // Requests are recorded whatever their outcome, repeats included.
    EXPECT_EQ(kit_.VideoRequests(), (std::vector<std::string>{"extra_fuel", "extra_fuel"}));
}

TEST_F(LocalKitTest, WithoutScreensTheNoticeOfAFailedVideoClosesOnePollLater) {
    int closed = 0;
    kit_.WatchRewardedVideo("reward_upgrade",
                            [&](VideoOutcome) { kit_.ShowInfoNotice("sorry", [&] { ++closed; }); });
    // The notice is queued from a callback that this poll is running. Its close callback has to
    // wait for the next poll and not run in the same pass.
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
    kit_.Poll(0.1);
    EXPECT_FALSE(outcome.has_value()) << "the screens answer, not the kit";
    EXPECT_FALSE(closed);
    ASSERT_TRUE(screens.Answer(VideoOutcome::Finished));
    EXPECT_EQ(outcome, VideoOutcome::Finished);
    ASSERT_TRUE(screens.CloseNotice());
    EXPECT_TRUE(closed);
    EXPECT_EQ(screens.noticeTexts, std::vector<std::string>{"text"});
}

// ---- texts ----------------------------------------------------------------------------------------

TEST_F(LocalKitTest, TheShippedTableAnswersTheGameKeysAndUnknownKeysAnswerThemselves) {
    LogCapture log;
    // No table is loaded first, so the kit must bring its own. An unknown key answers itself,
    // which makes a text that differs from its key the proof of an entry.
    for (const char* key : {"GameOver.Title", "ResultsScreen.NewBest", "PopupNoConnection.NoAdToShow",
                            "PopUpSettings.TermsAndConditions", "Feedback.EmailRecipient",
                            "Feedback.EmailSubject", "Generic.GameName", "SettingsScreen.EmailBody",
                            "SpecialEvent.Title2", "SpecialEvent.Available", "SpecialEvent.Disabled"}) {
        const std::string text = kit_.TextForKey(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_NE(text, key) << key;
    }
    EXPECT_NE(kit_.TextForKey("PopupNoConnection.NoAdToShow").find('\n'), std::string::npos)
        << "\\n is a line break";
    EXPECT_EQ(kit_.TextForKey("Nothing.Here"), "Nothing.Here");
    EXPECT_EQ(kit_.TextForKey(""), "");
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "the shipped table is clean";
}

TEST_F(LocalKitTest, TheConnectionNoticeIsInTheDeviceLanguage) {
    const struct {
        const char* language;
        const char* starts;
    } cases[] = {{"English", "No internet connection."},
                 {"German", "Keine Internetverbindung."},
                 {"Spanish", "Sin conexión a internet."}};
    device_->SetOnline(false);
    for (const auto& c : cases) {
        device_->SetSystemLanguage(c.language);
        EXPECT_FALSE(kit_.CheckConnectionToPlay());
        ASSERT_FALSE(kit_.Notices().empty());
        // rfind with position 0 can only match at the very start, so this is a prefix test.
        EXPECT_EQ(kit_.Notices().back().rfind(c.starts, 0), 0u) << kit_.Notices().back();
    }
    // A table without the entry still says why the flight cannot start.
    kit_.LoadTextsFromString("Generic.GameName = Liftoff\n", "test");
    // Loading replaced the whole table, so the notice falls back to the constant. The device is
    // still offline and set to Spanish from the last case.
    kit_.CheckConnectionToPlay();
    EXPECT_EQ(kit_.Notices().back(), LocalServicesKit::kNoConnectionText);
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
    // Three texts and no more: loading drops the shipped entries instead of adding to them.
    EXPECT_EQ(kit_.TextCount(), 3u);
    EXPECT_EQ(kit_.TextForKey("A.First"), "one") << "the first text stays";
    EXPECT_EQ(kit_.TextForKey("B.Second"), "two");
    EXPECT_EQ(kit_.TextForKey("C.Lines"), "a\nb\n");
    for (const char* fragment :
         {"test table line 3", "test table line 4", "test table line 5", "test table line 6"})
        EXPECT_TRUE(log.Contains(LogLevel::Error, fragment)) << fragment;
}

TEST_F(LocalKitTest, AnUnreadableTableIsLoggedAndEveryKeyAnswersItself) {
    LogCapture log;
    const auto missing =
        std::filesystem::temp_directory_path() / ("no-such-table-" + std::to_string(::getpid()));
    EXPECT_FALSE(kit_.LoadTexts(missing));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot read"));
    // The shipped table has a text for this key, so a failed load leaves the table empty and does
    // not keep the old one.
    EXPECT_EQ(kit_.TextForKey("GameOver.Title"), "GameOver.Title");
}

}  // namespace
