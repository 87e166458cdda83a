/*
 * Boots the game and reloads its main scene to check how the bot lines' heights, nicknames and
 * beaten marks are drawn, kept and drawn again. That state lives in statics of BotLine and
 * BotsRecord, which survive a scene load, while the line objects are rebuilt from it.
 * BotsRecord::CountReload ties the loads together: a draw leaves it at 1 and each load that keeps
 * the lines adds one. Randomness is steered by seeding or by a scripted source, and a test must
 * call Boot before it touches a line.
 */
#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <utility>

#include "engine/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Image.h"
#include "flight/SkinBox.h"
#include "frame/StartSceneSetting.h"
#include "progression/BotLine.h"
#include "progression/BotsNick.h"
#include "progression/BotsRecord.h"
#include "progression/ProgressionTestSupport.h"

namespace progression::test {
namespace {

// The statics would carry lines from one test into the next, so they are reset both before and
// after each test.
class BotsTest : public GameRun {
protected:
    void SetUp() override {
        GameRun::SetUp();
        BotLine::ResetForTests();
        BotsRecord::CountReload = 0;
    }
    void TearDown() override {
        GameRun::TearDown();
        BotLine::ResetForTests();
        BotsRecord::CountReload = 0;
    }
    // Loads the same scene again. References to lines or their holder taken before this call must
    // be fetched anew afterwards.
    void Reload() {
        StartSceneSetting::LoadScene("MainScene");
        Frames(2);
    }
    static BotsRecord& Holder() { return *eng::FindObjectOfType<BotsRecord>(); }
    // Returns a copy, so heights kept from before a reload can be compared with those after it.
    static std::vector<float> Heights() { return BotLine::_height; }
    static BotLine& Line(size_t slot) { return *Holder().Bots.at(slot).Get(); }
    static eng::Collider2D* RocketCollider() {
        return Rocket().Skin.Get()->gameObject()->GetComponent<eng::Collider2D>();
    }
};

TEST_F(BotsTest, TheNicknameListHasItsShape) {
    ASSERT_EQ(BotsNick::Count(), 751);
    const auto& all = BotsNick::nicksArray;
    // Two entries are repeats: 751 names, 749 different ones. Removing the repeats would change
    // the count and move the index of later names.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), 749u);
    int withDigits = 0;
    for (const std::string& n : all) {
        EXPECT_GE(n.size(), 3u) << n;
        EXPECT_LE(n.size(), 16u) << n;
        EXPECT_EQ(n.find(' '), std::string::npos) << n;
        // Counts a name once however many digits it has, because any_of adds 0 or 1.
        withDigits += std::any_of(n.begin(), n.end(), [](char c) { return c >= '0' && c <= '9'; });
    }
    EXPECT_EQ(withDigits, 19);
}

// Record 0 draws around 37: slots 0..5 only, three above, two below, one low, none within 4.
TEST_F(BotsTest, TheFirstDrawAtRecordZeroFillsSixSlotsSpacedApart) {
    // Each pass empties the lines and sets the counter to 0, which makes its load draw anew from
    // the seed. The game is booted only for seed 1; the other seeds reload it.
    for (uint32_t seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        BotLine::ResetForTests();
        BotsRecord::CountReload = 0;
        eng::Random::Seed(seed);
        if (seed == 1) {
            Boot();
        } else {
            Reload();
        }
        const std::vector<float> h = Heights();
        ASSERT_EQ(h.size(), 8u);
        for (size_t i = 0; i < 6; ++i) EXPECT_GT(h[i], 0.0f) << i;
        // A height of 0 marks a slot without a line.
        EXPECT_EQ(h[6], 0.0f);
        EXPECT_EQ(h[7], 0.0f);
        for (size_t i = 0; i < 3; ++i) EXPECT_GE(h[i], 37.37f) << i;
        EXPECT_EQ(h[5], std::floor(h[5]));  // an integer height, possibly lifted by the spacing
        for (size_t i = 0; i < 6; ++i)
            for (size_t j = i + 1; j < 6; ++j) EXPECT_GE(std::fabs(h[i] - h[j]), 4.0f) << i << " " << j;
        EXPECT_EQ(BotsRecord::CountReload, 1);
        EXPECT_FALSE(Object("BotLine")->transform().parent() == nullptr);
    }
}

// Before spacing: the slots' spreads around a record (an empty draw each time).
TEST_F(BotsTest, EachSlotDrawsFromItsOwnSpread) {
    Boot();
    // The bounds follow from the record. Slots 0 to 2 lie between 4 above and 1 percent above, and
    // the two trade places as the record grows: 37.37 and 41 for 37, but 1004 and 1010 for 1000.
    // Slots 3 and 4 lie between 4 below and 0.9575 of the record: 33 and 35.43, or 957.5 and 996.
    const struct {
        float record;
        int slot;
        float lo, hi;
    } cases[] = {
        {37, 0, 37.37f, 41},   {37, 2, 37.37f, 41},    {37, 3, 33, 35.43f}, {37, 5, 10, 26},
        {1000, 1, 1004, 1010}, {1000, 4, 957.5f, 996}, {1000, 7, 10, 989},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 200; ++i) {
            // Cleared for each draw, so that no height from an earlier pass can influence this
            // one.
            Holder().cacheHeight.assign(8, 0.0f);
            const float h = Holder().GetHeight(c.record, c.slot);
            ASSERT_GE(h, c.lo) << c.record << " slot " << c.slot;
            ASSERT_LE(h, c.hi) << c.record << " slot " << c.slot;
        }
    }
}

// Answers the integer draws from a script, in order, and keeps every range asked; once the script
// is used up (and for every float draw) it answers the lowest value.
class ScriptedDraws : public eng::Random::Source {
public:
    // Installs itself for its own lifetime, so only one may be alive at a time and it must be gone
    // before the next is made.
    explicit ScriptedDraws(std::vector<int> answers) : m_answers(std::move(answers)) {
        eng::Random::InstallSource(this);
    }
    ~ScriptedDraws() override { eng::Random::InstallSource(nullptr); }
    float Range(float min, float) override { return min; }
    int Range(int min, int max) override {
        // Recorded before the script is consulted, so ranges asked after the script has run out
        // are kept too.
        asked.emplace_back(min, max);
        if (m_next >= m_answers.size()) return min;
        const int v = m_answers[m_next++];
        // The upper bound is exclusive, so a scripted answer equal to max is a mistake in the
        // test's own table.
        EXPECT_TRUE(v >= min && v < max) << v << " is not a draw from " << min << " to " << max;
        return v;
    }
    std::vector<std::pair<int, int>> asked;

private:
    std::vector<int> m_answers;
    size_t m_next = 0;
};

// The nickname's suffix and case, each rule at its threshold: a roll of 86 or more (of 0 to 100)
// gives a suffix from 82 to 98; else a roll of 71 or more one from 1 to 998; a roll of 51 or more
// lower-cases the first letter. The draws come in that order, only those a rule needs.
TEST_F(BotsTest, TheNicknameRulesTurnAtTheirThresholds) {
    Boot();
    const std::string first = BotsNick::nicksArray.at(0);
    // The lower-case rule can only be seen on a name that starts with a capital.
    ASSERT_TRUE(std::isupper(static_cast<unsigned char>(first[0]))) << first;
    std::string lower = first;
    lower[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(lower[0])));
    using R = std::pair<int, int>;
    const R roll{0, 101}, nick{0, BotsNick::Count()}, high{82, 99}, any{1, 999};
    // In the second case 86 reaches the first threshold, so the second roll is skipped: 82 is the
    // suffix, 0 picks the name and 50 keeps the capital. In the fourth, 85 misses, 71 reaches the
    // second threshold, 1 is the suffix, 0 picks the name and 51 lower-cases it, which takes five
    // draws.
    const struct Case {
        std::vector<int> draws;  // the slot's integer draws in order
        std::string nick;
        std::vector<R> asked;
    } cases[] = {
        {{85, 70, 0, 50}, first, {roll, roll, nick, roll}},
        {{86, 82, 0, 50}, first + "82", {roll, high, nick, roll}},
        {{100, 98, 0, 51}, lower + "98", {roll, high, nick, roll}},
        {{85, 71, 1, 0, 51}, lower + "1", {roll, roll, any, nick, roll}},
        {{0, 100, 998, 0, 0}, first + "998", {roll, roll, any, nick, roll}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nick);
        ScriptedDraws script(c.draws);
        // Draws every slot, but only slot 0 uses the script. The later ones get the lowest values.
        Holder().ReloadBots();
        EXPECT_EQ(BotLine::_textNick.at(0), c.nick);
        // Guards the iterator arithmetic below. The list runs on with the later slots' ranges, so
        // only its beginning is compared.
        ASSERT_GE(script.asked.size(), c.asked.size());
        EXPECT_EQ(std::vector<R>(script.asked.begin(), script.asked.begin() + c.asked.size()), c.asked);
    }
}

TEST_F(BotsTest, TheLinesStayForFiveLoadsAndAreDrawnAgainAtTheSixth) {
    Boot();
    const std::vector<float> first = Heights();
    std::vector<int> counts = {BotsRecord::CountReload};
    for (int load = 0; load < 6; ++load) {
        Reload();
        counts.push_back(BotsRecord::CountReload);
        if (load < 5) {
            EXPECT_EQ(Heights(), first) << load;
        }
    }
    // The first entry is the boot. Five reloads count up to 6, and the sixth draws and starts
    // again at 1.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
    EXPECT_NE(Heights(), first);
    // The lines a reload builds stand at their slots' heights.
    EXPECT_FLOAT_EQ(Line(2).transform().position().y, BotLine::_height[2]);
}

TEST_F(BotsTest, AWorldMoveOrARecordPastEveryLineDrawsAtTheNextLoad) {
    Boot();
    Reload();
    ASSERT_EQ(BotsRecord::CountReload, 2);
    BotsRecord::CountReload = 0;  // as the world move leaves it
    Reload();
    EXPECT_EQ(BotsRecord::CountReload, 1);

    Reload();
    ASSERT_EQ(BotsRecord::CountReload, 2);
    // Makes sure 300 really is above every line. With the counter only at 2, the record is then
    // the sole reason for a draw.
    ASSERT_LT(BotLine::MaxHeight, 299.0f);
    SaveManager::SetCurrentRecord(300.0f);
    Reload();
    EXPECT_EQ(BotsRecord::CountReload, 1);
    for (size_t i = 0; i < 3; ++i) EXPECT_GT(BotLine::_height[i], SaveManager::GetCurrentRecord());
    EXPECT_GT(BotLine::_height[7], 0.0f) << "a record of 200 or more draws every slot";
}

TEST_F(BotsTest, TheRocketBeatsALineOnceAndNotAfterAnOverheat) {
    Boot();
    // Calls the trigger directly, without moving the rocket, so the rule is tested apart from the
    // physics.
    Line(0).OnTriggerEnter2D(RocketCollider());
    EXPECT_TRUE(BotLine::_rocketUp[0]);
    EXPECT_TRUE(Line(0).BoxFierworks.Get()->activeSelf());
    Frames(30);
    EXPECT_FLOAT_EQ(Line(0).BoxToAnimation.Get()->transform().localScale().x, 0.4f);
    EXPECT_EQ(Line(0).SpritesFon[0].Get()->color(), BotLine::_closeColor);

    Rocket().Boom = true;
    Line(1).OnTriggerEnter2D(RocketCollider());
    EXPECT_FALSE(BotLine::_rocketUp[1]);
    EXPECT_FALSE(Line(1).BoxFierworks.Get()->activeSelf());

    // A beaten line keeps its grey look across reloads until the next draw.
    Reload();
    EXPECT_TRUE(BotLine::_rocketUp[0]);
    EXPECT_FLOAT_EQ(Line(0).BoxToAnimation.Get()->transform().localScale().x, 0.4f);
    EXPECT_EQ(Line(0).SpritesFon[1].Get()->color(), BotLine::_closeColor);
    EXPECT_EQ(Line(1).SpritesFon[1].Get()->color(), BotLine::_normalColor);
}

TEST_F(BotsTest, AClimbPastTheLinesBeatsThemThroughThePhysics) {
    Boot();
    eng::Vec2 p;
    ASSERT_TRUE(eng::ui::UiLocator::FindScreenCenter("PressArea", &p));
    // The touch is never released, so the rocket is held under thrust for the whole climb.
    eng::Input::QueueTouch(0, eng::TouchEvent::Down, p);
    const float top = *std::max_element(BotLine::_height.begin(), BotLine::_height.end());
    // Stops one unit above the highest line, so that every line has been crossed. A negative
    // result means 1800 frames were not enough.
    const int frames = FramesUntil([top] { return Rocket().CurrentHeight() > top + 1.0f; }, 1800);
    ASSERT_GE(frames, 0);
    for (size_t i = 0; i < 6; ++i) EXPECT_TRUE(BotLine::_rocketUp[i]) << i;
}

}  // namespace
}  // namespace progression::test
