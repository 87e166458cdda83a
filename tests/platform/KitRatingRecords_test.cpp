// The local kit's rating prompt as a platform's review prompt: once rated never again, otherwise
// at most once per three days and three starts, counted in the kit's own records file.
#include "platform/KitRatingRecords.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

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
        return shown == 1;
    }

    fs::path m_dir;
    std::chrono::seconds m_now{};
    PromptScreens m_screens;
};

TEST_F(KitRatingRecordsTest, ThreeDaysAndThreeStartsBetweenPromptsAndNeverOnceRated) {
    struct Step {
        double day;
        bool rate;
        bool shown;
    } steps[] = {
        {0.0, false, true},                          // the first start asks
        {4.0, false, false},                         // days enough, one start since
        {4.5, false, false},                         // two starts since
        {5.0, false, true},                          // three starts and five days
        {5.2, false, false},                         // 1 start since
        {5.4, false, false},                         // 2
        {7.9, false, false},                         // three starts, but 2.9 days
        {8.1, true, true},                           // three days and four starts; now rated
        {40.0, false, false},                        // rated: never again
        {41.0, false, false}, {45.0, false, false},  // three starts and weeks since, and still not
        {80.0, false, false},
    };
    for (const Step& s : steps) EXPECT_EQ(Start(s.day, s.rate), s.shown) << "day " << s.day;
    EXPECT_TRUE(fs::exists(m_dir / KitRatingRecords::kFile));
    EXPECT_FALSE(fs::exists(m_dir / "store.db")) << "the kit keeps its counts out of the game's save";
}

TEST_F(KitRatingRecordsTest, AClockSetBackAndABrokenFileNeitherLockNorFloodThePrompt) {
    EXPECT_TRUE(Start(10.0));
    // Back to before the prompt: the wait starts over from there rather than showing at once.
    EXPECT_FALSE(Start(1.0));
    EXPECT_FALSE(Start(1.1));
    EXPECT_FALSE(Start(3.9)) << "three starts but under three days since the clock went back";
    EXPECT_TRUE(Start(4.1));
    // A damaged records file only restarts the cadence.
    std::ofstream(m_dir / KitRatingRecords::kFile, std::ios::trunc) << "{not json";
    EXPECT_TRUE(Start(4.2));
    EXPECT_FALSE(Start(4.3));
}

}  // namespace
