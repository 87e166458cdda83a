#pragma once
// The four upgrades and their panel. So far only the values the flight reads are here, at the
// stored levels; prices and the panel come with the upgrades work.
#include "frame/MonoSingleton.h"

class UpgradeManager : public MonoSingleton<UpgradeManager> {
public:
    // Top speed in world units per second at full throttle. With `fullLevel` the panel's level
    // (speed level + 1); otherwise the flight level, which restarts after a world move: speed
    // level - level at the last move + 4 x world stage + 1.
    static void GetSpeed(float& speed, bool fullLevel);
    // Tank size in fuel units, with the levels counted as for the speed.
    static void GetFuel(float& fuel, bool fullLevel);
    // The earnings percentage: payouts are multiplied by (percentage + 100) / 100.
    static float GetEarnings();
    // The remote heat rates per flight tick, as the settings give them; no level enters.
    static void GetTemp(float& plus, float& minus);
};
