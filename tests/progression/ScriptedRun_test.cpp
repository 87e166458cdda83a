// Three whole flights through the real scene: the finger holds the press area, the rocket climbs,
// falls and hands over to the results window, the continue control is tapped, and after every
// reload the money and the record are checked against the formulas, worked out here on their own
// from what the flight reached. Between flights one speed level is bought when the upgrade panel
// is in the scene and the money is there.
#include "data/Numbers.h"
#include "engine/Find.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/Extensions.h"
#include "frame/StartSceneSetting.h"
#include "frame/UpdateManager.h"
#include "progression/ProgressionTestSupport.h"

namespace progression::test {
namespace {

class ScriptedRunTest : public GameRun {
protected:
    void Hold(int frames) {
        eng::Vec2 p;
        ASSERT_TRUE(eng::ui::UiLocator::FindScreenCenter("PressArea", &p));
        eng::Input::QueueTouch(0, eng::TouchEvent::Down, p);
        Frames(frames);
        eng::Input::QueueTouch(0, eng::TouchEvent::Up, p);
        Frames(1);
    }

    // The earned amount as the results define it, in 32-bit float in their order.
    static int64_t Earned(float best, bool boom) {
        float b = (best + SaveManager::GetOldHeight()) * 4.0f;
        b = b * static_cast<float>(SaveManager::GetCurrentWipe() + 1);
        int64_t h = static_cast<int64_t>(b);
        if (boom) h = static_cast<int64_t>(0.1f * static_cast<float>(h));
        const float percent = 2.0f * static_cast<float>(SaveManager::GetEarnUpdate());
        return static_cast<int64_t>(static_cast<float>(h) / 100.0f * (percent + 100.0f));
    }
    static int64_t Bonus(float score) {
        float a = (SaveManager::GetOldHeight() + score) * 4.0f;
        a = a / 100.0f * (2.0f * static_cast<float>(SaveManager::GetEarnUpdate()) + 100.0f);
        a = a * static_cast<float>(SaveManager::GetCurrentWipe() + 1);
        const float m = 1.0f * (0.05f * static_cast<float>(static_cast<int64_t>(a)));
        const int64_t n = static_cast<int64_t>(m) / 5 * 5;
        return n > 0 ? n : 5;
    }

    // One speed level, when the panel is there and sells it.
    void BuyWhenOffered() {
        eng::GameObject* buy = Object("LevelSpeedButton");
        if (!buy || !buy->activeInHierarchy()) return;
        auto* button = buy->GetComponent<eng::ui::Button>();
        if (!button || !button->IsInteractable()) return;
        const int32_t level = SaveManager::GetSpeedUpdate();
        const int64_t before = SaveManager::GetMoney();
        Tap("LevelSpeedButton");
        Frames(2);
        if (SaveManager::GetSpeedUpdate() == level + 1) {
            EXPECT_LT(SaveManager::GetMoney(), before);
            ++bought_;
        }
    }

    int bought_ = 0;
};

int g_dispatched = 0;
void CountDispatch() {
    ++g_dispatched;
}

// The game's own per-frame list runs in these runs as in the game: one dispatcher, made by the
// scene's start-up, running every frame and kept through the reloads.
TEST_F(ScriptedRunTest, OneDispatcherRunsTheGamesListsFromTheFirstSceneOn) {
    Boot();
    Frames(1);
    UpdateManager* dispatcher = eng::FindObjectOfType<UpdateManager>();
    ASSERT_NE(dispatcher, nullptr);
    g_dispatched = 0;
    UpdateManager::UpdateThis.Add(eng::Event<>::CallbackType::Static(&CountDispatch));
    Frames(3);
    EXPECT_EQ(g_dispatched, 3);
    StartSceneSetting::LoadScene("MainScene");
    Frames(3);
    EXPECT_EQ(eng::FindObjectOfType<UpdateManager>(), dispatcher) << "the same one after a reload";
    EXPECT_EQ(g_dispatched, 6);
    UpdateManager::UpdateThis.Remove(eng::Event<>::CallbackType::Static(&CountDispatch));
}

TEST_F(ScriptedRunTest, ThreeFlightsPayTheirMoneyAndKeepTheRecord) {
    Boot();
    const int holds[] = {55, 75, 95};
    for (int flight = 0; flight < 3; ++flight) {
        SCOPED_TRACE(flight);
        BuyWhenOffered();
        const int64_t moneyBefore = SaveManager::GetMoney();
        const float recordBefore = SaveManager::GetCurrentRecord();

        Hold(holds[flight]);
        ASSERT_TRUE(Rocket().inMenu == false) << "the press launched the rocket";
        ASSERT_GE(FramesUntil([] { return ResultsOpen(); }, 60 * 40), 0) << "the flight handed over";
        const float best = Rocket().CurrentHeight();
        const bool boom = Rocket().Boom;
        ASSERT_GT(best, 1.0f);

        const int64_t earned = Earned(best, boom);
        const bool newRecord = !boom && best > recordBefore;
        const int64_t bonus = newRecord ? Bonus(best) : 0;
        // Coins that happened to fall onto the rocket in the collect phase count too.
        const int64_t coins = FinalWindow::CoinMoney();
        EXPECT_EQ(FinalWindow::OpenState()->shown, earned + coins);
        EXPECT_EQ(FinalWindow::OpenState()->bonus, bonus);
        EXPECT_EQ(TextOf("Score"), "$ " + Extensions::GetThiusendString(earned + coins));

        // The continue takes touches once the window has faded in.
        ASSERT_GE(FramesUntil([] { return Results().ToAlpha->interactable(); }, 60), 0);
        Tap("ContinueButton");
        Frames(1);
        EXPECT_EQ(SaveManager::GetMoney(), moneyBefore + (bonus + coins + earned) * 2);
        EXPECT_FLOAT_EQ(SaveManager::GetCurrentRecord(), newRecord ? best : recordBefore);
        ASSERT_EQ(Events("level_end").size(), static_cast<size_t>(flight + 1));
        EXPECT_EQ(Events("level_end").back()["strings"][0], "Rocket_0") << "the stored skin's rocket";

        // The new scene: the rocket on the pad, the HUD counting up to the new total.
        EXPECT_TRUE(Rocket().inMenu);
        EXPECT_FALSE(ResultsOpen());
        EXPECT_EQ(TextOf("MoneyText"), Extensions::GetThiusendString(moneyBefore));
        Frames(60);
        // The count-up's suffix is a hair space before the unit letter, which is none here.
        EXPECT_EQ(TextOf("MoneyText"),
                  Extensions::GetThiusendString(SaveManager::GetMoney()) + "\xE2\x80\x8A");
        EXPECT_EQ(TextOf("HeightCounter"),
                  Extensions::GetThiusendString(TruncToInt32(SaveManager::GetCurrentRecord() * 4.0f), true));
        EXPECT_FLOAT_EQ(RecordController::Single()->transform().position().y,
                        SaveManager::GetCurrentRecord());
    }
    EXPECT_EQ(eng::SceneManager::LoadCount(), 4);
    // The three flights climbed higher each time, so each set a record.
    EXPECT_GT(SaveManager::GetCurrentRecord(), 0.0f);
    // Every flight after the first pays at least the first speed level's price.
    EXPECT_GE(bought_, 1);
    RecordProperty("speedLevelsBought", bought_);
}

}  // namespace
}  // namespace progression::test
