#include "data/SettingsChecks.h"

#include <algorithm>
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
