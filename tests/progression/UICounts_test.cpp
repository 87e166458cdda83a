#include "data/Numbers.h"
#include "engine/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Slider.h"
#include "flight/RocketBarController.h"
#include "frame/Extensions.h"
#include "progression/LeftButtonAlpha.h"
#include "progression/ProgressionTestSupport.h"

namespace progression::test {
namespace {

namespace ui = eng::ui;

// U+200A
#define HS "\xE2\x80\x8A"

class UICountsTest : public GameRun {
protected:
    void Press() {
        eng::Vec2 p;
        ASSERT_TRUE(eng::ui::UiLocator::FindScreenCenter("PressArea", &p));
        eng::Input::QueueTouch(0, eng::TouchEvent::Down, p);
    }
    void Release() {
        eng::Vec2 p;
        ASSERT_TRUE(eng::ui::UiLocator::FindScreenCenter("PressArea", &p));
        eng::Input::QueueTouch(0, eng::TouchEvent::Up, p);
    }
    static UICounts& Counts() { return *UICounts::Single(); }
};

TEST_F(UICountsTest, TheRecordBonusIsAMultipleOfFiveAndAtLeastFive) {
    struct Case {
        float score;
        int baseHeight, stage, earnLevel;
        int64_t bonus;
    } cases[] = {
        {300.0f, 0, 0, 0, 60},                           // a = 1 200, m = 60
        {10.0f, 0, 0, 0, 5},                             // m = 2, rounded to 0, raised to 5
        {0.0f, 0, 0, 0, 5},      {399.0f, 0, 0, 0, 75},  // m = 79.8 -> 79 -> 75
        {200.0f, 100, 0, 0, 60},                         // the base height counts
        {300.0f, 0, 1, 0, 120},                          // world bonus 2
        {300.0f, 0, 0, 5, 65},                           // +10 %: a = 1 320, m = 66
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        SaveManager::SetOldHeight(c.baseHeight);
        SaveManager::SetCurrentWipe(c.stage);
        SaveManager::SetEarnUpdate(c.earnLevel);
        EXPECT_EQ(UICounts::RecordBonus(c.score), c.bonus);
    }
}

// The HUD shows the old total after the reload, then counts to the new one, cut to its unit: the
// count starts from the digits of the uncut old text.
TEST_F(UICountsTest, AfterACreditTheMoneyCountsUpFromTheOldTotal) {
    SaveManager::SetMoney(9'999'900);
    SaveManager::SetCurrentRecord(1000.0f);
    Boot();
    EXPECT_EQ(TextOf("MoneyText"), "9" HS "999" HS "900");
    EndFlight(75.0f);  // E = 300
    Tap("ContinueButton");
    Frames(1);  // the new scene's first frame
    EXPECT_EQ(SaveManager::GetMoney(), 10'000'500);
    EXPECT_EQ(FinalWindow::OldCounts, -1);
    EXPECT_EQ(TextOf("MoneyText"), "9" HS "999" HS "900");
    Frames(22);  // 0.3 s wait, and the first step after a 0.036 s interval
    const std::string counting = TextOf("MoneyText");
    EXPECT_NE(counting, "9" HS "999" HS "900");
    EXPECT_NE(counting.find(HS "K"), std::string::npos) << counting;
    Frames(60);
    EXPECT_EQ(TextOf("MoneyText"), "10" HS "000" HS "K");
}

TEST_F(UICountsTest, AfterAStartOrAWorldMoveTheTotalShowsAtOnce) {
    SaveManager::SetMoney(12'345);
    Boot();
    EXPECT_EQ(TextOf("MoneyText"), "12" HS "345");
    Frames(60);
    EXPECT_EQ(TextOf("MoneyText"), "12" HS "345");
}

TEST_F(UICountsTest, KitGrantsAreCreditedAndShown) {
    struct Case {
        bool adBreak;
        int64_t amount;
        int64_t change;
    } cases[] = {
        {true, 250, 250}, {true, -50, -50}, {true, 0, 0}, {false, 70, 70}, {false, 0, 0}, {false, -5, 0},
    };
    SaveManager::SetMoney(1000);
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        const int64_t before = SaveManager::GetMoney();
        Counts()._totalScoreText->SetText("stale");
        (c.adBreak ? ServicesKit::AdBreakRewardGranted : ServicesKit::SocialFollowRewardGranted)
            .Invoke(c.amount);
        EXPECT_EQ(SaveManager::GetMoney() - before, c.change);
        // A social-follow grant that is not above 0 leaves even the label alone.
        const bool refreshed = c.adBreak || c.amount > 0;
        EXPECT_EQ(TextOf("MoneyText"),
                  refreshed ? Extensions::GetThiusendString(SaveManager::GetMoney()) : "stale");
    }
    // A destroyed HUD no longer listens.
    eng::SceneManager::LoadScene("MainScene");
    Frames(1);
    const int64_t before = SaveManager::GetMoney();
    ServicesKit::AdBreakRewardGranted.Invoke(10);
    EXPECT_EQ(SaveManager::GetMoney() - before, 10) << "only the new scene's HUD credits it";
}

// On the pad the height counter shows the record; from the launch on it shows the live height
// (base height included) and the fuel bar the whole percent left, every 0.05 s; the menu fades.
TEST_F(UICountsTest, DuringAFlightTheCountersFollowTheRocket) {
    SaveManager::SetCurrentRecord(250.0f);
    SaveManager::SetOldHeight(100);
    Boot();
    EXPECT_EQ(TextOf("HeightCounter"), "1" HS HS "400");
    ui::Outline* outline = Counts().OutlinesText.front().Get();
    ASSERT_NE(outline, nullptr);
    const float outlineAlpha = outline->effectColor().a;
    EXPECT_GT(outlineAlpha, 0.0f);

    Press();
    ASSERT_GE(FramesUntil([] { return Rocket().isStart; }, 10), 0);
    Frames(60);
    EXPECT_NE(TextOf("HeightCounter"), "1" HS HS "400") << "the refresh runs from the launch on";
    Counts().UpdateCouts();
    EXPECT_EQ(TextOf("HeightCounter"),
              Extensions::GetThiusendString(TruncToInt32((Rocket().CurrentHeight() + 100.0f) * 4.0f), true));

    ui::Slider* fuel = RocketBarController::InitSingle->BarFuel.Get();
    ASSERT_NE(fuel, nullptr);
    EXPECT_EQ(Counts()._fuelRocketSlider.Get(), fuel);
    EXPECT_FALSE(Active("StartMenu")) << "faded out in 0.35 s and hidden";
    EXPECT_FLOAT_EQ(outline->effectColor().a, 0.0f);

    // Released, the tank stops draining and the bar settles on the whole percent left.
    Release();
    Frames(12);
    const float percent =
        static_cast<float>(TruncToInt32(Rocket().CurrentFuel() / (Rocket().TotalFuel / 100.0f)));
    EXPECT_FLOAT_EQ(fuel->value(), percent);
    EXPECT_LT(fuel->value(), 100.0f);
    EXPECT_GT(fuel->value(), 0.0f);

    // Paused for a video (time scale 0) nothing moves once the running 0.05 s step is done.
    Press();
    Frames(6);
    eng::Time::SetTimeScale(0.0f);
    Frames(4);
    const std::string frozen = TextOf("HeightCounter");
    const float frozenFuel = fuel->value();
    Frames(30);
    EXPECT_EQ(TextOf("HeightCounter"), frozen);
    EXPECT_FLOAT_EQ(fuel->value(), frozenFuel);
    eng::Time::SetTimeScale(1.0f);
}

TEST_F(UICountsTest, MenuFadersChangeAlphaOnly) {
    Boot();
    StarTextController* texts = StarTextController::Single.Get();
    ASSERT_NE(texts, nullptr);
    ui::CanvasGroup* group = texts->ToAlpha.front().Get();
    ui::Outline* outline = texts->ToAlphaOutline.Get();
    ui::CanvasGroup* left = LeftButtonAlpha::Single()->ToAlpha.Get();
    const bool interactable = left->interactable();

    texts->Hidden();
    LeftButtonAlpha::Single()->Hidden();
    Frames(7);  // 0.1 s: the outline is out, the groups not yet
    EXPECT_FLOAT_EQ(outline->effectColor().a, 0.0f);
    EXPECT_GT(group->alpha(), 0.0f);
    Frames(3);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(left->alpha(), 0.0f);
    EXPECT_EQ(left->interactable(), interactable);

    texts->Show();
    LeftButtonAlpha::Single()->Show();
    Frames(2);  // the outline waits 0.05 s
    EXPECT_FLOAT_EQ(outline->effectColor().a, 0.0f);
    Frames(11);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(left->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(outline->effectColor().a, 1.0f);
}

}  // namespace
}  // namespace progression::test
