// A whole game through all eight worlds in the real scene: in each world a flight is flown and
// paid, a speed level is bought when the money is there, then the record is seeded up to the next
// planet (a flight that high takes many upgrades) and the move is taken from the planet list. After
// every reload the money, the stage, the base height, the stored skin numbers and the rocket's
// identity are checked, on the game's own state line as the scripts read it.
#include <nlohmann/json.hpp>

#include "data/Numbers.h"
#include "engine/ui/Button.h"
#include "frame/StartSceneSetting.h"
#include "game/StateReport.h"
#include "progression/ProgressionTestSupport.h"
#include "progression/SkinPlanet.h"
#include "progression/WipeController.h"

namespace progression::test {
namespace {

class EightWorldsTest : public GameRun {
protected:
    nlohmann::json State() { return nlohmann::json::parse(StateReport::Build()); }

    void FlyAndContinue() {
        eng::Vec2 p;
        ASSERT_TRUE(eng::ui::UiLocator::FindScreenCenter("PressArea", &p));
        eng::Input::QueueTouch(0, eng::TouchEvent::Down, p);
        Frames(70);
        eng::Input::QueueTouch(0, eng::TouchEvent::Up, p);
        ASSERT_GE(FramesUntil([] { return ResultsOpen(); }, 60 * 40), 0) << "the flight handed over";
        ASSERT_GE(FramesUntil([] { return Results().ToAlpha->interactable(); }, 60), 0);
        const int64_t before = SaveManager::GetMoney();
        Tap("ContinueButton");
        Frames(2);
        EXPECT_GT(SaveManager::GetMoney(), before) << "the flight paid";
    }

    void BuySpeedWhenOffered() {
        auto* button = game::test::On<eng::ui::Button>("LevelSpeedButton");
        if (!button || !button->IsInteractable()) return;
        const int32_t level = SaveManager::GetSpeedUpdate();
        Tap("LevelSpeedButton");
        Frames(2);
        if (SaveManager::GetSpeedUpdate() == level + 1) ++bought_;
    }

    // What the move from the planet list pays: the base height's money in the current world, doubled.
    static int64_t MoveCredit() {
        const float b = (0.0f + SaveManager::GetOldHeight()) * 4.0f *
                        static_cast<float>(SaveManager::GetCurrentWipe() + 1);
        const int64_t h = static_cast<int64_t>(b);
        const float percent = 2.0f * static_cast<float>(SaveManager::GetEarnUpdate());
        return static_cast<int64_t>(static_cast<float>(h) / 100.0f * (percent + 100.0f)) * 2;
    }

    int bought_ = 0;
};

TEST_F(EightWorldsTest, FliesUpgradesAndMovesThroughEveryWorld) {
    Boot();
    for (int stage = 0; stage < 7; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_EQ(SaveManager::GetCurrentWipe(), stage);
        FlyAndContinue();
        BuySpeedWhenOffered();

        // The record up to the next planet's opening height, as a long flight would leave it.
        ASSERT_EQ(SkinPlanet::CurrentOpen, stage);
        const float next = static_cast<float>(SkinPlanet::HeightOpen()[static_cast<size_t>(stage + 1)]);
        SaveManager::SetCurrentRecord(next + 30.0f);
        StartSceneSetting::LoadScene("MainScene");
        Frames(30);
        // Rockets the first flights reached by height open their panel by themselves at the load.
        if (Active("SkinsCloseButton")) {
            Tap("SkinsCloseButton");
            Frames(20);
        }
        Tap("PlanetSkinsButton");
        Frames(20);
        Tap("PlanetButton_" + std::to_string(stage + 1));
        Frames(40);
        ASSERT_TRUE(State()["wipe"]["shown"].get<bool>());

        const int64_t money = SaveManager::GetMoney() + MoveCredit();
        const float absolute = SaveManager::GetCurrentRecord() + SaveManager::GetOldHeight();
        const int32_t base = TruncToInt32(absolute / 100.0f) * 100 - 100;
        Tap("WipeAcceptButton");
        Frames(2);

        const nlohmann::json state = State();
        EXPECT_EQ(state["stage"], stage + 1);
        EXPECT_EQ(state["money"], money);
        EXPECT_FLOAT_EQ(state["baseHeight"].get<float>(), static_cast<float>(base));
        EXPECT_NEAR(state["record"].get<float>() + state["baseHeight"].get<float>(), absolute, 0.01f)
            << "the absolute record is kept";
        EXPECT_EQ(state["skin"]["number"], stage + 8);
        EXPECT_EQ(state["skin"]["planet"], stage + 1);
        EXPECT_EQ(state["skin"]["rocket"], "Rocket_0") << "the identity stays the selected one";
        EXPECT_FALSE(state["wipe"]["shown"].get<bool>());
        EXPECT_EQ(Rocket().Skin->gameObject()->name(), "Rocket_World_" + std::to_string(stage + 1));
        EXPECT_TRUE(Active("Planet_" + std::to_string(stage + 1)));
        EXPECT_FLOAT_EQ(WipeController::GetBonusEarning(), static_cast<float>(stage + 2));
    }

    // The last world: no next planet, no move, and a flight ends in the results window.
    EXPECT_EQ(SkinPlanet::CurrentOpen, 7);
    EXPECT_FALSE(WipeController::Single()->ShowWindowWipe(false));
    FlyAndContinue();
    EXPECT_EQ(SaveManager::GetCurrentWipe(), 7);
    EXPECT_GE(bought_, 1);
    RecordProperty("speedLevelsBought", bought_);
}

}  // namespace
}  // namespace progression::test
