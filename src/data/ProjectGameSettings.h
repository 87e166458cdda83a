#pragma once
// The remote settings document "ProjectGameSettings": every tuning value of the game in a tree of
// records, each field with its built-in default (the value a new record holds) and the server key
// the kit's server layer knows it by. Live values are applied by field name, case and all, nested
// as the records nest; the server keys play no part in that. Heights of worlds are in displayed
// metres, rocket opening heights in percent, times in milliseconds, the heat rates in hundredths:
// OutsideParameters converts them, and nothing else reads the document.
#include <cstdint>
#include <vector>

#include "platform/KitRecords.h"

// Cash of the free special-event days 4, 3 and 2.
class ExplorersPackCash : public KitServerObject {
public:
    int32_t CashDayFour = 15000;
    int32_t CashDayThree = 10000;
    int32_t CashDayTwo = 5000;

protected:
    void Declare() override;
};

// First-time hints and the first overheat slow-down.
class Ftue : public KitServerObject {
public:
    bool FirstSlowdownOverheat = true;
    bool FtueOverheatText = true;
    bool FtueStartText = true;
    float SlowStrength = 0.6f;

protected:
    void Declare() override;
};

// Movement and camera multipliers, effect thresholds, heat rates (in hundredths), competitor lines.
class GameplaySettings : public KitServerObject {
public:
    float AccelerationMultiplier = 1.0f;
    float DeccelerationMultiplier = 1.0f;
    float ZoomCameraMultiplier = 1.0f;
    int32_t TimeToOpenParachute = 0;
    float EarningsAtNewRecord = 0.05f;
    float EarningsAtNewRecordMultiplier = 1.0f;
    float AirEffects = 0.0f;
    float FireAirEffects = 0.6f;
    float SteamEffects = 0.4f;
    float RedGlowEffects = 0.55f;
    float OverheatSpeed = 0.6f;
    float OverheatCooldownSpeed = 0.65f;
    int32_t CountBots = 8;
    int32_t CountWithoutDoubleScore = 3;
    bool ShowTripleButtonOnce = false;
    ::ExplorersPackCash ExplorersPackCash;
    ::Ftue Ftue;

protected:
    void Declare() override;
};

// Price of a top-speed level.
class SpeedCost : public KitServerObject {
public:
    int32_t DefaultCostSpeed = 40;
    float FirstConstantCostSpeed = 0.4f;
    int32_t SecondConstantCostSpeed = 10;
    float MultiplierCostSpeed = 4.0f;

protected:
    void Declare() override;
};

// The top-speed upgrade.
class Speed : public KitServerObject {
public:
    SpeedCost cost;
    float DefaultSpeed = 7.0f;
    float IncreaseSpeed = 1.0f;
    float FirstConstantSpeed = 3.4f;
    int32_t OnButtonUpgradeSpeed = 1;
    int32_t MaxLevelSpeed = 300;
    int32_t CountToUpgradeLabelSpeed = 4;
    int32_t CountToFreeSpeed = 4;

protected:
    void Declare() override;
};

// Price of a fuel-tank level.
class FuelCost : public KitServerObject {
public:
    int32_t DefaultCostFuel = 40;
    float FirstConstantCostFuel = 0.5f;
    int32_t SecondConstantCostFuel = 10;
    float MultiplierCostFuel = 4.0f;

protected:
    void Declare() override;
};

// The fuel-tank upgrade.
class Fuel : public KitServerObject {
public:
    FuelCost cost;
    float DefaultFuel = 6.0f;
    float IncreaseFuel = 2.0f;
    float FirstConstantFuel = 3.4f;
    int32_t OnButtonUpgradeFuel = 1;
    int32_t MaxLevelFuel = 300;
    int32_t CountToFreeFuel = 4;
    int32_t CountToUpgradeLabelFuel = 4;

protected:
    void Declare() override;
};

// Price of an earnings level.
class EarningsCost : public KitServerObject {
public:
    int32_t DefaultCostEarn = 40;
    float FirstConstantCostEarn = 0.3f;
    int32_t SecondConstantCostEarn = 10;
    float MultiplierCostEarn = 4.0f;

protected:
    void Declare() override;
};

// The earnings-percentage upgrade.
class Earnings : public KitServerObject {
public:
    EarningsCost cost;
    float DefaultEarn = 0.0f;
    float IncreaseEarn = 2.0f;
    float EarningsAtGameOver = 0.1f;
    int32_t OnButtonUpgradeEarning = 1;
    int32_t MaxLevelEarning = 300;
    int32_t CountToFreeEarn = 4;
    int32_t CountToUpgradeLabelEarn = 4;

protected:
    void Declare() override;
};

// Price of an offline-income level.
class OfflineCost : public KitServerObject {
public:
    int32_t DefaultCostOffline = 40;
    float FirstConstantCostOffline = 0.2f;
    int32_t SecondConstantCostOffline = 10;
    float MultiplierCostOffline = 4.0f;

protected:
    void Declare() override;
};

// The offline-income upgrade and the limits of offline time (milliseconds).
class Offline : public KitServerObject {
public:
    OfflineCost cost;
    float DefaultOffline = 0.15f;
    float IncreaseOffline = 0.1f;
    int32_t FirstConstantOffline = 4;
    int32_t StartOfflineSecondAndroid = 60000;
    int32_t StartOfflineSecond = 7000;
    int32_t EndOfflineSecond = 86400000;
    int32_t OnButtonUpgradeOffline = 1;
    int32_t MaxLevelOffline = 300;
    int32_t CountToFreeOffline = 4;
    int32_t CountToUpgradeLabelOffline = 4;

protected:
    void Declare() override;
};

// The four upgrades.
class UpgradeSettings : public KitServerObject {
public:
    bool ShowFreeButtonOnce = false;
    Speed speed;
    Fuel fuel;
    Earnings earnings;
    Offline offline;

protected:
    void Declare() override;
};

// Opening heights of the rocket skins that open by height, in percent of the height scale.
class RocketSettings : public KitServerObject {
public:
    int32_t HeightOpenRocket_1 = 4;
    int32_t HeightOpenRocket_2 = 10;
    int32_t HeightOpenRocket_3 = 20;
    int32_t HeightOpenRocket_4 = 26;
    int32_t HeightOpenRocket_5 = 38;
    int32_t HeightOpenRocket_6 = 48;
    int32_t HeightOpenRocket_7 = 58;
    int32_t HeightOpenRocket_8 = 66;
    int32_t HeightOpenRocket_9 = 76;
    int32_t HeightOpenRocket_10 = 85;

protected:
    void Declare() override;
};

// Opening heights of worlds 2 to 8 and the space line of worlds 1 to 8, in displayed metres.
class WorldSettings : public KitServerObject {
public:
    int32_t HeightOpenPlanet_2 = 5000;
    int32_t HeightOpenPlanet_3 = 10000;
    int32_t HeightOpenPlanet_4 = 15000;
    int32_t HeightOpenPlanet_5 = 20000;
    int32_t HeightOpenPlanet_6 = 25000;
    int32_t HeightOpenPlanet_7 = 30000;
    int32_t HeightOpenPlanet_8 = 35000;
    int32_t HeightSpaceLinePlanet_1 = 2500;
    int32_t HeightSpaceLinePlanet_2 = 5000;
    int32_t HeightSpaceLinePlanet_3 = 7500;
    int32_t HeightSpaceLinePlanet_4 = 10000;
    int32_t HeightSpaceLinePlanet_5 = 12500;
    int32_t HeightSpaceLinePlanet_6 = 15000;
    int32_t HeightSpaceLinePlanet_7 = 17500;
    int32_t HeightSpaceLinePlanet_8 = 20000;
    float PercentOfHeightToPalnet = 0.09f;

protected:
    void Declare() override;
};

// Rocket and world skins.
class CustomiseSettings : public KitServerObject {
public:
    RocketSettings rocketSettings;
    WorldSettings worldSettings;

protected:
    void Declare() override;
};

// Whether the rocket skins modelled on real rockets are offered.
class RealLifeRocketsSettings : public KitServerObject {
public:
    bool apollo = true;
    bool spaceX = true;
    bool ww2Rockets = true;

protected:
    void Declare() override;
};

// The rewarded-video offers during a climb (times in milliseconds).
class RewardVideosSettings : public KitServerObject {
public:
    bool extraGasTank = true;
    bool finalExplosion = true;
    float ExtraGasAppearRate = 0.5f;
    float ExtraGasFuelReward = 0.25f;
    float finalExplosionAppearRate = 0.15f;
    float finalExplosionStartingAcceleration = 1.0f;
    int32_t finalExplosionTimeAcceleration = 1500;
    int32_t finalExplosionTimeSlowdown = 1500;

protected:
    void Declare() override;
};

// Feature switches.
class GameAssetsSettings : public KitServerObject {
public:
    bool collectDownwards = true;
    bool gasExplosionMeters = true;
    bool parallaxBackground = true;
    bool playerRecord = true;
    bool separationSideRockets = true;
    RealLifeRocketsSettings realLifeRockets;
    RewardVideosSettings rewardVideos;

protected:
    void Declare() override;
};
// The root. Every record field always holds a record, so every path through the tree exists.
class ProjectGameSettings : public KitSettingsDocument {
public:
    GameplaySettings gameplaySettings;
    UpgradeSettings upgradeSettings;
    CustomiseSettings customiseSettings;
    GameAssetsSettings gameAssetsSettings;

    std::vector<Member> Members() override;
};
