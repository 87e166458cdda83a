#include "data/SettingsChecks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <type_traits>
#include <variant>

#include "data/ProjectGameSettings.h"
#include "data/UpgradePrice.h"
#include "engine/Log.h"

namespace {

using FieldRef = std::variant<float*, int32_t*>;

struct Field {
    const char* name;
    FieldRef (*in)(ProjectGameSettings&);
};

#define SETTINGS_FIELD(path)                                               \
    Field {                                                                \
#path, [](ProjectGameSettings & d) -> FieldRef { return &d.path; } \
    }

struct Check {
    const char* value;  // what is derived, as the warning names it
    std::vector<Field> fields;
    bool (*passes)(const ProjectGameSettings&);
};

// A flight level is the stored level minus the level at the last world move, plus 4 per world
// stage (at most 7) and 1: from 1 up to the cap plus 29. The upgrade formulas are linear in it, so
// both ends bound every level between.
constexpr int64_t kMostExtraFlightLevels = 4 * 7 + 1;

int64_t HighestFlightLevel(int32_t cap) {
    return std::max<int64_t>(cap, 0) + kMostExtraFlightLevels;
}

template <class F>
bool AtBothEnds(int32_t cap, F&& ok) {
    return ok(1.0f) && ok(static_cast<float>(HighestFlightLevel(cap)));
}

float TopSpeed(const Speed& s, float n) {
    return s.FirstConstantSpeed * (s.DefaultSpeed + s.IncreaseSpeed * n);
}

bool TopSpeedWorks(const ProjectGameSettings& d) {
    const Speed& s = d.upgradeSettings.speed;
    return AtBothEnds(s.MaxLevelSpeed, [&](float n) {
        const float v = TopSpeed(s, n);
        return std::isfinite(v) && v > 0.0f;
    });
}

// The climb per frame: top speed x throttle x the multiplier x the physics step.
bool ClimbWorks(const ProjectGameSettings& d) {
    const Speed& s = d.upgradeSettings.speed;
    const float m = d.gameplaySettings.AccelerationMultiplier;
    return AtBothEnds(s.MaxLevelSpeed, [&](float n) {
        const float v = TopSpeed(s, n) * m;
        return std::isfinite(v) && v > 0.0f;
    });
}

// Fuel is held in [0, tank - 1]: a tank below 1 has no room at all.
bool TankWorks(const ProjectGameSettings& d) {
    const Fuel& f = d.upgradeSettings.fuel;
    return AtBothEnds(f.MaxLevelFuel, [&](float n) {
        const float v = f.FirstConstantFuel * (f.DefaultFuel + f.IncreaseFuel * n);
        return std::isfinite(v) && v >= 1.0f;
    });
}

// Seconds per unit of throttle after a release. Longer than this, a released throttle never comes
// down within any flight and the results never show.
constexpr float kLongestRelease = 600.0f;

bool ReleaseWorks(const ProjectGameSettings& d) {
    const Speed& s = d.upgradeSettings.speed;
    const float m = d.gameplaySettings.DeccelerationMultiplier;
    return AtBothEnds(s.MaxLevelSpeed, [&](float n) {
        const float diff = TopSpeed(s, n) - s.DefaultSpeed;
        const float v = m * (diff > 0.0f ? diff / 21.0f : diff);
        return std::isfinite(v) && std::fabs(v) <= kLongestRelease;
    });
}

// Every level that can be bought (below the cap) must cost something. The price grows with the
// level for any sound constants; the first levels are where bad ones show, and past a long run of
// levels only the last one is looked at.
constexpr int32_t kLevelsPriced = 100000;

bool PricesWork(int32_t cap, float first, int32_t defaultCost, int32_t second, float multiplier) {
    auto positive = [&](int32_t level) {
        return UpgradePriceFormula(level, first, static_cast<float>(defaultCost), static_cast<float>(second),
                                   multiplier) > 0;
    };
    const int32_t levels = std::max(cap, 1);
    for (int32_t level = 0; level < std::min(levels, kLevelsPriced); ++level)
        if (!positive(level)) return false;
    return positive(levels - 1);
}

bool SpeedPricesWork(const ProjectGameSettings& d) {
    const Speed& u = d.upgradeSettings.speed;
    return PricesWork(u.MaxLevelSpeed, u.cost.FirstConstantCostSpeed, u.cost.DefaultCostSpeed,
                      u.cost.SecondConstantCostSpeed, u.cost.MultiplierCostSpeed);
}
bool FuelPricesWork(const ProjectGameSettings& d) {
    const Fuel& u = d.upgradeSettings.fuel;
    return PricesWork(u.MaxLevelFuel, u.cost.FirstConstantCostFuel, u.cost.DefaultCostFuel,
                      u.cost.SecondConstantCostFuel, u.cost.MultiplierCostFuel);
}
bool EarningsPricesWork(const ProjectGameSettings& d) {
    const Earnings& u = d.upgradeSettings.earnings;
    return PricesWork(u.MaxLevelEarning, u.cost.FirstConstantCostEarn, u.cost.DefaultCostEarn,
                      u.cost.SecondConstantCostEarn, u.cost.MultiplierCostEarn);
}
bool OfflinePricesWork(const ProjectGameSettings& d) {
    const Offline& u = d.upgradeSettings.offline;
    return PricesWork(u.MaxLevelOffline, u.cost.FirstConstantCostOffline, u.cost.DefaultCostOffline,
                      u.cost.SecondConstantCostOffline, u.cost.MultiplierCostOffline);
}

// The domes divide by (1 - air threshold) and (1 - fire threshold).
bool DomeThresholdsWork(const ProjectGameSettings& d) {
    return d.gameplaySettings.AirEffects < 1.0f && d.gameplaySettings.FireAirEffects < 1.0f;
}
// The red glow divides by (1 - x), the outline glow by (0.85 - x).
bool GlowThresholdWork(const ProjectGameSettings& d) {
    return d.gameplaySettings.RedGlowEffects < 0.85f;
}
// The steam divides by (0.8 - x), where x is the threshold raised by up to 0.1 with the speed level.
bool SteamThresholdWorks(const ProjectGameSettings& d) {
    return d.gameplaySettings.SteamEffects + 0.1f < 0.8f;
}

// The slow motion's recovery adds 4 x the scaled frame time, which shrinks with the time scale:
// from 0.05 it takes under a second, from a floor just above 0 it never comes back. A floor of 0
// or below switches the slow motion off altogether and stalls nothing.
constexpr float kLowestSlowdownFloor = 0.05f;

bool SlowdownFloorWorks(const ProjectGameSettings& d) {
    const float floor = d.gameplaySettings.Ftue.SlowStrength;
    return floor <= 0.0f || floor >= kLowestSlowdownFloor;
}

// How far a full tank at the lowest levels lifts the rocket, in world units. The climb moves the
// rocket by top speed x throttle x the multiplier x the physics step once a frame, and the flight tick
// burns 0.5 x throttle of fuel 40 times a second: the throttle cancels out, so a tank (less the unit
// it can never hold) climbs tank x top speed x multiplier x 0.02 x 60 / 20. A rocket that does not
// rise past its best height plus one never meets the sink test, and the flight never ends; five units
// keep a margin for the glide after the tank runs dry and a slower frame rate.
constexpr float kPhysicsStep = 0.02f;
constexpr float kFramesPerSecond = 60.0f;
constexpr float kFuelPerSecond = 0.5f * 40.0f;
constexpr float kLeastClimb = 5.0f;

template <class F>
float LowestAtEnds(int32_t cap, F&& value) {
    return std::min(value(1.0f), value(static_cast<float>(HighestFlightLevel(cap))));
}

bool ClimbOffThePadWorks(const ProjectGameSettings& d) {
    const Speed& s = d.upgradeSettings.speed;
    const Fuel& f = d.upgradeSettings.fuel;
    // Both figures are positive at both ends by now and linear in their level, so their lowest
    // values are at an end.
    const float speed = LowestAtEnds(s.MaxLevelSpeed, [&](float n) { return TopSpeed(s, n); });
    const float room = LowestAtEnds(f.MaxLevelFuel, [&](float n) {
        return f.FirstConstantFuel * (f.DefaultFuel + f.IncreaseFuel * n) - 1.0f;
    });
    const float climb = room * speed * d.gameplaySettings.AccelerationMultiplier * kPhysicsStep *
                        kFramesPerSecond / kFuelPerSecond;
    return std::isfinite(climb) && climb >= kLeastClimb;
}

// The final explosion holds its throttle, then lowers it, for whole seconds each, and the flight
// waits for both: a minute each is far more than the show needs, and at 2147483647 ms the flight
// never ends. Below 0 the phase would be skipped, which no setting means.
constexpr int32_t kLongestExplosionPhase = 60;

bool ExplosionPhaseWorks(int32_t milliseconds) {
    const int32_t seconds = milliseconds / 1000;
    return seconds >= 0 && seconds <= kLongestExplosionPhase;
}
bool ExplosionHoldWorks(const ProjectGameSettings& d) {
    return ExplosionPhaseWorks(d.gameAssetsSettings.rewardVideos.finalExplosionTimeAcceleration);
}
bool ExplosionSlowdownWorks(const ProjectGameSettings& d) {
    return ExplosionPhaseWorks(d.gameAssetsSettings.rewardVideos.finalExplosionTimeSlowdown);
}

// The competitor lines are made once per run, one slot each: tens of thousands take seconds and
// hundreds of megabytes at every start, and a screen shows a handful.
constexpr int32_t kMostBots = 100;

bool BotCountWorks(const ProjectGameSettings& d) {
    return d.gameplaySettings.CountBots >= 0 && d.gameplaySettings.CountBots <= kMostBots;
}

// A day of the special event pays its cash as it stands: negative cash takes money away for good.
constexpr int32_t kMostDayCash = 1000000000;

bool DayCashWorks(int32_t cash) {
    return cash >= 0 && cash <= kMostDayCash;
}
bool DayTwoCashWorks(const ProjectGameSettings& d) {
    return DayCashWorks(d.gameplaySettings.ExplorersPackCash.CashDayTwo);
}
bool DayThreeCashWorks(const ProjectGameSettings& d) {
    return DayCashWorks(d.gameplaySettings.ExplorersPackCash.CashDayThree);
}
bool DayFourCashWorks(const ProjectGameSettings& d) {
    return DayCashWorks(d.gameplaySettings.ExplorersPackCash.CashDayFour);
}

// The time away is paid less the grace delay and up to the cap, all in whole seconds: a negative
// grace pays a start right after a quit as a long absence, and a grace past the cap never pays.
// Both platforms' graces are checked: the document is the same on every device.
bool OfflineGraceWorks(const ProjectGameSettings& d) {
    const Offline& o = d.upgradeSettings.offline;
    const int32_t cap = o.EndOfflineSecond / 1000;
    for (int32_t grace : {o.StartOfflineSecondAndroid / 1000, o.StartOfflineSecond / 1000})
        if (grace < 0 || grace > cap) return false;
    return true;
}

// The most one credit may add to the money total. Money is a 64-bit count, but a credit near its
// limit pins it there for good; a trillion is far beyond anything the upgrades are priced for.
constexpr float kMostCredit = 1e12f;
// The best a credit is multiplied by: the x3 video, then the doubling every credit gets.
constexpr float kMostCreditFactor = 3.0f * 2.0f;
// The flight the money checks price: the best height plus the world base height, in world units, in
// the last world. A full tank at the highest built-in levels climbs about 155,000 units.
constexpr float kHighestFlight = 1e6f;
constexpr float kMetresPerUnit = 4.0f;
constexpr float kLastWorldBonus = 8.0f;

// The earnings percentage at the lowest and the highest level.
std::array<float, 2> EarningsPercentages(const Earnings& e) {
    return {e.DefaultEarn,
            e.DefaultEarn + e.IncreaseEarn * static_cast<float>(std::max(e.MaxLevelEarning, 0))};
}

// Only the top is bounded: the credits themselves never let a factor below 0 turn into a charge.
bool CreditWithin(float credit) {
    return !std::isnan(credit) && credit * kMostCreditFactor <= kMostCredit;
}

// The results and world-move credits pay the flight's earned amount at the earnings percentage, after
// an overheat explosion scaled by the game-over factor. In float as the results window computes it.
bool FlightCreditWorks(const ProjectGameSettings& d) {
    const Earnings& e = d.upgradeSettings.earnings;
    const float height = std::trunc(kHighestFlight * kMetresPerUnit * kLastWorldBonus);
    for (float h : {height, std::trunc(e.EarningsAtGameOver * height)})
        for (float percentage : EarningsPercentages(e))
            if (!CreditWithin(std::trunc(h / 100.0f * (percentage + 100.0f)))) return false;
    return true;
}

// The new-record bonus, credited with the flight, for a record of the highest flight. A bonus at or
// below 0 pays the least bonus instead.
bool RecordBonusWorks(const ProjectGameSettings& d) {
    const GameplaySettings& g = d.gameplaySettings;
    for (float percentage : EarningsPercentages(d.upgradeSettings.earnings)) {
        const float a =
            std::trunc(kHighestFlight * kMetresPerUnit / 100.0f * (percentage + 100.0f) * kLastWorldBonus);
        const float bonus = g.EarningsAtNewRecordMultiplier * (g.EarningsAtNewRecord * a);
        if (!CreditWithin(bonus)) return false;
    }
    return true;
}

// Offline income for the longest absence paid, at the lowest and the highest offline level. An
// amount below 1 pays 1.
bool OfflineCreditWorks(const ProjectGameSettings& d) {
    const Offline& o = d.upgradeSettings.offline;
    const float seconds = static_cast<float>(std::max(o.EndOfflineSecond / 1000, 0));
    for (int64_t level : {int64_t{0}, static_cast<int64_t>(std::max(o.MaxLevelOffline, 0))}) {
        const int64_t n = level + 1;
        const float perMinute = static_cast<float>(o.FirstConstantOffline) *
                                (o.DefaultOffline + o.IncreaseOffline * static_cast<float>(n * n));
        const float amount = perMinute / 60.0f * seconds;
        if (!CreditWithin(amount)) return false;
    }
    return true;
}

// The next planet starts above the space line by the share of the distance to its opening height.
// Every pair of a space line and a next planet is one a world can show; a billion world units is far
// above any flight and keeps the planet's slide in finite numbers.
constexpr float kFarthestPlanet = 1e9f;

bool PlanetOffsetWorks(const ProjectGameSettings& d) {
    const WorldSettings& w = d.customiseSettings.worldSettings;
    const int32_t open[] = {w.HeightOpenPlanet_2, w.HeightOpenPlanet_3, w.HeightOpenPlanet_4,
                            w.HeightOpenPlanet_5, w.HeightOpenPlanet_6, w.HeightOpenPlanet_7,
                            w.HeightOpenPlanet_8};
    const int32_t space[] = {w.HeightSpaceLinePlanet_1, w.HeightSpaceLinePlanet_2, w.HeightSpaceLinePlanet_3,
                             w.HeightSpaceLinePlanet_4, w.HeightSpaceLinePlanet_5, w.HeightSpaceLinePlanet_6,
                             w.HeightSpaceLinePlanet_7, w.HeightSpaceLinePlanet_8};
    for (int32_t to : open)
        for (int32_t from : space) {
            // Displayed metres to world units, in whole numbers as the heights are read.
            const float s = static_cast<float>(from / 4);
            const float offset = w.PercentOfHeightToPalnet * (static_cast<float>(to / 4) - s);
            if (!std::isfinite(offset) || std::fabs(offset) > kFarthestPlanet) return false;
        }
    return true;
}

const std::vector<Check>& Table() {
    static const std::vector<Check> table = {
        {"the top speed",
         {SETTINGS_FIELD(upgradeSettings.speed.FirstConstantSpeed),
          SETTINGS_FIELD(upgradeSettings.speed.DefaultSpeed),
          SETTINGS_FIELD(upgradeSettings.speed.IncreaseSpeed)},
         &TopSpeedWorks},
        {"the climb", {SETTINGS_FIELD(gameplaySettings.AccelerationMultiplier)}, &ClimbWorks},
        {"the tank",
         {SETTINGS_FIELD(upgradeSettings.fuel.FirstConstantFuel),
          SETTINGS_FIELD(upgradeSettings.fuel.DefaultFuel),
          SETTINGS_FIELD(upgradeSettings.fuel.IncreaseFuel)},
         &TankWorks},
        {"the climb off the pad",
         {SETTINGS_FIELD(gameplaySettings.AccelerationMultiplier),
          SETTINGS_FIELD(upgradeSettings.speed.FirstConstantSpeed),
          SETTINGS_FIELD(upgradeSettings.speed.DefaultSpeed),
          SETTINGS_FIELD(upgradeSettings.speed.IncreaseSpeed),
          SETTINGS_FIELD(upgradeSettings.fuel.FirstConstantFuel),
          SETTINGS_FIELD(upgradeSettings.fuel.DefaultFuel),
          SETTINGS_FIELD(upgradeSettings.fuel.IncreaseFuel)},
         &ClimbOffThePadWorks},
        {"the release time",
         {SETTINGS_FIELD(gameplaySettings.DeccelerationMultiplier),
          SETTINGS_FIELD(upgradeSettings.speed.FirstConstantSpeed),
          SETTINGS_FIELD(upgradeSettings.speed.DefaultSpeed),
          SETTINGS_FIELD(upgradeSettings.speed.IncreaseSpeed)},
         &ReleaseWorks},
        {"the speed prices",
         {SETTINGS_FIELD(upgradeSettings.speed.cost.FirstConstantCostSpeed),
          SETTINGS_FIELD(upgradeSettings.speed.cost.DefaultCostSpeed),
          SETTINGS_FIELD(upgradeSettings.speed.cost.SecondConstantCostSpeed),
          SETTINGS_FIELD(upgradeSettings.speed.cost.MultiplierCostSpeed)},
         &SpeedPricesWork},
        {"the fuel prices",
         {SETTINGS_FIELD(upgradeSettings.fuel.cost.FirstConstantCostFuel),
          SETTINGS_FIELD(upgradeSettings.fuel.cost.DefaultCostFuel),
          SETTINGS_FIELD(upgradeSettings.fuel.cost.SecondConstantCostFuel),
          SETTINGS_FIELD(upgradeSettings.fuel.cost.MultiplierCostFuel)},
         &FuelPricesWork},
        {"the earnings prices",
         {SETTINGS_FIELD(upgradeSettings.earnings.cost.FirstConstantCostEarn),
          SETTINGS_FIELD(upgradeSettings.earnings.cost.DefaultCostEarn),
          SETTINGS_FIELD(upgradeSettings.earnings.cost.SecondConstantCostEarn),
          SETTINGS_FIELD(upgradeSettings.earnings.cost.MultiplierCostEarn)},
         &EarningsPricesWork},
        {"the offline prices",
         {SETTINGS_FIELD(upgradeSettings.offline.cost.FirstConstantCostOffline),
          SETTINGS_FIELD(upgradeSettings.offline.cost.DefaultCostOffline),
          SETTINGS_FIELD(upgradeSettings.offline.cost.SecondConstantCostOffline),
          SETTINGS_FIELD(upgradeSettings.offline.cost.MultiplierCostOffline)},
         &OfflinePricesWork},
        {"the dome thresholds",
         {SETTINGS_FIELD(gameplaySettings.AirEffects), SETTINGS_FIELD(gameplaySettings.FireAirEffects)},
         &DomeThresholdsWork},
        {"the glow threshold", {SETTINGS_FIELD(gameplaySettings.RedGlowEffects)}, &GlowThresholdWork},
        {"the steam threshold", {SETTINGS_FIELD(gameplaySettings.SteamEffects)}, &SteamThresholdWorks},
        {"the slow-motion floor", {SETTINGS_FIELD(gameplaySettings.Ftue.SlowStrength)}, &SlowdownFloorWorks},
        {"the final-explosion hold",
         {SETTINGS_FIELD(gameAssetsSettings.rewardVideos.finalExplosionTimeAcceleration)},
         &ExplosionHoldWorks},
        {"the final-explosion slowdown",
         {SETTINGS_FIELD(gameAssetsSettings.rewardVideos.finalExplosionTimeSlowdown)},
         &ExplosionSlowdownWorks},
        {"the competitor count", {SETTINGS_FIELD(gameplaySettings.CountBots)}, &BotCountWorks},
        {"the cash of day 2",
         {SETTINGS_FIELD(gameplaySettings.ExplorersPackCash.CashDayTwo)},
         &DayTwoCashWorks},
        {"the cash of day 3",
         {SETTINGS_FIELD(gameplaySettings.ExplorersPackCash.CashDayThree)},
         &DayThreeCashWorks},
        {"the cash of day 4",
         {SETTINGS_FIELD(gameplaySettings.ExplorersPackCash.CashDayFour)},
         &DayFourCashWorks},
        {"the offline grace",
         {SETTINGS_FIELD(upgradeSettings.offline.StartOfflineSecondAndroid),
          SETTINGS_FIELD(upgradeSettings.offline.StartOfflineSecond),
          SETTINGS_FIELD(upgradeSettings.offline.EndOfflineSecond)},
         &OfflineGraceWorks},
        {"the flight credit",
         {SETTINGS_FIELD(upgradeSettings.earnings.DefaultEarn),
          SETTINGS_FIELD(upgradeSettings.earnings.IncreaseEarn),
          SETTINGS_FIELD(upgradeSettings.earnings.MaxLevelEarning),
          SETTINGS_FIELD(upgradeSettings.earnings.EarningsAtGameOver)},
         &FlightCreditWorks},
        {"the new-record bonus",
         {SETTINGS_FIELD(gameplaySettings.EarningsAtNewRecord),
          SETTINGS_FIELD(gameplaySettings.EarningsAtNewRecordMultiplier)},
         &RecordBonusWorks},
        {"the offline credit",
         {SETTINGS_FIELD(upgradeSettings.offline.FirstConstantOffline),
          SETTINGS_FIELD(upgradeSettings.offline.DefaultOffline),
          SETTINGS_FIELD(upgradeSettings.offline.IncreaseOffline),
          SETTINGS_FIELD(upgradeSettings.offline.MaxLevelOffline),
          SETTINGS_FIELD(upgradeSettings.offline.EndOfflineSecond)},
         &OfflineCreditWorks},
        {"the planet offset",
         {SETTINGS_FIELD(customiseSettings.worldSettings.PercentOfHeightToPalnet)},
         &PlanetOffsetWorks},
    };
    return table;
}

#undef SETTINGS_FIELD

}  // namespace

std::vector<std::string> SettingsChecks::Apply(ProjectGameSettings& document,
                                               const ProjectGameSettings& previous) {
    // The previous values are read through the same accessors, so they need a mutable copy.
    ProjectGameSettings before = previous;
    std::vector<std::string> failed;
    std::vector<std::string> restored;
    // In table order: a later value is checked with the fields an earlier check put back.
    for (const Check& check : Table()) {
        if (check.passes(document)) continue;
        failed.emplace_back(check.value);
        for (const Field& f : check.fields) {
            std::visit(
                [](auto* to, auto* from) { *to = static_cast<std::remove_pointer_t<decltype(to)>>(*from); },
                f.in(document), f.in(before));
            if (std::find(restored.begin(), restored.end(), f.name) == restored.end())
                restored.emplace_back(f.name);
        }
    }
    if (failed.empty()) return failed;
    std::string values, fields;
    for (const auto& v : failed) values += (values.empty() ? "" : ", ") + v;
    for (const auto& f : restored) fields += (fields.empty() ? "" : ", ") + f;
    eng::Log::Warning("Remote settings: the new values would break " + values + "; these fields keep their " +
                      "previous values: " + fields);
    return failed;
}
