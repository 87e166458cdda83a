#include "progression/UpgradeManager.h"

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"

namespace {
int32_t FlightLevel(int32_t level, int32_t levelAtLastMove) {
    return level - levelAtLastMove + 4 * SaveManager::GetCurrentWipe() + 1;
}
}  // namespace

void UpgradeManager::GetSpeed(float& speed, bool fullLevel) {
    const int32_t level = SaveManager::GetSpeedUpdate();
    const int32_t n = fullLevel ? level + 1 : FlightLevel(level, SaveManager::GetOldSpeedUpdate());
    speed = OutsideParameters::FirstConstantSpeed() *
            (OutsideParameters::DefaultSpeed() + OutsideParameters::IncreaseSpeed() * static_cast<float>(n));
}

void UpgradeManager::GetFuel(float& fuel, bool fullLevel) {
    const int32_t level = SaveManager::GetFuelUpdate();
    const int32_t n = fullLevel ? level + 1 : FlightLevel(level, SaveManager::GetOldFuelUpdate());
    fuel = OutsideParameters::FirstConstantFuel() *
           (OutsideParameters::DefaultFuel() + OutsideParameters::IncreaseFuel() * static_cast<float>(n));
}

float UpgradeManager::GetEarnings() {
    return OutsideParameters::DefaultEarn() +
           OutsideParameters::IncreaseEarn() * static_cast<float>(SaveManager::GetEarnUpdate());
}

void UpgradeManager::GetTemp(float& plus, float& minus) {
    plus = OutsideParameters::OverheatSpeed();
    minus = OutsideParameters::OverheatCooldownSpeed();
}
