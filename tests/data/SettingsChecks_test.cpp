/*
 * Sends settings documents as JSON through the fixture's Live, then reads the outcome from the
 * static getters of OutsideParameters and from the warnings held by a LogCapture. The first test
 * walks a table of documents that each break one derived value, the second shows which value a
 * refused field falls back to, and the third sends zeros that have to pass. Values taken from one
 * document are still in force when the next arrives, which the second test relies on.
 */
#include "data/SettingsChecks.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/LiveSettingsTest.h"
#include "data/OutsideParameters.h"
#include "data/ProjectGameSettings.h"
#include "engine/Log.h"
#include "platform/LocalServicesKit.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;

class SettingsChecksTest : public LiveSettingsTest {};

// Each document would stall every flight or make buying pay; the fields that feed the broken
// value keep what the game ran on, and a harmless field sent alongside is still taken.
TEST_F(SettingsChecksTest, ABrokenDerivedValueKeepsItsFieldsAndTakesTheRest) {
    // A row fills either gameplay or upgrades and leaves the other as an empty string; the loop
    // tells them apart by their first character.
    struct Case {
        const char* name;
        const char* gameplay;  // members of "gameplaySettings", without braces
        const char* upgrades;  // members of "upgradeSettings", without braces
        const char* refused;   // the derived value the warning names
        // A plain function pointer is enough because the getters are static. Getter and JSON key
        // can differ: MultiplierCostSpeed is read through MultiplierSpeed, and Ftue.SlowStrength
        // through ForceSlowdown.
        float (*read)();       // one of the fields that must keep its value
        float kept;
    };
    // The kept numbers are the values in force before the row's document arrives. 3e38 still fits
    // a float, whose largest value is about 3.4e38, so that row fails on what is computed from the
    // field and not on the field itself.
    const Case cases[] = {
        {"no acceleration", R"("AccelerationMultiplier": 0)", "", "the climb",
         &OutsideParameters::AccelerationMultiplier, 1.0f},
        {"negative acceleration", R"("AccelerationMultiplier": -2)", "", "the climb",
         &OutsideParameters::AccelerationMultiplier, 1.0f},
        {"overflowing acceleration", R"("AccelerationMultiplier": 3e38)", "", "the climb",
         &OutsideParameters::AccelerationMultiplier, 1.0f},
        {"no top speed", "", R"("speed": {"DefaultSpeed": -1, "IncreaseSpeed": 0})", "the top speed",
         &OutsideParameters::DefaultSpeed, 7.0f},
        {"a falling top speed", "", R"("speed": {"IncreaseSpeed": -1})", "the top speed",
         &OutsideParameters::IncreaseSpeed, 1.0f},
        {"endless release", R"("DeccelerationMultiplier": 1e30)", "", "the release time",
         &OutsideParameters::DeccelerationMultiplier, 1.0f},
        {"no tank", "", R"("fuel": {"FirstConstantFuel": 0.01})", "the tank",
         &OutsideParameters::FirstConstantFuel, 3.4f},
        {"free speed levels", "", R"("speed": {"cost": {"MultiplierCostSpeed": 0}})", "the speed prices",
         &OutsideParameters::MultiplierSpeed, 4.0f},
        {"paid for buying fuel", "", R"("fuel": {"cost": {"DefaultCostFuel": -40}})", "the fuel prices",
         &OutsideParameters::DefaultCostFuel, 40.0f},
        {"earnings levels that turn free after level 30", "",
         R"("earnings": {"cost": {"DefaultCostEarn": -1, "SecondConstantCostEarn": -1000}})",
         "the earnings prices", &OutsideParameters::DefaultCostEarn, 40.0f},
        {"cheap offline levels", "", R"("offline": {"cost": {"MultiplierCostOffline": 0.001}})",
         "the offline prices", &OutsideParameters::MultiplierOffline, 4.0f},
        {"air threshold at its bound", R"("AirEffects": 1)", "", "the dome thresholds",
         &OutsideParameters::AirEffects, 0.0f},
        {"fire threshold past its bound", R"("FireAirEffects": 1.5)", "", "the dome thresholds",
         &OutsideParameters::FireAirEffects, 0.6f},
        {"glow threshold at the outline's bound", R"("RedGlowEffects": 0.85)", "", "the glow threshold",
         &OutsideParameters::RedGlowEffects, 0.55f},
        {"steam threshold that the level raises past its bound", R"("SteamEffects": 0.75)", "",
         "the steam threshold", &OutsideParameters::SteamEffects, 0.4f},
        {"a slow-motion floor near 0", R"("Ftue": {"SlowStrength": 0.01})", "", "the slow-motion floor",
         &OutsideParameters::ForceSlowdown, 0.6f},
        {"a tiny slow-motion floor", R"("Ftue": {"SlowStrength": 1e-6})", "", "the slow-motion floor",
         &OutsideParameters::ForceSlowdown, 0.6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once before the body; running it again here, with
        // TearDown at the end of the loop, keeps the rows apart.
        SetUp();
        // CountBots comes first, so the comma is added only when the row has gameplay members. "no
        // acceleration" gives "CountBots": 5, "AccelerationMultiplier": 0, while a row with
        // upgrades alone sends just CountBots in this group.
        std::string gameplay = std::string(R"("CountBots": 5)") + (*c.gameplay ? ", " : "") + c.gameplay;
        std::string json = std::string(R"({"gameplaySettings": {)") + gameplay + "}";
        if (*c.upgrades) json += std::string(R"(, "upgradeSettings": {)") + c.upgrades + "}";
        json += "}";
        // Opened after SetUp and inside the loop, so the count below covers this row's document
        // alone.
        LogCapture log;
        Live(json);
        EXPECT_FLOAT_EQ(c.read(), c.kept);
        EXPECT_EQ(OutsideParameters::CountBots(), 5) << "a field no check refuses is taken as sent";
        // One refused value gives one warning, even where two fields feed it, as in "no top
        // speed", which sends both DefaultSpeed and IncreaseSpeed.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.refused));
        TearDown();
    }
}

TEST_F(SettingsChecksTest, TheFieldsOfAFailingValueKeepTheirPreviousLiveValues) {
    Live(
        R"({"gameplaySettings": {"AccelerationMultiplier": 2}, "upgradeSettings": {"speed": {"DefaultSpeed": 9}}})");
    // Stops here if the first document was not taken, since the check for 2 after the second one
    // would then prove nothing.
    ASSERT_FLOAT_EQ(OutsideParameters::AccelerationMultiplier(), 2.0f);
    LogCapture log;
    Live(
        R"({"gameplaySettings": {"AccelerationMultiplier": 0}, "upgradeSettings": {"speed": {"DefaultSpeed": 9}}})");
    // The default is 1, as the table above shows, so 2 can only come from the first document.
    EXPECT_FLOAT_EQ(OutsideParameters::AccelerationMultiplier(), 2.0f) << "the value before, not the default";
    EXPECT_FLOAT_EQ(OutsideParameters::DefaultSpeed(), 9.0f);
    // The warning also gives the path of the field it holds back, besides the derived value's name
    // that the table looks for.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gameplaySettings.AccelerationMultiplier"));
}

TEST_F(SettingsChecksTest, ValuesWithAMeaningAtZeroAreTaken) {
    // A single capture covers the whole document, so the count of 0 also speaks for fields that
    // are not read back below, such as TimeToOpenParachute.
    LogCapture log;
    Live(R"({"gameplaySettings": {"TimeToOpenParachute": 0, "AirEffects": 0, "CountBots": 0,
             "CountWithoutDoubleScore": 0, "OverheatSpeed": 0, "EarningsAtNewRecord": 0,
             "ExplorersPackCash": {"CashDayTwo": 0}, "Ftue": {"SlowStrength": 0}},
             "upgradeSettings": {"speed": {"CountToFreeSpeed": 0, "MaxLevelSpeed": 0},
                                 "offline": {"DefaultOffline": 0, "StartOfflineSecondAndroid": 999}},
             "customiseSettings": {"worldSettings": {"PercentOfHeightToPalnet": 0}},
             "gameAssetsSettings": {"rewardVideos": {"finalExplosionTimeAcceleration": 0}}})");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    EXPECT_EQ(OutsideParameters::CountBots(), 0);
    EXPECT_EQ(OutsideParameters::MaxLevelSpeed(), 0);
    // Exactly 0 passes although 0.01 and 1e-6 are refused in the table: the floor may be absent,
    // but not close to 0.
    EXPECT_FLOAT_EQ(OutsideParameters::ForceSlowdown(), 0.0f) << "0 switches the slow motion off";
    EXPECT_FLOAT_EQ(OutsideParameters::PercentOfHeightToPalnet(), 0.0f);
    // The document gives 999 under the Android key only, and this getter still answers 0.
    EXPECT_EQ(OutsideParameters::StartOfflineSecond(), 0);
}

}  // namespace
