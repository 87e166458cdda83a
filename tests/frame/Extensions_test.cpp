/*
 * Checks how large numbers are shortened for display, how prices are rounded to match, and how a
 * label counts from one value to another. A number above 10,000,000 is divided by 1000 until it is
 * no longer above that, at most three times, and gets K, M or B for the number of cuts. The price
 * function applies the same cuts and multiplies back, so shown and charged amounts agree. The
 * count-up tests then drive a real label frame by frame and compare its texts with those the
 * formatter gives.
 */
#include "frame/Extensions.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace {

// "·" in the expectations stands for one hair space (U+200A).
std::string Hair(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // The dot is two bytes in UTF-8 and is replaced by the three bytes of a hair space. The
        // extra step of i skips its second byte.
        if (text.compare(i, 2, "\xC2\xB7") == 0) {
            out += "\xE2\x80\x8A";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// One row of the table: the number, whether groups are parted by two hair spaces instead of one,
// and the text expected, with dots for the spaces.
struct TextCase {
    int64_t number;
    bool doobleSpace;
    const char* text;
};

TEST(ExtensionsTest, NumberTextCutsGroupsAndKeepsNegativesPlain) {
    // The rows sit on both sides of each limit: 10,000,000 stays whole, and one more becomes
    // 10,000K. The rest of each division is dropped, not rounded, so 12,345,678 gives 12,345K.
    // Negative numbers get neither groups nor letters, down to the smallest 64-bit value, which
    // has no positive counterpart.
    const TextCase cases[] = {
        {0, false, "0"},
        {999, false, "999"},
        {1000, false, "1·000"},
        {123456, false, "123·456"},
        {999999, false, "999·999"},
        {1234567, false, "1·234·567"},
        {10'000'000, false, "10·000·000"},  // not above the threshold: shown uncut
        {10'000'001, false, "10·000K"},
        {12345678, false, "12·345K"},
        {10'000'000'000, false, "10·000·000K"},
        {12345678901, false, "12·345M"},
        {10'000'000'000'000, false, "10·000·000M"},
        {10'000'000'000'001, false, "10·000B"},
        {std::numeric_limits<int64_t>::max(), false, "9·223·372·036B"},
        {10'001'000, false, "10·001K"},
        {1234567, true, "1··234··567"},
        {999, true, "999"},
        {12345678, true, "12··345K"},
        {-5, false, "-5"},
        {-1000, false, "-1000"},
        {-12345678901, false, "-12345678901"},
        {std::numeric_limits<int64_t>::min(), false, "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Extensions::GetThiusendString(c.number, c.doobleSpace), Hair(c.text))
            << c.number << (c.doobleSpace ? " (double space)" : "");
    // 32-bit arguments must give the same texts as 64-bit ones. The largest, 2,147,483,647, is cut
    // once to 2,147,483K.
    EXPECT_EQ(Extensions::GetThiusendString(int32_t{-2000000}), "-2000000");
    EXPECT_EQ(Extensions::GetThiusendString(std::numeric_limits<int32_t>::max()), Hair("2·147·483K"));
}

TEST(ExtensionsTest, CutNumberReturnsTheLetterAndCutsInPlace) {
    // The first cut gives 10,000,000,000, still above the limit, and the second gives 10,000,000,
    // which is not. Two cuts mean M.
    int64_t n = 10'000'000'000'000;
    EXPECT_EQ(Extensions::CutNumber(n), "M");
    EXPECT_EQ(n, 10'000'000);
    n = 10'000'000;
    EXPECT_EQ(Extensions::CutNumber(n), "");
    EXPECT_EQ(n, 10'000'000);
    // A negative number is below the limit whatever its size, so it stays unchanged and gets no
    // letter.
    n = -20'000'000;
    EXPECT_EQ(Extensions::CutNumber(n), "");
    EXPECT_EQ(n, -20'000'000);
}

TEST(ExtensionsTest, PriceIsRoundedToWhatItsTextShows) {
    // The expected price for the largest value is computed the same way: dividing by 1,000,000,000
    // and multiplying back clears the last nine digits, and the result cannot overflow because it
    // is not larger than the number itself.
    const int64_t max = std::numeric_limits<int64_t>::max();
    const struct {
        int64_t number, price;
    } cases[] = {
        {0, 0},
        {-123'456'789, -123'456'789},
        {10'000'000, 10'000'000},
        {12'345'678, 12'345'000},
        {10'000'000'000, 10'000'000'000},
        {10'000'000'001, 10'000'000'000},
        {12'345'678'901, 12'345'000'000},
        {10'000'000'000'000, 10'000'000'000'000},
        {12'345'678'901'234, 12'345'000'000'000},
        // The quotient no longer fits 32 bits here; it must not wrap.
        {5'000'000'000'123'456'789, 5'000'000'000'000'000'000},
        {max, max / 1'000'000'000 * 1'000'000'000},
    };
    // 12,345,678,901, for example, is cut twice to 12,345 and multiplied back to 12,345,000,000.
    // At 5 x 10^18 the three cuts leave 5,000,000,000, which is more than a 32-bit integer holds.
    for (const auto& c : cases) EXPECT_EQ(Extensions::UpdatePriceNumber(c.number), c.price) << c.number;
    // Inside a band, what the player reads is what is charged.
    EXPECT_EQ(Extensions::GetThiusendString(Extensions::UpdatePriceNumber(12'345'678'901)),
              Extensions::GetThiusendString(int64_t{12'345'678'901}));
}

}  // namespace

namespace frame::test {
namespace {

using eng::GameObject;

// Fixture with one text label. It gathers what a count writes and how far its pulse goes, so the
// tests can check both after the frames have run.
class CountUpTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        label = GameObject::Create("Money")->AddComponent<eng::ui::Text>();
        label->SetText("start");
    }
    // The frame number counts from 1 at the start of Run, so with 60 frames a second it gives the
    // time of the write.
    struct Write {
        int frame;
        std::string text;
    };
    // Runs `frames` frames and takes every write of the label, with the frame it came in.
    std::vector<Write> Run(int frames) {
        std::vector<Write> writes;
        label->SetText("");
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            if (!label->text().empty()) writes.push_back({f, label->text()});
            // Blanking the label after each reading is what separates a new write from old text,
            // even when the value is the same as before.
            label->SetText("");
            const float s = label->transform().localScale().x;
            lowest = std::min(lowest, s);
            highest = std::max(highest, s);
        }
        return writes;
    }
    static std::vector<std::string> Texts(const std::vector<Write>& writes) {
        std::vector<std::string> out;
        for (const auto& w : writes) out.push_back(w.text);
        return out;
    }
    static std::string T(int64_t v) { return Extensions::GetThiusendString(v); }
    // Belongs to its game object, so it must not be used once a test has destroyed that object.
    eng::ui::Text* label = nullptr;
    float lowest = 1e9f, highest = -1e9f;
};

TEST_F(CountUpTest, AShortCountShowsEveryStepAndEndsOnTheValueAfterNPlusOneIntervals) {
    Extensions::ChangeNumberIncrease(label, 100, 103, 0.5f);
    // 90 frames are half as long again as the count needs, so a write too many would be caught as
    // well.
    const auto writes = Run(90);
    EXPECT_EQ(Texts(writes), (std::vector<std::string>{"101", "102", "103", "103"}));
    ASSERT_EQ(writes.size(), 4u);
    // n = 3: an interval of time / 2, so the count takes 4 x 0.25 s.
    EXPECT_NEAR(writes[0].frame, 15, 1);
    EXPECT_NEAR(writes[3].frame, 60, 1);
    EXPECT_NEAR(highest, 1.3f, 0.01f);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f);
}

TEST_F(CountUpTest, ALongCountStepsByTheTruncatedShareAndLandsExactly) {
    Extensions::ChangeNumberIncrease(label, 0, 1'000'000, 0.5f, " m", "$ ", 15);
    const auto writes = Texts(Run(60));
    ASSERT_EQ(writes.size(), 16u);
    // One step is 1,000,000 / 15 without its fraction, or 66,666, and the second write shows twice
    // that.
    EXPECT_EQ(writes[0], "$ " + T(66'666) + " m");
    EXPECT_EQ(writes[1], "$ " + T(133'332) + " m");
    EXPECT_EQ(writes[14], "$ " + T(999'990) + " m");
    EXPECT_EQ(writes[15], "$ " + T(1'000'000) + " m");
}

TEST_F(CountUpTest, ACountDownPulsesDownAndShowsFallingValues) {
    label->transform().SetLocalScale({2, 2, 2});
    Extensions::ChangeNumberIncrease(label, 500, 200, 0.5f);
    const auto writes = Texts(Run(60));
    ASSERT_EQ(writes.size(), 16u);
    EXPECT_EQ(writes[0], "480");
    EXPECT_EQ(writes[14], "200");
    EXPECT_EQ(writes[15], "200");
    // The pulse of a falling count shrinks the label to 0.7 of the scale it had, so 2 goes down to
    // 1.4 before it returns.
    EXPECT_NEAR(lowest, 1.4f, 0.02f) << "0.7 of the rest scale";
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 2.0f);
}

TEST_F(CountUpTest, EqualValuesChangeNothing) {
    label->transform().SetLocalScale({1.5f, 1.5f, 1});
    Extensions::ChangeNumberIncrease(label, 42, 42, 0.5f);
    // The count of running sequences is read at once, before a frame could have finished and
    // removed one.
    EXPECT_EQ(eng::tween::Stats().sequences, 0);
    Frames(60);
    EXPECT_EQ(label->text(), "start");
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.5f);
    Extensions::ChangeNumberIncrease(nullptr, 1, 2, 0.5f);  // no label: nothing
}

TEST_F(CountUpTest, ASecondCountStopsTheFirstWhereItIsAndPulsesFromThere) {
    Extensions::ChangeNumberIncrease(label, 0, 1000, 1.0f);
    // A third of the way through the first count, its pulse is under way and many of its values
    // are still to come.
    Run(20);
    const float midway = label->transform().localScale().x;
    ASSERT_GT(midway, 1.05f);
    // The new count has to stop the old one first, or values below 1000 would appear among those
    // above 5000.
    Extensions::ChangeNumberIncrease(label, 5000, 5003, 0.5f);
    highest = -1e9f;
    const auto writes = Texts(Run(120));
    EXPECT_EQ(writes, (std::vector<std::string>{T(5001), T(5002), T(5003), T(5003)}))
        << "nothing more from the first count";
    // The pulse is relative to the scale found at the start, so the peak is 1.3 times midway and
    // not 1.3.
    EXPECT_NEAR(highest, midway * 1.3f, 0.02f);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, midway) << "the momentary scale is the new rest";
}

TEST_F(CountUpTest, ADegenerateStepCountStillEndsOnTheValue) {
    Extensions::ChangeNumberIncrease(label, 0, 10, 0.5f, 0);
    // With no steps allowed, the whole difference is taken at once, so 10 is written by the one
    // step and again at the end.
    EXPECT_EQ(Texts(Run(90)), (std::vector<std::string>{"10", "10"}));
    // A label destroyed mid-count takes its count with it.
    Extensions::ChangeNumberIncrease(label, 0, 10, 0.5f);
    eng::Destroy(label->gameObject());
    // The frames after the destruction would run the count's next writes, which must not reach the
    // label that is gone.
    Frames(60);
    EXPECT_EQ(eng::tween::Stats().sequences, 0);
}

}  // namespace
}  // namespace frame::test
