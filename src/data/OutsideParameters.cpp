/*
 * Serves single game settings out of one ProjectGameSettings document. Each getter goes through
 * Doc, which asks ProjectSettings for the current document, fetches one when none is held, and
 * falls back to the built-in defaults when the kit has none. Fetch runs a new document through
 * SettingsChecks before the getters can reach it. The document belongs to the services kit: s_held
 * only watches whether it is still alive, and _projectSettings is the typed pointer to the same
 * object. Some getters also convert units, so their results can differ from the raw field.
 */
#include "data/OutsideParameters.h"

#include "data/ProjectGameSettings.h"
#include "data/SettingsChecks.h"
#include "engine/Log.h"
#include "platform/ServicesKit.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {

#if defined(__APPLE__) && TARGET_OS_IPHONE
// TARGET_OS_IPHONE is set for the whole iOS family, iPads and the simulator included, not for
// phones alone.
constexpr bool kIsIPhone = true;
#else
// A Mac build lands here too, and so takes the Android value in StartOfflineSecond.
constexpr bool kIsIPhone = false;
#endif

// Set while the missing document has already been logged. Without a document each getter call
// fetches again, and this flag keeps that from writing a warning every time.
bool g_reportedMissing = false;

// Built at first use and kept for the rest of the run, so references to it stay valid. It is both
// the fallback of Doc and the first "previous" document in Fetch.
const ProjectGameSettings& BuiltInDefaults() {
    static const ProjectGameSettings defaults;
    return defaults;
}

}  // namespace

// Asks the kit for its current document, checks it and makes it the one the getters read. If there
// is none, or it is of another type, the held document is dropped and the defaults take over.
void OutsideParameters::Fetch() {
    // The document the app ships: the built-in defaults of every record.
    if (!ServicesKit::ShippedSettings())
        ServicesKit::ShipSettings([] { return std::make_shared<ProjectGameSettings>(); });
    // What the game ran on until now: a value a new document breaks keeps it.
    const ProjectGameSettings previous =
        _projectSettings && !s_held.expired() ? *_projectSettings : BuiltInDefaults();
    // The previous values were copied before this call, not referenced, so they survive even if
    // the kit replaces or frees the old document here.
    std::shared_ptr<KitSettingsDocument> doc = ServicesKit::Get().RemoteSettingsRecord();
    // Gives null both for a missing document and for one of another class, so the two cases share
    // the path below.
    auto* settings = dynamic_cast<ProjectGameSettings*>(doc.get());
    if (settings) {
        // Must come before _projectSettings is set, so that no getter reads a value that has not
        // been checked. The checks work on the kit's own object, not on a copy.
        SettingsChecks::Apply(*settings, previous);
        // A weak reference: it does not keep the document alive, it only tells ProjectSettings
        // when the kit has let go of it.
        s_held = doc;
        _projectSettings = settings;
        // Rearms the warning, so losing the document later is logged again.
        g_reportedMissing = false;
        return;
    }
    // Both members are cleared together; a pointer left behind would outlive the reference that
    // vouches for it.
    s_held.reset();
    _projectSettings = nullptr;
    if (!g_reportedMissing)
        eng::Log::Warning(
            "Remote settings: the services kit has no ProjectGameSettings document; the built-in "
            "defaults apply");
    g_reportedMissing = true;
}

// Returns the held document, fetching first if needed. The result is null when the kit has no
// suitable document, so callers that need a value go through Doc instead.
ProjectGameSettings* OutsideParameters::ProjectSettings() {
    // An expired reference means _projectSettings points at a freed object, so it is replaced
    // before anyone reads through it.
    if (!_projectSettings || s_held.expired()) Fetch();
    return _projectSettings;
}

// Fetches even when the held document is still alive, which ProjectSettings would not do.
// CheckTarvokSDK calls it once a settings change is pending.
void OutsideParameters::RefreshData() {
    Fetch();
}

// Forgets the held document and rearms the warning, so the next getter fetches anew. Settings
// already shipped to the kit are not withdrawn.
void OutsideParameters::ResetForTests() {
    s_held.reset();
    _projectSettings = nullptr;
    g_reportedMissing = false;
}

// Never null: the live document, or the defaults. The reference is good only until the next fetch,
// which may let the document go, so read from it at once and do not store it.
const ProjectGameSettings& OutsideParameters::Doc() {
    const ProjectGameSettings* d = ProjectSettings();
    return d ? *d : BuiltInDefaults();
}

float OutsideParameters::AccelerationMultiplier() {
    return Doc().gameplaySettings.AccelerationMultiplier;
}
float OutsideParameters::AirEffects() {
    return Doc().gameplaySettings.AirEffects;
}
bool OutsideParameters::CollectDownwards() {
    return Doc().gameAssetsSettings.collectDownwards;
}
// Backed by FirstSlowdownOverheat in the Ftue record; the getter and the field do not share a
// name.
bool OutsideParameters::CoolSlowdownEnable() {
    return Doc().gameplaySettings.Ftue.FirstSlowdownOverheat;
}
int32_t OutsideParameters::CountBots() {
    return Doc().gameplaySettings.CountBots;
}
int32_t OutsideParameters::CountToFreeEarn() {
    return Doc().upgradeSettings.earnings.CountToFreeEarn;
}
int32_t OutsideParameters::CountToFreeFuel() {
    return Doc().upgradeSettings.fuel.CountToFreeFuel;
}
int32_t OutsideParameters::CountToFreeOffline() {
    return Doc().upgradeSettings.offline.CountToFreeOffline;
}
int32_t OutsideParameters::CountToFreeSpeed() {
    return Doc().upgradeSettings.speed.CountToFreeSpeed;
}
int32_t OutsideParameters::CountToUpgradeLabelEarn() {
    return Doc().upgradeSettings.earnings.CountToUpgradeLabelEarn;
}
int32_t OutsideParameters::CountToUpgradeLabelFuel() {
    return Doc().upgradeSettings.fuel.CountToUpgradeLabelFuel;
}
int32_t OutsideParameters::CountToUpgradeLabelOffline() {
    return Doc().upgradeSettings.offline.CountToUpgradeLabelOffline;
}
int32_t OutsideParameters::CountToUpgradeLabelSpeed() {
    return Doc().upgradeSettings.speed.CountToUpgradeLabelSpeed;
}
int32_t OutsideParameters::CountWithoutDoubleScore() {
    return Doc().gameplaySettings.CountWithoutDoubleScore;
}
float OutsideParameters::DeccelerationMultiplier() {
    return Doc().gameplaySettings.DeccelerationMultiplier;
}
// Costs are handed out as float, which holds whole numbers exactly only up to 16,777,216; above
// that, a cost may be rounded to a neighbour.
float OutsideParameters::DefaultCostEarn() {
    return static_cast<float>(Doc().upgradeSettings.earnings.cost.DefaultCostEarn);
}
float OutsideParameters::DefaultCostFuel() {
    return static_cast<float>(Doc().upgradeSettings.fuel.cost.DefaultCostFuel);
}
float OutsideParameters::DefaultCostOffline() {
    return static_cast<float>(Doc().upgradeSettings.offline.cost.DefaultCostOffline);
}
float OutsideParameters::DefaultCostSpeed() {
    return static_cast<float>(Doc().upgradeSettings.speed.cost.DefaultCostSpeed);
}
float OutsideParameters::DefaultEarn() {
    return Doc().upgradeSettings.earnings.DefaultEarn;
}
float OutsideParameters::DefaultFuel() {
    return Doc().upgradeSettings.fuel.DefaultFuel;
}
float OutsideParameters::DefaultOffline() {
    return Doc().upgradeSettings.offline.DefaultOffline;
}
float OutsideParameters::DefaultSpeed() {
    return Doc().upgradeSettings.speed.DefaultSpeed;
}
// Lives with the earnings upgrade, while the two new-record values below come from the gameplay
// record.
float OutsideParameters::EarningsAtGameOver() {
    return Doc().upgradeSettings.earnings.EarningsAtGameOver;
}
float OutsideParameters::EarningsAtNewRecord() {
    return Doc().gameplaySettings.EarningsAtNewRecord;
}
float OutsideParameters::EarningsAtNewRecordMultiplier() {
    return Doc().gameplaySettings.EarningsAtNewRecordMultiplier;
}
// The document holds thousandths of the unit returned. The result is whole and cut toward zero:
// 7,200,000 gives 7200, and 1999 gives 1. Unlike StartOfflineSecond, one value serves all
// platforms.
int32_t OutsideParameters::EndOfflineSecond() {
    return Doc().upgradeSettings.offline.EndOfflineSecond / 1000;
}
// The switch is the extraGasTank field; the rate and the reward that go with it are the two
// getters below.
bool OutsideParameters::ExtraFuelEnable() {
    return Doc().gameAssetsSettings.rewardVideos.extraGasTank;
}
float OutsideParameters::ExtraGasAppearRate() {
    return Doc().gameAssetsSettings.rewardVideos.ExtraGasAppearRate;
}
float OutsideParameters::ExtraGasFuelReward() {
    return Doc().gameAssetsSettings.rewardVideos.ExtraGasFuelReward;
}
float OutsideParameters::FinalExplosionAppearRate() {
    return Doc().gameAssetsSettings.rewardVideos.finalExplosionAppearRate;
}
bool OutsideParameters::FinalExplosionEnable() {
    return Doc().gameAssetsSettings.rewardVideos.finalExplosion;
}
float OutsideParameters::FinalExplosionStartingAcceleration() {
    return Doc().gameAssetsSettings.rewardVideos.finalExplosionStartingAcceleration;
}
// The division happens before the cast, so a whole-number field keeps only full units: 2000 gives
// 2.0. TimeToOpenParachute casts first and keeps the fraction.
float OutsideParameters::FinalExplosionTimeAcceleration() {
    return static_cast<float>(Doc().gameAssetsSettings.rewardVideos.finalExplosionTimeAcceleration / 1000);
}
// Same conversion as FinalExplosionTimeAcceleration, with the division inside the cast.
float OutsideParameters::FinalExplosionTimeSlowdown() {
    return static_cast<float>(Doc().gameAssetsSettings.rewardVideos.finalExplosionTimeSlowdown / 1000);
}
float OutsideParameters::FireAirEffects() {
    return Doc().gameplaySettings.FireAirEffects;
}
float OutsideParameters::FirstConstantCostEarn() {
    return Doc().upgradeSettings.earnings.cost.FirstConstantCostEarn;
}
float OutsideParameters::FirstConstantCostFuel() {
    return Doc().upgradeSettings.fuel.cost.FirstConstantCostFuel;
}
float OutsideParameters::FirstConstantCostOffline() {
    return Doc().upgradeSettings.offline.cost.FirstConstantCostOffline;
}
float OutsideParameters::FirstConstantCostSpeed() {
    return Doc().upgradeSettings.speed.cost.FirstConstantCostSpeed;
}
float OutsideParameters::FirstConstantFuel() {
    return Doc().upgradeSettings.fuel.FirstConstantFuel;
}
// Converted to float like the costs, so that the fuel, offline and speed constants all reach
// callers as one type.
float OutsideParameters::FirstConstantOffline() {
    return static_cast<float>(Doc().upgradeSettings.offline.FirstConstantOffline);
}
float OutsideParameters::FirstConstantSpeed() {
    return Doc().upgradeSettings.speed.FirstConstantSpeed;
}
// Reads SlowStrength from the Ftue record, next to the switch that CoolSlowdownEnable returns.
float OutsideParameters::ForceSlowdown() {
    return Doc().gameplaySettings.Ftue.SlowStrength;
}
// World heights stand in the document at four times the value the game gets. The quotient is cut
// to a whole number, so 1000 and 1003 both give 250. All planet getters share this rule, and a
// comparison with the raw field must allow for it.
int32_t OutsideParameters::HeightOpenPlanet_2() {
    return Doc().customiseSettings.worldSettings.HeightOpenPlanet_2 / 4;
}
int32_t OutsideParameters::HeightOpenPlanet_3() {
    return Doc().customiseSettings.worldSettings.HeightOpenPlanet_3 / 4;
}
int32_t OutsideParameters::HeightOpenPlanet_4() {
    return Doc().customiseSettings.worldSettings.HeightOpenPlanet_4 / 4;
}
int32_t OutsideParameters::HeightOpenPlanet_5() {
    return Doc().customiseSettings.worldSettings.HeightOpenPlanet_5 / 4;
}
int32_t OutsideParameters::HeightOpenPlanet_6() {
    return Doc().customiseSettings.worldSettings.HeightOpenPlanet_6 / 4;
}
int32_t OutsideParameters::HeightOpenPlanet_7() {
    return Doc().customiseSettings.worldSettings.HeightOpenPlanet_7 / 4;
}
int32_t OutsideParameters::HeightOpenPlanet_8() {
    return Doc().customiseSettings.worldSettings.HeightOpenPlanet_8 / 4;
}
// Rocket heights are passed on as they stand, without the division by 4 that the planet heights go
// through.
int32_t OutsideParameters::HeightOpenRocket_1() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_1;
}
int32_t OutsideParameters::HeightOpenRocket_10() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_10;
}
int32_t OutsideParameters::HeightOpenRocket_2() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_2;
}
int32_t OutsideParameters::HeightOpenRocket_3() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_3;
}
int32_t OutsideParameters::HeightOpenRocket_4() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_4;
}
int32_t OutsideParameters::HeightOpenRocket_5() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_5;
}
int32_t OutsideParameters::HeightOpenRocket_6() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_6;
}
int32_t OutsideParameters::HeightOpenRocket_7() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_7;
}
int32_t OutsideParameters::HeightOpenRocket_8() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_8;
}
int32_t OutsideParameters::HeightOpenRocket_9() {
    return Doc().customiseSettings.rocketSettings.HeightOpenRocket_9;
}
// Space lines use the same division by 4 as the opening heights, so the two can be compared
// directly. They run from planet 1 to 8, while the opening heights start at planet 2.
int32_t OutsideParameters::HeightSpaceLinePlanet_1() {
    return Doc().customiseSettings.worldSettings.HeightSpaceLinePlanet_1 / 4;
}
int32_t OutsideParameters::HeightSpaceLinePlanet_2() {
    return Doc().customiseSettings.worldSettings.HeightSpaceLinePlanet_2 / 4;
}
int32_t OutsideParameters::HeightSpaceLinePlanet_3() {
    return Doc().customiseSettings.worldSettings.HeightSpaceLinePlanet_3 / 4;
}
int32_t OutsideParameters::HeightSpaceLinePlanet_4() {
    return Doc().customiseSettings.worldSettings.HeightSpaceLinePlanet_4 / 4;
}
int32_t OutsideParameters::HeightSpaceLinePlanet_5() {
    return Doc().customiseSettings.worldSettings.HeightSpaceLinePlanet_5 / 4;
}
int32_t OutsideParameters::HeightSpaceLinePlanet_6() {
    return Doc().customiseSettings.worldSettings.HeightSpaceLinePlanet_6 / 4;
}
int32_t OutsideParameters::HeightSpaceLinePlanet_7() {
    return Doc().customiseSettings.worldSettings.HeightSpaceLinePlanet_7 / 4;
}
int32_t OutsideParameters::HeightSpaceLinePlanet_8() {
    return Doc().customiseSettings.worldSettings.HeightSpaceLinePlanet_8 / 4;
}
float OutsideParameters::IncreaseEarn() {
    return Doc().upgradeSettings.earnings.IncreaseEarn;
}
float OutsideParameters::IncreaseFuel() {
    return Doc().upgradeSettings.fuel.IncreaseFuel;
}
float OutsideParameters::IncreaseOffline() {
    return Doc().upgradeSettings.offline.IncreaseOffline;
}
float OutsideParameters::IncreaseSpeed() {
    return Doc().upgradeSettings.speed.IncreaseSpeed;
}
int32_t OutsideParameters::MaxLevelEarning() {
    return Doc().upgradeSettings.earnings.MaxLevelEarning;
}
int32_t OutsideParameters::MaxLevelFuel() {
    return Doc().upgradeSettings.fuel.MaxLevelFuel;
}
int32_t OutsideParameters::MaxLevelOffline() {
    return Doc().upgradeSettings.offline.MaxLevelOffline;
}
int32_t OutsideParameters::MaxLevelSpeed() {
    return Doc().upgradeSettings.speed.MaxLevelSpeed;
}
// Days two to four each have a field of their own in ExplorersPackCash; there is no getter here
// for a first day.
int32_t OutsideParameters::MoneyRewardDay2() {
    return Doc().gameplaySettings.ExplorersPackCash.CashDayTwo;
}
int32_t OutsideParameters::MoneyRewardDay3() {
    return Doc().gameplaySettings.ExplorersPackCash.CashDayThree;
}
int32_t OutsideParameters::MoneyRewardDay4() {
    return Doc().gameplaySettings.ExplorersPackCash.CashDayFour;
}
// This multiplier belongs to the cost record (MultiplierCostEarn), not to the amount earned. The
// fuel, offline and speed versions below follow the same pattern.
float OutsideParameters::MultiplierEarn() {
    return Doc().upgradeSettings.earnings.cost.MultiplierCostEarn;
}
float OutsideParameters::MultiplierFuel() {
    return Doc().upgradeSettings.fuel.cost.MultiplierCostFuel;
}
float OutsideParameters::MultiplierOffline() {
    return Doc().upgradeSettings.offline.cost.MultiplierCostOffline;
}
float OutsideParameters::MultiplierSpeed() {
    return Doc().upgradeSettings.speed.cost.MultiplierCostSpeed;
}
// Backed by FtueOverheatText; NewStartText reads the matching FtueStartText from the same record.
bool OutsideParameters::NewCoolText() {
    return Doc().gameplaySettings.Ftue.FtueOverheatText;
}
// The switch is stored as playerRecord among the game asset settings.
bool OutsideParameters::NewLineEnable() {
    return Doc().gameAssetsSettings.playerRecord;
}
bool OutsideParameters::NewStartText() {
    return Doc().gameplaySettings.Ftue.FtueStartText;
}
int32_t OutsideParameters::OnButtonUpgradeEarning() {
    return Doc().upgradeSettings.earnings.OnButtonUpgradeEarning;
}
int32_t OutsideParameters::OnButtonUpgradeFuel() {
    return Doc().upgradeSettings.fuel.OnButtonUpgradeFuel;
}
int32_t OutsideParameters::OnButtonUpgradeOffline() {
    return Doc().upgradeSettings.offline.OnButtonUpgradeOffline;
}
int32_t OutsideParameters::OnButtonUpgradeSpeed() {
    return Doc().upgradeSettings.speed.OnButtonUpgradeSpeed;
}
// The document holds hundredths: 50 gives 0.5. The float divisor keeps the fraction whatever the
// field's type.
float OutsideParameters::OverheatCooldownSpeed() {
    return Doc().gameplaySettings.OverheatCooldownSpeed / 100.0f;
}
// Scaled by the same 100 as the cooldown, so heating and cooling stay in one unit; change both
// together.
float OutsideParameters::OverheatSpeed() {
    return Doc().gameplaySettings.OverheatSpeed / 100.0f;
}
bool OutsideParameters::ParallaxEnable() {
    return Doc().gameAssetsSettings.parallaxBackground;
}
// A plain pass-through: the division by 4 applies to the heights of this record, not to this
// value.
float OutsideParameters::PercentOfHeightToPalnet() {
    return Doc().customiseSettings.worldSettings.PercentOfHeightToPalnet;
}
// Stored under another name, gasExplosionMeters.
bool OutsideParameters::RedFuelEnable() {
    return Doc().gameAssetsSettings.gasExplosionMeters;
}
float OutsideParameters::RedGlowEffects() {
    return Doc().gameplaySettings.RedGlowEffects;
}
// Each of the three rocket switches under realLifeRockets is read separately; none implies
// another.
bool OutsideParameters::RocketEnable_Apollo() {
    return Doc().gameAssetsSettings.realLifeRockets.apollo;
}
bool OutsideParameters::RocketEnable_Falcon() {
    return Doc().gameAssetsSettings.realLifeRockets.spaceX;
}
bool OutsideParameters::RocketEnable_WW2() {
    return Doc().gameAssetsSettings.realLifeRockets.ww2Rockets;
}
// The second cost constants are cast to float, while the first ones are returned without a cast.
float OutsideParameters::SecondConstantCostEarn() {
    return static_cast<float>(Doc().upgradeSettings.earnings.cost.SecondConstantCostEarn);
}
float OutsideParameters::SecondConstantCostFuel() {
    return static_cast<float>(Doc().upgradeSettings.fuel.cost.SecondConstantCostFuel);
}
float OutsideParameters::SecondConstantCostOffline() {
    return static_cast<float>(Doc().upgradeSettings.offline.cost.SecondConstantCostOffline);
}
float OutsideParameters::SecondConstantCostSpeed() {
    return static_cast<float>(Doc().upgradeSettings.speed.cost.SecondConstantCostSpeed);
}
bool OutsideParameters::SeparationSideRocketsEnable() {
    return Doc().gameAssetsSettings.separationSideRockets;
}
bool OutsideParameters::ShowFreeButtonOnce() {
    return Doc().upgradeSettings.ShowFreeButtonOnce;
}
bool OutsideParameters::ShowTripleButtonOnce() {
    return Doc().gameplaySettings.ShowTripleButtonOnce;
}
// The only getter that chooses by platform: the iOS family reads StartOfflineSecond, all other
// builds StartOfflineSecondAndroid.
int32_t OutsideParameters::StartOfflineSecond() {
    // Taken once, so the choice below reads from a single document and costs one lookup.
    const ProjectGameSettings& d = Doc();
    // The parentheses make the division apply to whichever field was chosen. As with the end time,
    // 1999 gives 1.
    return (kIsIPhone ? d.upgradeSettings.offline.StartOfflineSecond
                      : d.upgradeSettings.offline.StartOfflineSecondAndroid) /
           1000;
}
float OutsideParameters::SteamEffects() {
    return Doc().gameplaySettings.SteamEffects;
}
// The cast comes before the division, so parts of a unit survive: 2500 gives 2.5.
float OutsideParameters::TimeToOpenParachute() {
    return static_cast<float>(Doc().gameplaySettings.TimeToOpenParachute) / 1000.0f;
}
float OutsideParameters::ZoomCameraMultiplier() {
    return Doc().gameplaySettings.ZoomCameraMultiplier;
}
