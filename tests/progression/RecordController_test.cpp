#include "engine/ui/Image.h"
#include "frame/StartSceneSetting.h"
#include "progression/ProgressionTestSupport.h"

namespace progression::test {
namespace {

class RecordTest : public GameRun {
protected:
    static RecordController& Record() { return *RecordController::Single(); }
    static float LineY() { return Record().transform().position().y; }
    static int FireWorksOn() {
        int on = 0;
        for (const auto& f : Record().FireWork) on += f->activeSelf();
        return on;
    }
    static float LabelX() { return Record().ToMove->transform().localPosition().x; }
};

TEST_F(RecordTest, TheLineStandsAtTheStoredRecord) {
    Boot();
    EXPECT_FLOAT_EQ(LineY(), 30.0f) << "a fresh game keeps the scene position";
    TearDown();
    SetUp();
    SaveManager::SetCurrentRecord(120.0f);
    Boot();
    EXPECT_FLOAT_EQ(LineY(), 120.0f);
}

// A first flight to 50: the show runs once during the descent (the line jumps up, the label slides
// out and back, the fireworks go off one after another) and the record is stored at the results.
TEST_F(RecordTest, ANewRecordPlaysTheShowOnceAndIsStoredAtTheResults) {
    Boot();
    const float x = LabelX();
    const float sceneY = LineY();
    Rocket()._currentHeight = 50.0f;
    EXPECT_TRUE(Record().CheckNewLine());
    EXPECT_FLOAT_EQ(SaveManager::GetCurrentRecord(), 0.0f) << "not stored by the test";
    Frames(3);
    EXPECT_LT(LabelX(), x) << "sliding aside";
    EXPECT_FLOAT_EQ(LineY(), sceneY);
    Frames(4);
    EXPECT_FLOAT_EQ(LineY(), 50.0f);
    EXPECT_EQ(FireWorksOn(), 0);
    Frames(6);  // 0.217 s
    EXPECT_EQ(FireWorksOn(), 1);
    Frames(6);  // 0.317 s
    EXPECT_EQ(FireWorksOn(), 2);
    Frames(3);  // 0.367 s
    EXPECT_EQ(FireWorksOn(), 3);
    EXPECT_FLOAT_EQ(LabelX(), x);
    EXPECT_FLOAT_EQ(Record().Line->color().a, 1.0f);

    EXPECT_TRUE(Record().CheckNewLine()) << "asked again in this scene";
    Results().ShowWindow();
    EXPECT_FLOAT_EQ(SaveManager::GetCurrentRecord(), 50.0f);
}

TEST_F(RecordTest, NoShowWithoutANewRecord) {
    struct Case {
        float best;
        bool boom;
    } cases[] = {{300.0f, true}, {100.0f, false}, {80.0f, false}};
    SaveManager::SetCurrentRecord(100.0f);
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.best);
        Rocket()._currentHeight = c.best;
        Rocket().Boom = c.boom;
        EXPECT_FALSE(Record().CheckNewLine());
        RecordController::SetRecord(c.best);
        Frames(30);
        EXPECT_FALSE(Record().isOn);
        EXPECT_EQ(FireWorksOn(), 0);
        EXPECT_FLOAT_EQ(SaveManager::GetCurrentRecord(), 100.0f);
        EXPECT_FALSE(Active("RecordText"));
    }
}

// The second planet at 5 000 world units makes one percent 50 units; a table entry of 10 opens at
// a record of 500, once ever.
TEST_F(RecordTest, RocketsReachedByHeightAreCountedOnce) {
    Live(R"({"customiseSettings": {"worldSettings": {"HeightOpenPlanet_2": 20000},
             "rocketSettings": {"HeightOpenRocket_1": 90, "HeightOpenRocket_2": 90, "HeightOpenRocket_3": 10,
                                "HeightOpenRocket_4": 90, "HeightOpenRocket_5": 90, "HeightOpenRocket_6": 90,
                                "HeightOpenRocket_7": 90}}})");
    Boot();
    const std::string newSkins = StoreKeys::NewSkins("Rocket");
    RecordController::SetRecord(499.0f);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::IsOpen(3)), 0);
    EXPECT_EQ(eng::Store::GetInt(newSkins), 0);

    RecordController::SetRecord(500.0f);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::IsOpen(3)), 1);
    EXPECT_EQ(eng::Store::GetInt(newSkins), 1);
    auto unlocks = Events("cosmetic_unlock");
    ASSERT_EQ(unlocks.size(), 1u);
    EXPECT_EQ(unlocks[0]["strings"], nlohmann::json({"Rocket_3", "rocket"}));
    // Displayed metres: 10 x (5 000 x 4 / 100); then the displayed record.
    EXPECT_EQ(unlocks[0]["ints"], nlohmann::json({2000, 2000}));

    RecordController::SetRecord(600.0f);
    EXPECT_EQ(eng::Store::GetInt(newSkins), 1);
    EXPECT_EQ(Events("cosmetic_unlock").size(), 1u);

    // The real-life rockets join the table only while their switch is on.
    Live(R"({"customiseSettings": {"rocketSettings": {"HeightOpenRocket_8": 12}},
             "gameAssetsSettings": {"realLifeRockets": {"ww2Rockets": false}}})");
    RecordController::SetRecord(650.0f);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::IsOpen(16)), 0);
    Live(R"({"customiseSettings": {"rocketSettings": {"HeightOpenRocket_8": 12}},
             "gameAssetsSettings": {"realLifeRockets": {"ww2Rockets": true}}})");
    // The panel's buttons, which name the rockets, take the new switch at the next scene load.
    StartSceneSetting::LoadScene("MainScene");
    Frames(2);
    RecordController::SetRecord(700.0f);
    EXPECT_EQ(eng::Store::GetInt(StoreKeys::IsOpen(16)), 1);
    EXPECT_EQ(eng::Store::GetInt(newSkins), 2);
    EXPECT_EQ(Events("cosmetic_unlock").back()["strings"], nlohmann::json({"Rocket_8", "rocket"}));
}

TEST_F(RecordTest, TheRemoteSwitchHidesOnlyTheLineImageFromTheLaunchOn) {
    Live(R"({"gameAssetsSettings": {"playerRecord": false}})");
    Boot();
    EXPECT_TRUE(Record().Line->gameObject()->activeSelf()) << "until the launch";
    MainObject::LaunchBeganAction.Invoke();
    EXPECT_FALSE(Record().NewLineEnable);
    EXPECT_FALSE(Record().Line->gameObject()->activeSelf());
    Rocket()._currentHeight = 40.0f;
    EXPECT_TRUE(Record().CheckNewLine());
    Frames(30);
    EXPECT_EQ(FireWorksOn(), 3) << "the rest of the show still runs";
    EXPECT_FLOAT_EQ(LineY(), 40.0f);
}

}  // namespace
}  // namespace progression::test
