// The local kit's rating prompt as a platform's review prompt: once rated never again, the first
// time only once the player has come back (the third start, a day after the first), then at most
// once per three days and three starts, counted in the kit's own records file.
#include "platform/KitRatingRecords.h"

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "engine/Log.h"
#include "host/HostTestSupport.h"
#include "platform/Device.h"
#include "platform/KitScreens.h"
#include "platform/LocalServicesKit.h"

namespace {

namespace fs = std::filesystem;

class PromptScreens : public KitScreens {
public:
    void ShowRewardedVideo(const std::string&, std::function<void(VideoOutcome)>) override {}
    void ShowInfoNotice(const std::string&, std::function<void()>) override {}
    void ShowRatingPrompt(std::function<void(bool)> done) override {
        ++prompts;
        answered = std::move(done);
    }
    int prompts = 0;
    std::function<void(bool)> answered;
};

class KitRatingRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("liftoff-rating-" + std::to_string(static_cast<long>(::getpid())) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_dir);
        auto device = std::make_unique<LocalDevice>();
        device->SetClock([this] { return std::chrono::system_clock::time_point{} + m_now; });
        Device::Install(std::move(device));
        KitScreens::Install(&m_screens);
    }
    void TearDown() override {
        KitScreens::Install(nullptr);
        Device::Install(nullptr);
        fs::remove_all(m_dir);
    }
    // One start of the game `days` after the first, where the game asks `asks` times; true when the
    // prompt showed. A rating given answers it at once.
    bool Start(double days, bool rate = false, int asks = 2) {
        m_now = std::chrono::seconds(1'800'000'000) + std::chrono::seconds(static_cast<long>(days * 86400));
        LocalServicesKit kit;  // a new process: nothing carries over but the files
        kit.Configure(m_dir);
        const int before = m_screens.prompts;
        for (int i = 0; i < asks; ++i) kit.TryShowRatingPrompt();
        const int shown = m_screens.prompts - before;
        EXPECT_LE(shown, 1) << "once per run at most";
        if (shown && m_screens.answered) m_screens.answered(rate);
        m_records = kit.RatingRecords();
        return shown == 1;
    }
    void WriteRecords(const std::string& text) {
        fs::create_directories(m_dir);
        std::ofstream(m_dir / KitRatingRecords::kFile, std::ios::binary | std::ios::trunc) << text;
    }
    std::string ReadRecords() const {
        std::ifstream in(m_dir / KitRatingRecords::kFile, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static int64_t Seconds(double days) { return 1'800'000'000 + static_cast<int64_t>(days * 86400); }

    fs::path m_dir;
    std::chrono::seconds m_now{};
    PromptScreens m_screens;
    KitRatingRecords m_records;
};

TEST_F(KitRatingRecordsTest, TheFirstPromptWaitsForTheThirdStartADayOnThenThreeDaysAndThreeStarts) {
    struct Step {
        double day;
        bool rate;
        bool shown;
    } steps[] = {
        {0.0, false, false},                         // the first start: a new player is not asked
        {0.2, false, false},                         // the second start
        {0.9, false, false},                         // the third start, but within the first day
        {1.0, false, true},                          // a day after the first start, a fourth start
        {5.0, false, false},                         // days enough, one start since
        {5.5, false, false},                         // two starts since
        {6.0, false, true},                          // three starts and five days
        {6.2, false, false},                         // 1 start since
        {6.4, false, false},                         // 2
        {8.9, false, false},                         // three starts, but 2.9 days
        {9.1, true, true},                           // three days and four starts; now rated
        {40.0, false, false},                        // rated: never again
        {41.0, false, false}, {45.0, false, false},  // three starts and weeks since, and still not
        {80.0, false, false},
    };
    for (const Step& s : steps) EXPECT_EQ(Start(s.day, s.rate), s.shown) << "day " << s.day;
    EXPECT_TRUE(fs::exists(m_dir / KitRatingRecords::kFile));
    EXPECT_FALSE(fs::exists(m_dir / "store.db")) << "the kit keeps its counts out of the game's save";

    // Days away do not make up for starts: the second start a week later is still too early.
    fs::remove_all(m_dir);
    EXPECT_FALSE(Start(100.0));
    EXPECT_FALSE(Start(107.0));
    EXPECT_TRUE(Start(107.1));
}

TEST_F(KitRatingRecordsTest, AClockSetBackAndABrokenFileNeitherLockNorFloodThePrompt) {
    for (double day : {0.0, 0.5}) EXPECT_FALSE(Start(day));
    // The clock set back before the first start: the day's wait starts over from there.
    EXPECT_FALSE(Start(-5.0));
    EXPECT_FALSE(Start(-4.5));
    EXPECT_TRUE(Start(-4.0));
    EXPECT_FALSE(Start(5.0));
    EXPECT_FALSE(Start(6.0));
    EXPECT_TRUE(Start(10.0));
    // Back to before the prompt: the wait starts over from there rather than showing at once.
    EXPECT_FALSE(Start(1.0));
    EXPECT_FALSE(Start(1.1));
    EXPECT_FALSE(Start(3.9)) << "three starts but under three days since the clock went back";
    EXPECT_TRUE(Start(4.1));
    // A damaged records file starts over as on a first run: the player is not asked at once.
    WriteRecords("{not json");
    EXPECT_FALSE(Start(4.2));
    EXPECT_EQ(m_records.startsSinceShown(), 1);
    EXPECT_FALSE(Start(4.3));
    EXPECT_TRUE(Start(5.2));
}

// Records of an earlier version, or damaged by hand or by the disk: every start still plays. A field
// of the wrong kind or out of its range is named in a warning and starts as on a first run (a stamp
// as now); the fields beside it keep their values.
TEST_F(KitRatingRecordsTest, ADamagedFieldIsNamedAndReadsAsItsDefaultWhileTheOthersAreKept) {
    const std::string first = std::to_string(Seconds(-30));
    const std::string shown = std::to_string(Seconds(-10));
    struct Case {
        std::string text;
        const char* field;  // named in the warning; nullptr: no warning
        bool rated;
        int starts;  // after this start
        std::optional<int64_t> lastShown;
        int64_t firstStart;
    };
    const Case cases[] = {
        {R"({"rated":null,"startsSinceShown":7})", "rated", false, 8, std::nullopt, Seconds(0)},
        {R"({"rated":"yes","startsSinceShown":7})", "rated", false, 8, std::nullopt, Seconds(0)},
        {R"({"rated":1,"startsSinceShown":7})", "rated", false, 8, std::nullopt, Seconds(0)},
        {R"({"rated":true,"startsSinceShown":"many"})", "startsSinceShown", true, 1, std::nullopt,
         Seconds(0)},
        {R"({"startsSinceShown":1e300,"lastShown":)" + shown + "}", "startsSinceShown", false, 1,
         Seconds(-10), Seconds(0)},
        {R"({"startsSinceShown":-3})", "startsSinceShown", false, 1, std::nullopt, Seconds(0)},
        {R"({"startsSinceShown":2.5})", "startsSinceShown", false, 1, std::nullopt, Seconds(0)},
        {R"({"startsSinceShown":4.0,"firstStart":)" + first + "}", nullptr, false, 5, std::nullopt,
         Seconds(-30)},
        {R"({"lastShown":-9223372036854775808,"startsSinceShown":5})", "lastShown", false, 6, Seconds(0),
         Seconds(0)},
        {R"({"lastShown":253402300800,"startsSinceShown":5})", "lastShown", false, 6, Seconds(0), Seconds(0)},
        {R"({"lastShown":"monday","startsSinceShown":5})", "lastShown", false, 6, Seconds(0), Seconds(0)},
        {R"({"firstStart":-1,"startsSinceShown":5})", "firstStart", false, 6, std::nullopt, Seconds(0)},
        {R"({"firstStart":1e300,"startsSinceShown":5})", "firstStart", false, 6, std::nullopt, Seconds(0)},
        {R"({"startsSinceShown":5,"lastShown":)" + shown + "}", nullptr, false, 6, Seconds(-10), Seconds(0)},
        {R"([1, 2])", "not a records file", false, 1, std::nullopt, Seconds(0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        fs::remove_all(m_dir);
        WriteRecords(c.text);
        eng::LogCapture log;
        Start(0.0, false, 0);
        if (c.field)
            EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, c.field));
        else
            EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0u);
        EXPECT_EQ(m_records.rated(), c.rated);
        EXPECT_EQ(m_records.startsSinceShown(), c.starts);
        EXPECT_EQ(m_records.lastShown(), c.lastShown);
        EXPECT_EQ(m_records.firstStart(), c.firstStart);
        // Written back whole: the next start reads it without a word.
        eng::LogCapture again;
        Start(0.0, false, 0);
        EXPECT_EQ(again.Count(eng::LogLevel::Warning), 0u) << ReadRecords();
        EXPECT_EQ(m_records.startsSinceShown(), c.starts + 1);
    }
    // A stamp that reads as now holds the prompt back for the full wait, as a clock set back does.
    fs::remove_all(m_dir);
    WriteRecords(R"({"lastShown":-9223372036854775808,"startsSinceShown":50,"firstStart":0})");
    EXPECT_FALSE(Start(0.0));
    EXPECT_FALSE(Start(2.9));
    EXPECT_TRUE(Start(3.1));
}

// A full disk at a start: the records keep their last whole bytes instead of an empty file.
TEST_F(KitRatingRecordsTest, ASaveThatCannotBeWrittenLeavesTheLastRecordsInPlace) {
    for (double day : {0.0, 0.5, 1.0}) Start(day);
    const std::string before = ReadRecords();
    ASSERT_NE(before.find("\"lastShown\""), std::string::npos) << before;
    // Every write of the temporary file now fails as on a full disk.
    const fs::path temp = m_dir / (std::string(KitRatingRecords::kFile) + ".tmp");
    fs::create_symlink("/dev/full", temp);
    eng::LogCapture log;
    EXPECT_FALSE(Start(2.0));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "No space left on device"));
    EXPECT_EQ(ReadRecords(), before);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(m_dir / KitRatingRecords::kFile)));
    EXPECT_FALSE(fs::exists(fs::symlink_status(temp))) << "the failed temporary file is cleared away";
    // With room again the counts go on from the last saved ones.
    Start(2.1);
    EXPECT_EQ(m_records.startsSinceShown(), 1);
    EXPECT_EQ(m_records.lastShown(), Seconds(1.0));
}

}  // namespace

namespace {

// A new player's first flight passes the record that makes the game ask, and the results credit's
// reload asks: the kit keeps its prompt for a later day.
TEST(KitRatingRecordsInPlay, AfterTheFirstFlightNoPromptHasShown) {
    const std::string dir = host_test::FreshDataDir("rating-first-flight");
    const auto r = host_test::RunHeadless(dir,
                                          "frames 10\npress PressArea\nwait 1.5\nrelease PressArea\n"
                                          "wait 26\ntap ContinueButton\nframes 3\nstate\n",
                                          {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ASSERT_EQ(r.states.size(), 1u) << r.out;
    ASSERT_GT(r.states[0]["record"].get<float>(), 50.0f) << "a record the game asks at";
    ASSERT_EQ(r.states[0]["loads"], 2) << "the results credit reloaded the scene, which asks";
    std::ifstream in(fs::path(dir) / KitRatingRecords::kFile, std::ios::binary);
    const nlohmann::json records = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(records.is_object());
    EXPECT_FALSE(records.contains("lastShown")) << records.dump();
    EXPECT_EQ(records["startsSinceShown"], 1);
}

}  // namespace
