/*
 * Sends remote settings documents to the game and checks that a value which would break a flight,
 * the prices or the money is refused while sound fields are still taken. The first group passes
 * JSON through Live, then compares the getters of OutsideParameters and the captured warnings with
 * what is expected. The second group writes a document into a data directory, plays a scripted
 * headless flight on it and inspects the error output and the printed states. Both groups
 * recognise a refusal by the name of the derived value in the warning text, so rewording a warning
 * means changing the tables here.
 */
#include "data/SettingsChecks.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "data/LiveSettingsTest.h"
#include "data/OutsideParameters.h"
#include "data/ProjectGameSettings.h"
#include "engine/Log.h"
#include "host/HostTestSupport.h"
#include "platform/LocalServicesKit.h"

namespace {

using eng::LogCapture;
using eng::LogLevel;

// It adds nothing to its base: Live, SetUp and TearDown, which the tests call directly, are all
// inherited.
class SettingsChecksTest : public LiveSettingsTest {};

// Each document would stall every flight, ruin the money or break what the game shows; the fields
// that feed the broken value keep what the game ran on, and a harmless field sent alongside is still
// taken.
TEST_F(SettingsChecksTest, ABrokenDerivedValueKeepsItsFieldsAndTakesTheRest) {
    // One row per document. The refused text has to match the wording of the warning, because the
    // test looks for it in the log.
    struct Case {
        const char* name;
        const char* json;     // a whole document
        const char* refused;  // the derived value the warning names
        // A plain function pointer, so a row can name a float getter directly. Integer getters are
        // wrapped in a lambda that casts to float; such a lambda must capture nothing, or it would
        // not convert to this type.
        float (*read)();      // one of the fields that must keep its value
        // The value in force before the document arrived. Whole numbers survive the cast to float
        // exactly up to 2^24, well above the largest one here, 86400.
        float kept;
    };
    using P = OutsideParameters;
    // Rows sit just past a bound as well as far past it: 101 competitors are refused where 100
    // pass, and a slowdown of 61000 ms where 60999 ms passes. An acceleration of 0.05 is above
    // zero, but a full tank then climbs only 26.2 x 27.2 x 0.05 x 0.06 = 2.14 units. The cap of
    // 30000 ms is a sound number by itself and fails only against the default grace of 60 s, so
    // that check has to look at both fields together.
    const Case cases[] = {
        {"no acceleration", R"({"gameplaySettings": {"AccelerationMultiplier": 0}})", "the climb",
         &P::AccelerationMultiplier, 1.0f},
        {"negative acceleration", R"({"gameplaySettings": {"AccelerationMultiplier": -2}})", "the climb",
         &P::AccelerationMultiplier, 1.0f},
        {"overflowing acceleration", R"({"gameplaySettings": {"AccelerationMultiplier": 3e38}})", "the climb",
         &P::AccelerationMultiplier, 1.0f},
        {"no top speed", R"({"upgradeSettings": {"speed": {"DefaultSpeed": -1, "IncreaseSpeed": 0}}})",
         "the top speed", &P::DefaultSpeed, 7.0f},
        {"a falling top speed", R"({"upgradeSettings": {"speed": {"IncreaseSpeed": -1}}})", "the top speed",
         &P::IncreaseSpeed, 1.0f},
        {"endless release", R"({"gameplaySettings": {"DeccelerationMultiplier": 1e30}})", "the release time",
         &P::DeccelerationMultiplier, 1.0f},
        {"no tank", R"({"upgradeSettings": {"fuel": {"FirstConstantFuel": 0.01}}})", "the tank",
         &P::FirstConstantFuel, 3.4f},
        // A full tank at level 1 lifts the rocket (27.2 - 1) x 27.2 x 0.06 = 42.8 units at the defaults.
        {"a climb of two units", R"({"gameplaySettings": {"AccelerationMultiplier": 0.05}})",
         "the climb off the pad", &P::AccelerationMultiplier, 1.0f},
        {"the least acceleration", R"({"gameplaySettings": {"AccelerationMultiplier": 1e-45}})",
         "the climb off the pad", &P::AccelerationMultiplier, 1.0f},
        {"a speed just above 0", R"({"upgradeSettings": {"speed": {"FirstConstantSpeed": 1e-20}}})",
         "the climb off the pad", &P::FirstConstantSpeed, 3.4f},
        {"a tank with no room", R"({"upgradeSettings": {"fuel": {"FirstConstantFuel": 0.125}}})",
         "the climb off the pad", &P::FirstConstantFuel, 3.4f},
        {"free speed levels", R"({"upgradeSettings": {"speed": {"cost": {"MultiplierCostSpeed": 0}}}})",
         "the speed prices", &P::MultiplierSpeed, 4.0f},
        {"paid for buying fuel", R"({"upgradeSettings": {"fuel": {"cost": {"DefaultCostFuel": -40}}}})",
         "the fuel prices", &P::DefaultCostFuel, 40.0f},
        {"earnings levels that turn free after level 30",
         R"({"upgradeSettings": {"earnings": {"cost": {"DefaultCostEarn": -1, "SecondConstantCostEarn": -1000}}}})",
         "the earnings prices", &P::DefaultCostEarn, 40.0f},
        {"cheap offline levels",
         R"({"upgradeSettings": {"offline": {"cost": {"MultiplierCostOffline": 0.001}}}})",
         "the offline prices", &P::MultiplierOffline, 4.0f},
        {"air threshold at its bound", R"({"gameplaySettings": {"AirEffects": 1}})", "the dome thresholds",
         &P::AirEffects, 0.0f},
        {"fire threshold past its bound", R"({"gameplaySettings": {"FireAirEffects": 1.5}})",
         "the dome thresholds", &P::FireAirEffects, 0.6f},
        {"glow threshold at the outline's bound", R"({"gameplaySettings": {"RedGlowEffects": 0.85}})",
         "the glow threshold", &P::RedGlowEffects, 0.55f},
        {"steam threshold that the level raises past its bound",
         R"({"gameplaySettings": {"SteamEffects": 0.75}})", "the steam threshold", &P::SteamEffects, 0.4f},
        {"a slow-motion floor near 0", R"({"gameplaySettings": {"Ftue": {"SlowStrength": 0.01}}})",
         "the slow-motion floor", &P::ForceSlowdown, 0.6f},
        {"a tiny slow-motion floor", R"({"gameplaySettings": {"Ftue": {"SlowStrength": 1e-6}}})",
         "the slow-motion floor", &P::ForceSlowdown, 0.6f},
        {"an endless final-explosion hold",
         R"({"gameAssetsSettings": {"rewardVideos": {"finalExplosionTimeAcceleration": 2147483647}}})",
         "the final-explosion hold", &P::FinalExplosionTimeAcceleration, 1.0f},
        {"a final-explosion slowdown of 61 s",
         R"({"gameAssetsSettings": {"rewardVideos": {"finalExplosionTimeSlowdown": 61000}}})",
         "the final-explosion slowdown", &P::FinalExplosionTimeSlowdown, 1.0f},
        {"a negative final-explosion slowdown",
         R"({"gameAssetsSettings": {"rewardVideos": {"finalExplosionTimeSlowdown": -5000}}})",
         "the final-explosion slowdown", &P::FinalExplosionTimeSlowdown, 1.0f},
        {"a hundred thousand competitors", R"({"gameplaySettings": {"CountBots": 100000}})",
         "the competitor count", [] { return static_cast<float>(P::CountBots()); }, 8.0f},
        {"101 competitors", R"({"gameplaySettings": {"CountBots": 101}})", "the competitor count",
         [] { return static_cast<float>(P::CountBots()); }, 8.0f},
        {"a negative competitor count", R"({"gameplaySettings": {"CountBots": -1}})", "the competitor count",
         [] { return static_cast<float>(P::CountBots()); }, 8.0f},
        {"a day that takes money", R"({"gameplaySettings": {"ExplorersPackCash": {"CashDayTwo": -1000000}}})",
         "the cash of day 2", [] { return static_cast<float>(P::MoneyRewardDay2()); }, 5000.0f},
        {"a day past a billion",
         R"({"gameplaySettings": {"ExplorersPackCash": {"CashDayThree": 1000000001}}})", "the cash of day 3",
         [] { return static_cast<float>(P::MoneyRewardDay3()); }, 10000.0f},
        {"a negative fourth day", R"({"gameplaySettings": {"ExplorersPackCash": {"CashDayFour": -1}}})",
         "the cash of day 4", [] { return static_cast<float>(P::MoneyRewardDay4()); }, 15000.0f},
        {"a negative grace", R"({"upgradeSettings": {"offline": {"StartOfflineSecondAndroid": -86400000}}})",
         "the offline grace", [] { return static_cast<float>(P::StartOfflineSecond()); }, 60.0f},
        {"the other platform's grace past the cap",
         R"({"upgradeSettings": {"offline": {"StartOfflineSecond": 86401000}}})", "the offline grace",
         [] { return static_cast<float>(P::ProjectSettings()->upgradeSettings.offline.StartOfflineSecond); },
         7000.0f},
        {"a cap below the grace", R"({"upgradeSettings": {"offline": {"EndOfflineSecond": 30000}}})",
         "the offline grace", [] { return static_cast<float>(P::EndOfflineSecond()); }, 86400.0f},
        {"earnings near the float limit", R"({"upgradeSettings": {"earnings": {"DefaultEarn": 1e20}}})",
         "the flight credit", &P::DefaultEarn, 0.0f},
        {"earnings that grow a million per level",
         R"({"upgradeSettings": {"earnings": {"IncreaseEarn": 1e6}}})", "the flight credit", &P::IncreaseEarn,
         2.0f},
        {"two billion earnings levels",
         R"({"upgradeSettings": {"earnings": {"MaxLevelEarning": 2000000000}}})", "the flight credit",
         [] { return static_cast<float>(P::MaxLevelEarning()); }, 300.0f},
        {"a game-over factor of 1e20", R"({"upgradeSettings": {"earnings": {"EarningsAtGameOver": 1e20}}})",
         "the flight credit", &P::EarningsAtGameOver, 0.1f},
        {"a record bonus near the float limit", R"({"gameplaySettings": {"EarningsAtNewRecord": 3e38}})",
         "the new-record bonus", &P::EarningsAtNewRecord, 0.05f},
        {"a record bonus multiplied by 1e10",
         R"({"gameplaySettings": {"EarningsAtNewRecordMultiplier": 1e10}})", "the new-record bonus",
         &P::EarningsAtNewRecordMultiplier, 1.0f},
        {"an offline rate near the float limit",
         R"({"upgradeSettings": {"offline": {"DefaultOffline": 3e38}}})", "the offline credit",
         &P::DefaultOffline, 0.15f},
        // 4 x (0.15 + 1000 x 301^2) a minute for a day, x 6: 3.1e12.
        {"an offline rate that grows a thousand per level",
         R"({"upgradeSettings": {"offline": {"IncreaseOffline": 1000}}})", "the offline credit",
         &P::IncreaseOffline, 0.1f},
        {"a planet past the float limit",
         R"({"customiseSettings": {"worldSettings": {"PercentOfHeightToPalnet": 3e38}}})",
         "the planet offset", &P::PercentOfHeightToPalnet, 0.09f},
        // The farthest pair by default: 8,750 - 625 units.
        {"a planet eight billion units up",
         R"({"customiseSettings": {"worldSettings": {"PercentOfHeightToPalnet": 1e6}}})", "the planet offset",
         &P::PercentOfHeightToPalnet, 0.09f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture is set up again for every row, because kept holds the starting values and no
        // row may inherit what an earlier one sent. The framework also calls SetUp before the body
        // and TearDown after it, so both have to bear being called twice in a row.
        SetUp();
        nlohmann::json document = nlohmann::json::parse(c.json);
        // Indexing creates the gameplaySettings object when the row has none, and otherwise adds a
        // sibling beside the refused field. This shows that a refusal drops single fields, not the
        // whole document or the whole section.
        document["gameplaySettings"]["CountWithoutDoubleScore"] = 5;
        // Opened after SetUp and just before Live, so that the count below covers this document
        // alone.
        LogCapture log;
        Live(document.dump());
        EXPECT_FLOAT_EQ(c.read(), c.kept);
        EXPECT_EQ(OutsideParameters::CountWithoutDoubleScore(), 5)
            << "a field no check refuses is taken as sent";
        // Exactly one warning: a document that trips a second check, or reports the same one
        // twice, fails here even if the right name appears.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.refused));
        TearDown();
    }
}

// The table above starts from the defaults, so it cannot tell "keeps the previous value" from
// "returns to the default". This test can, because an accepted document comes first.
TEST_F(SettingsChecksTest, TheFieldsOfAFailingValueKeepTheirPreviousLiveValues) {
    // Both values differ from their defaults (1 and 7), so a fall back to the defaults would be
    // visible afterwards.
    Live(
        R"({"gameplaySettings": {"AccelerationMultiplier": 2}, "upgradeSettings": {"speed": {"DefaultSpeed": 9}}})");
    // An assertion that stops the test: if the first document was not taken, the comparisons after
    // the second one would prove nothing.
    ASSERT_FLOAT_EQ(OutsideParameters::AccelerationMultiplier(), 2.0f);
    LogCapture log;
    // There is no reset between the two documents. Only the acceleration turns bad; the speed is
    // sent again unchanged, so it must read 9 whether it is kept or taken anew.
    Live(
        R"({"gameplaySettings": {"AccelerationMultiplier": 0}, "upgradeSettings": {"speed": {"DefaultSpeed": 9}}})");
    EXPECT_FLOAT_EQ(OutsideParameters::AccelerationMultiplier(), 2.0f) << "the value before, not the default";
    EXPECT_FLOAT_EQ(OutsideParameters::DefaultSpeed(), 9.0f);
    // The warning has to give the dotted path of the field in the document as well as the derived
    // value that the table looks for.
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gameplaySettings.AccelerationMultiplier"));
}

// Guards against checks that are too strict: for these fields zero is a usable setting, unlike the
// acceleration, where zero is refused.
TEST_F(SettingsChecksTest, ValuesWithAMeaningAtZeroAreTaken) {
    LogCapture log;
    // One document carries all the zeros, so they must also pass in combination. SlowStrength
    // passes at exactly 0 although 0.01 is refused, so its check cannot be a simple lower limit.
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
    EXPECT_FLOAT_EQ(OutsideParameters::ForceSlowdown(), 0.0f) << "0 switches the slow motion off";
    // With a share of 0 the background planet starts on the space line itself, because its offset
    // is this share times the distance from that line to the opening height.
    EXPECT_FLOAT_EQ(OutsideParameters::PercentOfHeightToPalnet(), 0.0f);
    // The document holds milliseconds and the getter whole seconds: 999 / 1000 drops to 0.
    EXPECT_EQ(OutsideParameters::StartOfflineSecond(), 0);
}

// The built-in defaults, and values at the edge of each bound, pass every check.
TEST_F(SettingsChecksTest, TheDefaultsAndValuesAtEachBoundAreTaken) {
    // The defaults are checked directly, without a document, and an empty result means nothing was
    // refused. A changed default or a tightened bound that no longer agree show up here.
    ProjectGameSettings defaults;
    EXPECT_TRUE(SettingsChecks::Apply(defaults, ProjectGameSettings()).empty());
    // Some bounds are one-sided: EarningsAtNewRecord passes at -3e38 although 3e38 is refused, and
    // negative earnings pass too. CashDayTwo sits exactly on its limit of 1000000000; the table
    // shows one more being refused for day three.
    LogCapture log;
    // A full tank at level 1 climbs 26.2 x 27.2 x 0.12 x 0.06 = 5.13 units.
    Live(R"({"gameplaySettings": {"AccelerationMultiplier": 0.12, "CountBots": 100,
             "EarningsAtNewRecord": -3e38, "ExplorersPackCash": {"CashDayTwo": 1000000000}},
             "upgradeSettings": {"earnings": {"DefaultEarn": -100, "EarningsAtGameOver": -1},
                                 "offline": {"StartOfflineSecondAndroid": 86400999, "StartOfflineSecond": 0}},
             "customiseSettings": {"worldSettings": {"PercentOfHeightToPalnet": -1.5}},
             "gameAssetsSettings": {"rewardVideos": {"finalExplosionTimeAcceleration": 60999,
                                                     "finalExplosionTimeSlowdown": -999}}})");
    // On failure the first captured line is printed to tell which check objected; the empty case
    // is handled because the message must not read the front of an empty list.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << (log.lines().empty() ? "" : log.lines().front().text);
    EXPECT_FLOAT_EQ(OutsideParameters::AccelerationMultiplier(), 0.12f);
    EXPECT_EQ(OutsideParameters::CountBots(), 100);
    EXPECT_EQ(OutsideParameters::MoneyRewardDay2(), 1000000000);
    // 86400999 ms becomes 86400 s, equal to the default cap, so the grace may reach the cap but
    // not pass it.
    EXPECT_EQ(OutsideParameters::StartOfflineSecond(), OutsideParameters::EndOfflineSecond());
    // Fractions of a second are cut off before the bound is applied: 60999 ms counts as 60 s and
    // passes.
    EXPECT_FLOAT_EQ(OutsideParameters::FinalExplosionTimeAcceleration(), 60.0f);
    // The cut goes towards zero, so -999 ms becomes 0 and passes, whereas -5000 ms stays negative
    // and is refused.
    EXPECT_FLOAT_EQ(OutsideParameters::FinalExplosionTimeSlowdown(), 0.0f);
    EXPECT_FLOAT_EQ(OutsideParameters::PercentOfHeightToPalnet(), -1.5f);
}

}  // namespace

namespace {

// Every float field of the document at `value`, nested as the records nest.
nlohmann::json EveryFloatAt(float value) {
    // The lambda calls itself for nested records, which is why it is held in a named std::function
    // and captured by reference. Fields that are neither floats nor records are left out of the
    // document. The cast of target is valid only for Record fields, so it has to stay behind the
    // type test.
    const std::function<nlohmann::json(KitServerObject&)> record = [&](KitServerObject& r) {
        nlohmann::json out = nlohmann::json::object();
        for (const KitField& f : r.DeclaredFields()) {
            if (f.type == KitField::Type::Float) out[std::string(f.fieldName)] = value;
            if (f.type == KitField::Type::Record)
                out[std::string(f.fieldName)] = record(*static_cast<KitServerObject*>(f.target));
        }
        return out;
    };
    // This object serves only as a map of the field names; its values are never read. It must
    // outlive the walk, which follows pointers into it.
    ProjectGameSettings document;
    nlohmann::json out;
    for (const auto& m : document.Members()) out[std::string(m.fieldName)] = record(*m.record);
    return out;
}

// Whole flights on the settings that stalled a flight, pinned the money or broke the state line: each
// is refused with a warning naming what it would break, and the flight ends with money a player can
// hold and a state line of numbers.
struct HostileSettings {
    // It becomes part of the test's full name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;      // the test's name
    const char* settings;  // the document; nullptr: every float at 1e-45
    const char* refused;
    bool restart = false;  // started again at once afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileSettings. Without it a parameter would be printed as raw bytes, including pointer values.
void PrintTo(const HostileSettings& settings, std::ostream* os) {
    *os << settings.name;
}

// It does not use the live-settings fixture: here the document reaches the game through a file, as
// part of a complete run.
class SettingsChecksInPlay : public ::testing::TestWithParam<HostileSettings> {};

TEST_P(SettingsChecksInPlay, AFlightOnThemEndsWithSoundMoney) {
    const HostileSettings& c = GetParam();
    const std::string dir = host_test::FreshDataDir("hostile");
    // The file has to be in place before the run starts. The unnamed stream is closed at the end
    // of this statement, so the contents are flushed by then. For the row without text, 1e-45f
    // rounds to the smallest positive float, which would slip past a check that only asks for more
    // than zero.
    std::ofstream(std::filesystem::path(dir) / LocalServicesKit::kRemoteSettingsFile)
        << (c.settings ? nlohmann::json::parse(c.settings) : EveryFloatAt(1e-45f)).dump();
    // The first state is taken once the flight should be over, the second after the final window
    // has been continued. The fixed seed makes the run repeatable.
    const auto r = host_test::RunHeadless(dir,
                                          "frames 10\npress PressArea\nwait 3\nrelease PressArea\nwait 30\n"
                                          "state\ntap ContinueButton\nframes 3\nstate\n",
                                          {"--seed", "7"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Both states are indexed below, so a missing one has to stop the test here.
    ASSERT_EQ(r.states.size(), 2u) << r.out;
    EXPECT_NE(r.err.find(c.refused), std::string::npos) << r.err;
    // The final window must be the only one open; a flight that stalled would not have brought it
    // up.
    EXPECT_EQ(r.states[0]["windows"], nlohmann::json::array({"FinalWindow"})) << "the flight ended";
    const int64_t money = r.states[1]["money"];
    // The two limits catch money that turned negative or vanished, and money pinned near the top
    // of its integer type.
    EXPECT_GT(money, 0);
    EXPECT_LE(money, int64_t{1'000'000'000'000});
    // JSON cannot express NaN or infinity, and the nlohmann writer puts null in their place, so
    // the word betrays a broken number anywhere in the output.
    EXPECT_EQ(r.out.find("null"), std::string::npos) << r.out;
    if (!c.restart) return;
    // Started again at once: no time away to pay for, whatever the grace said.
    const auto again = host_test::RunHeadless(dir, "frames 3\nstate\n", {"--seed", "7"});
    ASSERT_EQ(again.states.size(), 1u) << again.err;
    EXPECT_FALSE(again.states[0]["mining"]["shown"].get<bool>());
    // Equal money shows that nothing was credited between the two runs, even without a window to
    // announce it.
    EXPECT_EQ(again.states[0]["money"], money);
}

// Apart from the first row, these documents also appear in the table above; here they are followed
// through a whole flight. Only the negative grace asks for the second start. The closing lambda
// names each test after its row instead of its index.
INSTANTIATE_TEST_SUITE_P(
    Documents, SettingsChecksInPlay,
    ::testing::Values(
        HostileSettings{"EveryFloatAtTheLeastAboveZero", nullptr, "the climb off the pad"},
        HostileSettings{
            "AnEndlessFinalExplosion",
            R"({"gameAssetsSettings": {"rewardVideos": {"finalExplosionTimeAcceleration": 2147483647}}})",
            "the final-explosion hold"},
        HostileSettings{"EarningsOf1e20", R"({"upgradeSettings": {"earnings": {"DefaultEarn": 1e20}}})",
                        "the flight credit"},
        HostileSettings{"ARecordBonusNearTheFloatLimit",
                        R"({"gameplaySettings": {"EarningsAtNewRecord": 3e38}})", "the new-record bonus"},
        HostileSettings{"APlanetPastTheFloatLimit",
                        R"({"customiseSettings": {"worldSettings": {"PercentOfHeightToPalnet": 3e38}}})",
                        "the planet offset"},
        HostileSettings{"AHundredThousandCompetitors", R"({"gameplaySettings": {"CountBots": 100000}})",
                        "the competitor count"},
        HostileSettings{"ADayThatTakesMoney",
                        R"({"gameplaySettings": {"ExplorersPackCash": {"CashDayTwo": -1000000}}})",
                        "the cash of day 2"},
        HostileSettings{"AnOfflineRateNearTheFloatLimit",
                        R"({"upgradeSettings": {"offline": {"DefaultOffline": 3e38}}})",
                        "the offline credit"},
        HostileSettings{"ANegativeGrace",
                        R"({"upgradeSettings": {"offline": {"StartOfflineSecondAndroid": -86400000}}})",
                        "the offline grace", true}),
    [](const ::testing::TestParamInfo<HostileSettings>& p) { return std::string(p.param.name); });

}  // namespace
