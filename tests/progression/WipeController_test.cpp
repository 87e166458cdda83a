// The world move through the real scene: the window after a flight and from the planet list, the
// credit, the stage, the rebase of the record onto the new world's base, the skin keys, the events
// and the reload; the decline; the last world.
#include "progression/WipeController.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "engine/ui/CanvasGroup.h"
#include "flight/SkinBox.h"
#include "frame/StartSceneSetting.h"
#include "progression/BotsRecord.h"
#include "progression/ProgressionTestSupport.h"
#include "progression/UpgradeManager.h"
#include "scene/art/ArtNames.h"

namespace progression::test {
namespace {

class WipeTest : public GameRun {
protected:
    static WipeController& Wipe() { return *WipeController::Single(); }

    // The flight that just ended, reaching `best`, hands over to the world-move window.
    void EndFlightAtNextPlanet(float best, bool boom = false) {
        Rocket()._currentHeight = best;
        Rocket().Boom = boom;
        ASSERT_TRUE(Wipe().ShowWindowWipe(false));
        Frames(40);
    }
    // The accept button; the reload runs at the end of its frame. The money it credited.
    int64_t AcceptAndReload() {
        const int64_t before = SaveManager::GetMoney();
        Tap("WipeAcceptButton");
        Frames(1);
        return SaveManager::GetMoney() - before;
    }
};

TEST_F(WipeTest, AMoveFromTheFirstWorldCreditsRebasesAndSelectsTheNewWorld) {
    BotsRecord::CountReload = 5;
    // Bought levels, different for the two, so that the move's restart of each shows.
    SaveManager::SetSpeedUpdate(7);
    SaveManager::SetFuelUpdate(3);
    Boot();
    EndFlightAtNextPlanet(300.0f);
    EXPECT_TRUE(Active("WipeWindow"));
    EXPECT_EQ(OpenWindows::Names(), (std::vector<std::string>{"WipeController"}));
    const int loads = eng::SceneManager::LoadCount();

    // E = 1 200 from 300 units x 4; no coins, no bonus.
    EXPECT_EQ(AcceptAndReload(), 2400);
    EXPECT_EQ(eng::SceneManager::LoadCount(), loads + 1);
    EXPECT_EQ(SaveManager::GetCurrentWipe(), 1);
    EXPECT_FLOAT_EQ(SaveManager::GetCurrentRecord(), 100.0f);
    EXPECT_FLOAT_EQ(SaveManager::GetOldHeight(), 200.0f);
    EXPECT_FLOAT_EQ(WipeController::GetBonusEarning(), 2.0f);
    // The flight levels restart from 4 x 1 + 1 = 5 (speed 3.4 x (7 + 1 x 5), tank 3.4 x (6 + 2 x 5)),
    // while the panel keeps the bought levels.
    EXPECT_EQ(SaveManager::GetOldSpeedUpdate(), 7);
    EXPECT_EQ(SaveManager::GetOldFuelUpdate(), 3);
    EXPECT_EQ(SaveManager::GetSpeedUpdate(), 7);
    EXPECT_EQ(SaveManager::GetFuelUpdate(), 3);
    float speed = 0.0f, tank = 0.0f;
    UpgradeManager::GetSpeed(speed, false);
    UpgradeManager::GetFuel(tank, false);
    EXPECT_FLOAT_EQ(speed, 3.4f * (7.0f + 1.0f * 5.0f));
    EXPECT_FLOAT_EQ(tank, 3.4f * (6.0f + 2.0f * 5.0f));
    // Cleared by the move, so the new scene's first frame drew the competitor lines anew.
    EXPECT_EQ(BotsRecord::CountReload, 1);

    using namespace StoreKeys;
    EXPECT_EQ(eng::Store::GetInt(NumSkinPlanet), 1);
    EXPECT_EQ(eng::Store::GetInt(NewPlanet(1)), 1);
    EXPECT_EQ(eng::Store::GetInt(NewSkins("Planet")), 1);
    EXPECT_EQ(eng::Store::GetInt(NumSkin), 8);
    EXPECT_EQ(eng::Store::GetInt(New(8)), 1);
    EXPECT_EQ(eng::Store::GetInt(OpenSaveRocket(8)), 1);

    ASSERT_EQ(Events("level_end").size(), 1u);
    EXPECT_EQ(Events("level_end")[0]["ints"][1], 1200);
    // The new record's rockets come first (4, 10 and 20 % of 5 000 m are below 1 200 m), then the world's
    // two.
    auto unlocks = Events("cosmetic_unlock");
    ASSERT_EQ(unlocks.size(), 5u);
    EXPECT_EQ(unlocks[3]["strings"], nlohmann::json({"World_1", "world"}));
    EXPECT_EQ(unlocks[4]["strings"], nlohmann::json({"Rocket_World_1", "rocket"}));
    // Planet 1 opens at 1 250 units over the first world's base: 5 000 displayed metres.
    EXPECT_EQ(unlocks[3]["ints"][0], 5000);
    EXPECT_EQ(unlocks[4]["ints"][0], 5000);
    EXPECT_EQ(social_->Count("Open Planet"), 1);
    for (const auto& e : social_->events)
        if (e.name == "Open Planet") {
            ASSERT_EQ(e.parameters.size(), 1u);
            EXPECT_EQ(e.parameters.begin()->first,
                      "Planet \xE2\x84\x96"
                      "2");
        }

    // After the reload the world's rocket flies, while the selected identity stays the one it was.
    Frames(2);
    EXPECT_TRUE(Active("Rocket_World_1"));
    EXPECT_FALSE(Active("Rocket_0"));
    EXPECT_EQ(Rocket().Skin->gameObject()->name(), "Rocket_World_1");
    EXPECT_FLOAT_EQ(Rocket().TotalFuel, 3.4f * (6.0f + 2.0f * 5.0f))
        << "the new world's rocket takes the tank";
    EXPECT_EQ(SkinsController::CurrentSkinRocket, ListRockets::Rocket_0);
    EXPECT_TRUE(Active("Planet_1"));
    EXPECT_FALSE(Active("Planet_0"));
    EXPECT_FALSE(Active("WipeWindow"));
}

// The rebase with an explosion's flight (full money, no record) and the floor at the ground.
TEST_F(WipeTest, AMoveAfterAnExplosionPaysInFullAndRebasesTheEarlierRecord) {
    struct Case {
        float record;
        float expectRecord, expectBase;
    } cases[] = {
        {250.0f, 150.0f, 100.0f},  // 250 -> N = 100
        {150.0f, 150.0f, 0.0f},    // N = 0
        {50.0f, 50.0f, 0.0f},      // N would be -100: the base stays at the ground
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        TearDown();
        SetUp();
        SaveManager::SetCurrentRecord(c.record);
        Boot();
        EndFlightAtNextPlanet(300.0f, true);
        EXPECT_EQ(AcceptAndReload(), 2400);
        EXPECT_FLOAT_EQ(SaveManager::GetCurrentRecord(), c.expectRecord);
        EXPECT_FLOAT_EQ(SaveManager::GetOldHeight(), c.expectBase);
        EXPECT_EQ(SaveManager::GetCurrentWipe(), 1);
    }
}

TEST_F(WipeTest, EachOpeningMovesOnceAndTheLastWorldNeverOpens) {
    Boot();
    EndFlightAtNextPlanet(300.0f);
    const int64_t before = SaveManager::GetMoney();
    Wipe().StartWipe();
    Wipe().StartWipe();
    EXPECT_EQ(SaveManager::GetMoney() - before, 2400);
    EXPECT_EQ(SaveManager::GetCurrentWipe(), 1);
    Frames(2);

    SaveManager::SetCurrentWipe(7);
    StartSceneSetting::LoadScene("MainScene");
    Frames(2);
    EXPECT_FALSE(Wipe().ShowWindowWipe(false));
    EXPECT_FALSE(Active("WipeWindow"));
    const int64_t money = SaveManager::GetMoney();
    Wipe().StartWipe();
    EXPECT_EQ(SaveManager::GetMoney(), money);
    EXPECT_EQ(SaveManager::GetCurrentWipe(), 7);
}

TEST_F(WipeTest, TheBonusLabelNamesTheNextWorldsMultiplier) {
    struct Case {
        int stage;
        const char* language;
        const char* text;
    } cases[] = {{0, "English", "ALL EARNINGS x2"},       {1, "English", "ALL EARNINGS x3"},
                 {6, "English", "ALL EARNINGS x8"},       {7, "English", "ALL EARNINGS x2"},
                 {1, "German", "ALLE EINNAHMEN x3"},      {6, "Spanish", "TODAS LAS GANANCIAS x8"},
                 {0, "Spanish", "TODAS LAS GANANCIAS x2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.stage));
        TearDown();
        SetUp();
        SaveManager::SetCurrentWipe(c.stage);
        device_->SetSystemLanguage(c.language);
        Boot();
        EXPECT_EQ(TextOf("BonusEarning"), c.text);
        if (c.stage < 7) {
            EXPECT_EQ(game::test::On<eng::ui::Image>("WorldIcon")->sprite(), art::kPlanets[c.stage + 1]);
        }
    }
}

TEST_F(WipeTest, DecliningAfterAFlightOpensTheResultsOnceTheFadeIsDone) {
    Boot();
    EndFlightAtNextPlanet(300.0f);
    Tap("WipeCancelButton");
    Frames(18);  // 0.3 s after the press
    EXPECT_FALSE(ResultsOpen());
    Frames(10);
    EXPECT_TRUE(ResultsOpen());
    EXPECT_FALSE(Active("WipeWindow"));
    EXPECT_EQ(SaveManager::GetCurrentWipe(), 0);
    EXPECT_EQ(OpenWindows::Names(), (std::vector<std::string>{"FinalWindow"}));
}

// From the planet list: no flight in the scene, so the credit comes from the base height alone and
// no record is stored; declining brings the menu back instead of the results.
TEST_F(WipeTest, TheMoveFromThePlanetListPaysForTheBaseHeightAlone) {
    SaveManager::SetOldHeight(400);
    SaveManager::SetCurrentRecord(1300.0f);
    Boot();
    Frames(1);
    Tap("PlanetSkinsButton");
    Frames(30);
    Tap("PlanetButton_1");
    Frames(40);
    ASSERT_TRUE(Active("WipeWindow"));
    EXPECT_TRUE(WipeController::_isMenu);
    EXPECT_FLOAT_EQ(UICounts::Single()->StartMenu->alpha(), 0.0f);

    Tap("WipeCancelButton");
    Frames(30);
    EXPECT_FALSE(Active("WipeWindow"));
    EXPECT_FALSE(ResultsOpen());
    EXPECT_FALSE(WipeController::_isMenu);
    EXPECT_FLOAT_EQ(UICounts::Single()->StartMenu->alpha(), 1.0f);

    Tap("PlanetButton_1");
    Frames(40);
    // 400 x 4 = 1 600, doubled.
    EXPECT_EQ(AcceptAndReload(), 3200);
    EXPECT_FLOAT_EQ(SaveManager::GetCurrentRecord(), 100.0f);
    EXPECT_FLOAT_EQ(SaveManager::GetOldHeight(), 1600.0f);
    EXPECT_EQ(SaveManager::GetCurrentWipe(), 1);
}

}  // namespace
}  // namespace progression::test
