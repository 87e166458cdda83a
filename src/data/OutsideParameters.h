#pragma once
// The only reader of the remote settings document. Every setting is a static property read at the
// moment of use, in the unit the game works in: world units for heights, seconds for times, plain
// fractions for the heat rates. The document is fetched from the services kit at the first read
// and again only at RefreshData; between the two, reads give the values of the last fetch. When
// the kit delivers no document, every property gives its built-in default.
#include <cstdint>
#include <memory>

class KitSettingsDocument;
class ProjectGameSettings;

class OutsideParameters {
public:
    // The document, fetched on first use; nullptr while the kit has none (then the next read asks again).
    static ProjectGameSettings* ProjectSettings();
    // Fetches the document again, which makes the kit apply its latest live values.
    static void RefreshData();
    // Forgets the document, as at the start of a run.
    static void ResetForTests();

    static float AccelerationMultiplier();
    static float AirEffects();
    static bool CollectDownwards();
    static bool CoolSlowdownEnable();
    static int32_t CountBots();
    static int32_t CountToFreeEarn();
    static int32_t CountToFreeFuel();
    static int32_t CountToFreeOffline();
    static int32_t CountToFreeSpeed();
    static int32_t CountToUpgradeLabelEarn();
    static int32_t CountToUpgradeLabelFuel();
    static int32_t CountToUpgradeLabelOffline();
    static int32_t CountToUpgradeLabelSpeed();
    static int32_t CountWithoutDoubleScore();
    static float DeccelerationMultiplier();
    static float DefaultCostEarn();
    static float DefaultCostFuel();
    static float DefaultCostOffline();
    static float DefaultCostSpeed();
    static float DefaultEarn();
    static float DefaultFuel();
    static float DefaultOffline();
    static float DefaultSpeed();
    static float EarningsAtGameOver();
    static float EarningsAtNewRecord();
    static float EarningsAtNewRecordMultiplier();
    static int32_t EndOfflineSecond();  // whole seconds
    static bool ExtraFuelEnable();
    static float ExtraGasAppearRate();
    static float ExtraGasFuelReward();
    static float FinalExplosionAppearRate();
    static bool FinalExplosionEnable();
    static float FinalExplosionStartingAcceleration();
    static float FinalExplosionTimeAcceleration();  // whole seconds
    static float FinalExplosionTimeSlowdown();      // whole seconds
    static float FireAirEffects();
    static float FirstConstantCostEarn();
    static float FirstConstantCostFuel();
    static float FirstConstantCostOffline();
    static float FirstConstantCostSpeed();
    static float FirstConstantFuel();
    static float FirstConstantOffline();
    static float FirstConstantSpeed();
    static float ForceSlowdown();
    static int32_t HeightOpenPlanet_2();  // world units
    static int32_t HeightOpenPlanet_3();  // world units
    static int32_t HeightOpenPlanet_4();  // world units
    static int32_t HeightOpenPlanet_5();  // world units
    static int32_t HeightOpenPlanet_6();  // world units
    static int32_t HeightOpenPlanet_7();  // world units
    static int32_t HeightOpenPlanet_8();  // world units
    static int32_t HeightOpenRocket_1();
    static int32_t HeightOpenRocket_10();
    static int32_t HeightOpenRocket_2();
    static int32_t HeightOpenRocket_3();
    static int32_t HeightOpenRocket_4();
    static int32_t HeightOpenRocket_5();
    static int32_t HeightOpenRocket_6();
    static int32_t HeightOpenRocket_7();
    static int32_t HeightOpenRocket_8();
    static int32_t HeightOpenRocket_9();
    static int32_t HeightSpaceLinePlanet_1();  // world units
    static int32_t HeightSpaceLinePlanet_2();  // world units
    static int32_t HeightSpaceLinePlanet_3();  // world units
    static int32_t HeightSpaceLinePlanet_4();  // world units
    static int32_t HeightSpaceLinePlanet_5();  // world units
    static int32_t HeightSpaceLinePlanet_6();  // world units
    static int32_t HeightSpaceLinePlanet_7();  // world units
    static int32_t HeightSpaceLinePlanet_8();  // world units
    static float IncreaseEarn();
    static float IncreaseFuel();
    static float IncreaseOffline();
    static float IncreaseSpeed();
    static int32_t MaxLevelEarning();
    static int32_t MaxLevelFuel();
    static int32_t MaxLevelOffline();
    static int32_t MaxLevelSpeed();
    static int32_t MoneyRewardDay2();
    static int32_t MoneyRewardDay3();
    static int32_t MoneyRewardDay4();
    static float MultiplierEarn();
    static float MultiplierFuel();
    static float MultiplierOffline();
    static float MultiplierSpeed();
    static bool NewCoolText();
    static bool NewLineEnable();
    static bool NewStartText();
    static int32_t OnButtonUpgradeEarning();
    static int32_t OnButtonUpgradeFuel();
    static int32_t OnButtonUpgradeOffline();
    static int32_t OnButtonUpgradeSpeed();
    static float OverheatCooldownSpeed();  // per tick, the hundredths divided by 100
    static float OverheatSpeed();          // per tick, the hundredths divided by 100
    static bool ParallaxEnable();
    static float PercentOfHeightToPalnet();
    static bool RedFuelEnable();
    static float RedGlowEffects();
    static bool RocketEnable_Apollo();
    static bool RocketEnable_Falcon();
    static bool RocketEnable_WW2();
    static float SecondConstantCostEarn();
    static float SecondConstantCostFuel();
    static float SecondConstantCostOffline();
    static float SecondConstantCostSpeed();
    static bool SeparationSideRocketsEnable();
    static bool ShowFreeButtonOnce();
    static bool ShowTripleButtonOnce();
    static int32_t StartOfflineSecond();  // whole seconds
    static float SteamEffects();
    static float TimeToOpenParachute();  // seconds
    static float ZoomCameraMultiplier();

private:
    // The held document, or the built-in defaults when there is none.
    static const ProjectGameSettings& Doc();
    static void Fetch();

    inline static std::weak_ptr<KitSettingsDocument> s_held;
    inline static ProjectGameSettings* _projectSettings = nullptr;
};
