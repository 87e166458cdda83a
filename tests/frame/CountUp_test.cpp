/*
 * Checks the count-up of a money label, which writes a row of rising or falling values while the
 * label's scale pulses, and ends on the exact target. Each test starts a count with
 * ChangeNumberIncrease and then calls Run, which advances the frames and collects the texts
 * written and the smallest and largest scale seen. A count makes one write per step and one more
 * for the final value, which is why the last text can appear twice. The tests also cover equal
 * values, a missing or destroyed label and a new count started over a running one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FrameTestSupport.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "frame/Extensions.h"

namespace frame::test {
namespace {

using eng::GameObject;

class CountUpTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        label = GameObject::Create("Money")->AddComponent<eng::ui::Text>();
        label->SetText("start");
    }
    struct Write {
        int frame;
        std::string text;
    };
    // Runs `frames` frames and takes every write of the label, with the frame it came in.
    std::vector<Write> Run(int frames) {
        std::vector<Write> writes;
        // The label is emptied before every frame, so text found afterwards must have been written
        // in that frame. This way two writes of the same value both count. After Run the label is
        // blank, so the result has to be read from the list.
        label->SetText("");
        for (int f = 1; f <= frames; ++f) {
            Frames(1);
            if (!label->text().empty()) writes.push_back({f, label->text()});
            label->SetText("");
            // The scale is sampled once a frame, so the peak of the pulse may be missed by a
            // little; the tests allow for that with a tolerance.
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
    // Uses the real formatter, so expected texts carry the same group separators as the label.
    static std::string T(int64_t v) { return Extensions::GetThiusendString(v); }
    eng::ui::Text* label = nullptr;
    // They start beyond any real scale, so the first sample replaces both. A second Run goes on
    // from the old values unless a test resets them.
    float lowest = 1e9f, highest = -1e9f;
};

TEST_F(CountUpTest, AShortCountShowsEveryStepAndEndsOnTheValueAfterNPlusOneIntervals) {
    Extensions::ChangeNumberIncrease(label, 100, 103, 0.5f);
    const auto writes = Run(90);
    EXPECT_EQ(Texts(writes), (std::vector<std::string>{"101", "102", "103", "103"}));
    ASSERT_EQ(writes.size(), 4u);
    // n = 3: an interval of time / 2, so the count takes 4 x 0.25 s.
    EXPECT_NEAR(writes[0].frame, 15, 1);
    // Four intervals of 15 frames put the last write at frame 60. One frame either way is allowed
    // for rounding.
    EXPECT_NEAR(writes[3].frame, 60, 1);
    EXPECT_NEAR(highest, 1.3f, 0.01f);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.0f);
}

TEST_F(CountUpTest, ALongCountStepsByTheTruncatedShareAndLandsExactly) {
    // The text after the time follows the number and the next one goes before it; the last
    // argument limits the steps to 15.
    Extensions::ChangeNumberIncrease(label, 0, 1'000'000, 0.5f, " m", "$ ", 15);
    const auto writes = Texts(Run(60));
    ASSERT_EQ(writes.size(), 16u);
    EXPECT_EQ(writes[0], "$ " + T(66'666) + " m");
    EXPECT_EQ(writes[1], "$ " + T(133'332) + " m");
    // 1,000,000 / 15 is cut to 66,666, and 15 such steps reach only 999,990. The sixteenth write
    // sets the exact target.
    EXPECT_EQ(writes[14], "$ " + T(999'990) + " m");
    EXPECT_EQ(writes[15], "$ " + T(1'000'000) + " m");
}

TEST_F(CountUpTest, ACountDownPulsesDownAndShowsFallingValues) {
    label->transform().SetLocalScale({2, 2, 2});
    Extensions::ChangeNumberIncrease(label, 500, 200, 0.5f);
    const auto writes = Texts(Run(60));
    ASSERT_EQ(writes.size(), 16u);
    // The difference of 300 in 15 steps gives 20 a step, so the first value is 480. It divides
    // evenly, so the fifteenth step already shows 200 and the final write repeats it.
    EXPECT_EQ(writes[0], "480");
    EXPECT_EQ(writes[14], "200");
    EXPECT_EQ(writes[15], "200");
    EXPECT_NEAR(lowest, 1.4f, 0.02f) << "0.7 of the rest scale";
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 2.0f);
}

TEST_F(CountUpTest, EqualValuesChangeNothing) {
    label->transform().SetLocalScale({1.5f, 1.5f, 1});
    Extensions::ChangeNumberIncrease(label, 42, 42, 0.5f);
    // With nothing to count no sequence may be started, so neither the text nor the scale is
    // touched.
    EXPECT_EQ(eng::tween::Stats().sequences, 0);
    Frames(60);
    EXPECT_EQ(label->text(), "start");
    EXPECT_FLOAT_EQ(label->transform().localScale().x, 1.5f);
    Extensions::ChangeNumberIncrease(nullptr, 1, 2, 0.5f);  // no label: nothing
}

TEST_F(CountUpTest, ASecondCountStopsTheFirstWhereItIsAndPulsesFromThere) {
    Extensions::ChangeNumberIncrease(label, 0, 1000, 1.0f);
    // 20 frames stop the first count in the middle of its pulse, so the label is larger than at
    // rest when the second one takes over.
    Run(20);
    const float midway = label->transform().localScale().x;
    ASSERT_GT(midway, 1.05f);
    Extensions::ChangeNumberIncrease(label, 5000, 5003, 0.5f);
    // The peak of the first count is dropped so that only the second pulse is measured.
    highest = -1e9f;
    const auto writes = Texts(Run(120));
    EXPECT_EQ(writes, (std::vector<std::string>{T(5001), T(5002), T(5003), T(5003)}))
        << "nothing more from the first count";
    EXPECT_NEAR(highest, midway * 1.3f, 0.02f);
    EXPECT_FLOAT_EQ(label->transform().localScale().x, midway) << "the momentary scale is the new rest";
}

TEST_F(CountUpTest, ADegenerateStepCountStillEndsOnTheValue) {
    // A limit of 0 steps must not divide by zero: it acts like a single step straight to 10,
    // followed by the final write.
    Extensions::ChangeNumberIncrease(label, 0, 10, 0.5f, 0);
    EXPECT_EQ(Texts(Run(90)), (std::vector<std::string>{"10", "10"}));
    // A label destroyed mid-count takes its count with it.
    Extensions::ChangeNumberIncrease(label, 0, 10, 0.5f);
    eng::Destroy(label->gameObject());
    Frames(60);
    EXPECT_EQ(eng::tween::Stats().sequences, 0);
}

}  // namespace
}  // namespace frame::test
