/*
 * Ties the fields of the settings records to the text names that the kit's layers use. Each
 * Declare passes DeclareField a server key, a field name and the field itself, and a field that is
 * itself a record goes through the same call, which is how the tree is built. The root has no
 * Declare: its Members gives the four top branches by name. A live value is therefore found by a
 * path such as upgradeSettings, speed, cost, DefaultCostSpeed. The compiler checks the third
 * argument but neither string, so a misspelt name still builds and only the match with live values
 * is lost.
 */
#include "data/ProjectGameSettings.h"

// Server keys differ from the field names in places (and in case in a few); both are as the
// server and the live text use them.

void ExplorersPackCash::Declare() {
    // The day is part of each name, so the pairing doesn't depend on the order of the calls; the
    // defaults run 15000, 10000, 5000 for days four, three and two.
    DeclareField("cashDayFour", "CashDayFour", CashDayFour);
    DeclareField("cashDayThree", "CashDayThree", CashDayThree);
    DeclareField("cashDayTwo", "CashDayTwo", CashDayTwo);
}

void Ftue::Declare() {
    DeclareField("firstSlowdownOverheat", "FirstSlowdownOverheat", FirstSlowdownOverheat);
    DeclareField("ftueOverheatText", "FtueOverheatText", FtueOverheatText);
    DeclareField("ftueStartText", "FtueStartText", FtueStartText);
    DeclareField("slowStrength", "SlowStrength", SlowStrength);
}

// Units are mixed in this record: milliseconds for the parachute, hundredths for the two heat
// rates. The fields are declared as they are held, with no conversion at this point.
void GameplaySettings::Declare() {
    DeclareField("accelerationMultiplier", "AccelerationMultiplier", AccelerationMultiplier);
    // The key is spelt with one c and the field name with two. Live values match on the field
    // name, so the double c has to stay in the second string.
    DeclareField("decelerationMultiplier", "DeccelerationMultiplier", DeccelerationMultiplier);
    DeclareField("zoomCameraMultiplier", "ZoomCameraMultiplier", ZoomCameraMultiplier);
    // The key carries the unit that the field name leaves out: the value is whole milliseconds, so
    // 1500 stands for 1.5 seconds.
    DeclareField("millisecondsToOpenParachute", "TimeToOpenParachute", TimeToOpenParachute);
    DeclareField("earningsAtNewRecord", "EarningsAtNewRecord", EarningsAtNewRecord);
    DeclareField("earningsAtNewRecordMultiplier", "EarningsAtNewRecordMultiplier",
                 EarningsAtNewRecordMultiplier);
    DeclareField("airEffects", "AirEffects", AirEffects);
    DeclareField("fireAirEffects", "FireAirEffects", FireAirEffects);
    DeclareField("steamEffects", "SteamEffects", SteamEffects);
    DeclareField("redGlowEffects", "RedGlowEffects", RedGlowEffects);
    // Held in hundredths per tick: the default 0.6 becomes 0.006 once divided by 100, and the
    // cooldown default 0.65 becomes 0.0065.
    DeclareField("overheatSpeed", "OverheatSpeed", OverheatSpeed);
    DeclareField("overheatCooldownSpeed", "OverheatCooldownSpeed", OverheatCooldownSpeed);
    DeclareField("countBots", "CountBots", CountBots);
    DeclareField("countWithoutDoubleScore", "CountWithoutDoubleScore", CountWithoutDoubleScore);
    DeclareField("showTripleButtonOnce", "ShowTripleButtonOnce", ShowTripleButtonOnce);
    // Inside this class the name means the member, which hides the record type of the same name;
    // the header has to write the type with a leading :: for that reason. The same goes for Ftue.
    DeclareField("explorersPackCash", "ExplorersPackCash", ExplorersPackCash);
    DeclareField("ftue", "Ftue", Ftue);
}

// The four price records have the same shape, but each field name ends in its own upgrade's word,
// so a block copied from one to another needs both strings and the field changed.
void SpeedCost::Declare() {
    DeclareField("defaultCostSpeed", "DefaultCostSpeed", DefaultCostSpeed);
    DeclareField("firstConstantCostSpeed", "FirstConstantCostSpeed", FirstConstantCostSpeed);
    DeclareField("secondConstantCostSpeed", "SecondConstantCostSpeed", SecondConstantCostSpeed);
    DeclareField("multiplierCostSpeed", "MultiplierCostSpeed", MultiplierCostSpeed);
}

void Speed::Declare() {
    // All four upgrades use the plain name cost for their price record. The names don't clash
    // because each is looked up inside its own upgrade.
    DeclareField("cost", "cost", cost);
    DeclareField("defaultSpeed", "DefaultSpeed", DefaultSpeed);
    DeclareField("increaseSpeed", "IncreaseSpeed", IncreaseSpeed);
    DeclareField("firstConstantSpeed", "FirstConstantSpeed", FirstConstantSpeed);
    DeclareField("onButtonUpgradeSpeed", "OnButtonUpgradeSpeed", OnButtonUpgradeSpeed);
    DeclareField("maxLevelSpeed", "MaxLevelSpeed", MaxLevelSpeed);
    DeclareField("countToUpgradeLabelSpeed", "CountToUpgradeLabelSpeed", CountToUpgradeLabelSpeed);
    DeclareField("countToFreeSpeed", "CountToFreeSpeed", CountToFreeSpeed);
}

void FuelCost::Declare() {
    DeclareField("defaultCostFuel", "DefaultCostFuel", DefaultCostFuel);
    DeclareField("firstConstantCostFuel", "FirstConstantCostFuel", FirstConstantCostFuel);
    DeclareField("secondConstantCostFuel", "SecondConstantCostFuel", SecondConstantCostFuel);
    DeclareField("multiplierCostFuel", "MultiplierCostFuel", MultiplierCostFuel);
}

void Fuel::Declare() {
    DeclareField("cost", "cost", cost);
    DeclareField("defaultFuel", "DefaultFuel", DefaultFuel);
    DeclareField("increaseFuel", "IncreaseFuel", IncreaseFuel);
    DeclareField("firstConstantFuel", "FirstConstantFuel", FirstConstantFuel);
    DeclareField("onButtonUpgradeFuel", "OnButtonUpgradeFuel", OnButtonUpgradeFuel);
    DeclareField("maxLevelFuel", "MaxLevelFuel", MaxLevelFuel);
    // The two counters stand in the opposite order to those in Speed. Both default to 4, so a
    // swapped pair would not show until a live value set them apart.
    DeclareField("countToFreeFuel", "CountToFreeFuel", CountToFreeFuel);
    DeclareField("countToUpgradeLabelFuel", "CountToUpgradeLabelFuel", CountToUpgradeLabelFuel);
}

void EarningsCost::Declare() {
    DeclareField("defaultCostEarn", "DefaultCostEarn", DefaultCostEarn);
    DeclareField("firstConstantCostEarn", "FirstConstantCostEarn", FirstConstantCostEarn);
    DeclareField("secondConstantCostEarn", "SecondConstantCostEarn", SecondConstantCostEarn);
    DeclareField("multiplierCostEarn", "MultiplierCostEarn", MultiplierCostEarn);
}

void Earnings::Declare() {
    DeclareField("cost", "cost", cost);
    DeclareField("defaultEarn", "DefaultEarn", DefaultEarn);
    DeclareField("increaseEarn", "IncreaseEarn", IncreaseEarn);
    // Only this upgrade carries a game-over share, and it has no first constant outside its price
    // record, unlike the other three.
    DeclareField("earningsAtGameOver", "EarningsAtGameOver", EarningsAtGameOver);
    DeclareField("onButtonUpgradeEarning", "OnButtonUpgradeEarning", OnButtonUpgradeEarning);
    DeclareField("maxLevelEarning", "MaxLevelEarning", MaxLevelEarning);
    DeclareField("countToFreeEarn", "CountToFreeEarn", CountToFreeEarn);
    DeclareField("countToUpgradeLabelEarn", "CountToUpgradeLabelEarn", CountToUpgradeLabelEarn);
}

void OfflineCost::Declare() {
    DeclareField("defaultCostOffline", "DefaultCostOffline", DefaultCostOffline);
    DeclareField("firstConstantCostOffline", "FirstConstantCostOffline", FirstConstantCostOffline);
    DeclareField("secondConstantCostOffline", "SecondConstantCostOffline", SecondConstantCostOffline);
    DeclareField("multiplierCostOffline", "MultiplierCostOffline", MultiplierCostOffline);
}

void Offline::Declare() {
    DeclareField("cost", "cost", cost);
    DeclareField("defaultOffline", "DefaultOffline", DefaultOffline);
    DeclareField("increaseOffline", "IncreaseOffline", IncreaseOffline);
    DeclareField("firstConstantOffline", "FirstConstantOffline", FirstConstantOffline);
    // The field names say Second but the values are milliseconds, as the keys tell: the default
    // 60000 is 60 seconds, against 7000, or 7 seconds, for the field without the Android suffix.
    DeclareField("startOfflineAndroidMilliseconds", "StartOfflineSecondAndroid", StartOfflineSecondAndroid);
    DeclareField("startOfflineMilliseconds", "StartOfflineSecond", StartOfflineSecond);
    // The default 86400000 milliseconds is 86400 seconds, one full day. An int32_t holds at most
    // 2147483647, so this limit can't go beyond about 24.8 days.
    DeclareField("endOfflineMilliseconds", "EndOfflineSecond", EndOfflineSecond);
    DeclareField("onButtonUpgradeOffline", "OnButtonUpgradeOffline", OnButtonUpgradeOffline);
    DeclareField("maxLevelOffline", "MaxLevelOffline", MaxLevelOffline);
    DeclareField("countToFreeOffline", "CountToFreeOffline", CountToFreeOffline);
    DeclareField("countToUpgradeLabelOffline", "CountToUpgradeLabelOffline", CountToUpgradeLabelOffline);
}

void UpgradeSettings::Declare() {
    DeclareField("showFreeButtonOnce", "ShowFreeButtonOnce", ShowFreeButtonOnce);
    // From here on the record fields have small first letters, and the field name strings follow
    // them exactly, since live values are matched with case.
    DeclareField("speed", "speed", speed);
    DeclareField("fuel", "fuel", fuel);
    DeclareField("earnings", "earnings", earnings);
    DeclareField("offline", "offline", offline);
}

void RocketSettings::Declare() {
    // The key says percent where the field name doesn't. The defaults climb from 4 to 85 with the
    // rocket number, as whole percents of the height scale, not metres.
    DeclareField("percentHeightOpenRocket_1", "HeightOpenRocket_1", HeightOpenRocket_1);
    DeclareField("percentHeightOpenRocket_2", "HeightOpenRocket_2", HeightOpenRocket_2);
    DeclareField("percentHeightOpenRocket_3", "HeightOpenRocket_3", HeightOpenRocket_3);
    DeclareField("percentHeightOpenRocket_4", "HeightOpenRocket_4", HeightOpenRocket_4);
    DeclareField("percentHeightOpenRocket_5", "HeightOpenRocket_5", HeightOpenRocket_5);
    DeclareField("percentHeightOpenRocket_6", "HeightOpenRocket_6", HeightOpenRocket_6);
    DeclareField("percentHeightOpenRocket_7", "HeightOpenRocket_7", HeightOpenRocket_7);
    DeclareField("percentHeightOpenRocket_8", "HeightOpenRocket_8", HeightOpenRocket_8);
    DeclareField("percentHeightOpenRocket_9", "HeightOpenRocket_9", HeightOpenRocket_9);
    DeclareField("percentHeightOpenRocket_10", "HeightOpenRocket_10", HeightOpenRocket_10);
}

void WorldSettings::Declare() {
    // Numbering starts at 2 because world 1 has no opening height. By default world n opens at (n
    // - 1) * 5000 displayed metres, so world 4 opens at 15000.
    DeclareField("heightOpenPlanet_2", "HeightOpenPlanet_2", HeightOpenPlanet_2);
    DeclareField("heightOpenPlanet_3", "HeightOpenPlanet_3", HeightOpenPlanet_3);
    DeclareField("heightOpenPlanet_4", "HeightOpenPlanet_4", HeightOpenPlanet_4);
    // This key alone among the world heights begins with a capital; the field name follows the
    // same pattern as its neighbours.
    DeclareField("HeightOpenPlanet_5", "HeightOpenPlanet_5", HeightOpenPlanet_5);
    DeclareField("heightOpenPlanet_6", "HeightOpenPlanet_6", HeightOpenPlanet_6);
    DeclareField("heightOpenPlanet_7", "HeightOpenPlanet_7", HeightOpenPlanet_7);
    DeclareField("heightOpenPlanet_8", "HeightOpenPlanet_8", HeightOpenPlanet_8);
    // Space lines do include world 1. The defaults are n * 2500 displayed metres, giving 10000 for
    // world 4.
    DeclareField("heightSpaceLinePlanet_1", "HeightSpaceLinePlanet_1", HeightSpaceLinePlanet_1);
    DeclareField("heightSpaceLinePlanet_2", "HeightSpaceLinePlanet_2", HeightSpaceLinePlanet_2);
    DeclareField("heightSpaceLinePlanet_3", "HeightSpaceLinePlanet_3", HeightSpaceLinePlanet_3);
    DeclareField("heightSpaceLinePlanet_4", "HeightSpaceLinePlanet_4", HeightSpaceLinePlanet_4);
    DeclareField("heightSpaceLinePlanet_5", "HeightSpaceLinePlanet_5", HeightSpaceLinePlanet_5);
    DeclareField("heightSpaceLinePlanet_6", "HeightSpaceLinePlanet_6", HeightSpaceLinePlanet_6);
    DeclareField("heightSpaceLinePlanet_7", "HeightSpaceLinePlanet_7", HeightSpaceLinePlanet_7);
    DeclareField("heightSpaceLinePlanet_8", "HeightSpaceLinePlanet_8", HeightSpaceLinePlanet_8);
    // A float with the default 0.09, unlike the whole percents of the rocket heights. The spelling
    // Palnet is part of the name that live values are matched by, so correcting it here alone
    // would break the match.
    DeclareField("percentOfHeightToPalnet", "PercentOfHeightToPalnet", PercentOfHeightToPalnet);
}

void CustomiseSettings::Declare() {
    DeclareField("rocketSettings", "rocketSettings", rocketSettings);
    DeclareField("worldSettings", "worldSettings", worldSettings);
}

void RealLifeRocketsSettings::Declare() {
    DeclareField("apollo", "apollo", apollo);
    DeclareField("spaceX", "spaceX", spaceX);
    DeclareField("ww2Rockets", "ww2Rockets", ww2Rockets);
}

void RewardVideosSettings::Declare() {
    DeclareField("extraGasTank", "extraGasTank", extraGasTank);
    DeclareField("finalExplosion", "finalExplosion", finalExplosion);
    // Key and field name are identical throughout this record, but capital and small first letters
    // are mixed among the fields, so the case of one name can't be inferred from the next.
    DeclareField("ExtraGasAppearRate", "ExtraGasAppearRate", ExtraGasAppearRate);
    DeclareField("ExtraGasFuelReward", "ExtraGasFuelReward", ExtraGasFuelReward);
    DeclareField("finalExplosionAppearRate", "finalExplosionAppearRate", finalExplosionAppearRate);
    DeclareField("finalExplosionStartingAcceleration", "finalExplosionStartingAcceleration",
                 finalExplosionStartingAcceleration);
    // Whole milliseconds, like the slowdown time below; both default to 1500.
    DeclareField("finalExplosionTimeAcceleration", "finalExplosionTimeAcceleration",
                 finalExplosionTimeAcceleration);
    DeclareField("finalExplosionTimeSlowdown", "finalExplosionTimeSlowdown", finalExplosionTimeSlowdown);
}

void GameAssetsSettings::Declare() {
    DeclareField("collectDownwards", "collectDownwards", collectDownwards);
    DeclareField("gasExplosionMeters", "gasExplosionMeters", gasExplosionMeters);
    DeclareField("parallaxBackground", "parallaxBackground", parallaxBackground);
    DeclareField("playerRecord", "playerRecord", playerRecord);
    DeclareField("separationSideRockets", "separationSideRockets", separationSideRockets);
    // The last two entries are records, which puts their switches and rates one level deeper, as
    // in gameAssetsSettings, rewardVideos, extraGasTank.
    DeclareField("realLifeRockets", "realLifeRockets", realLifeRockets);
    DeclareField("rewardVideos", "rewardVideos", rewardVideos);
}
// Builds a new list on each call, pairing a name with the address of a field in this very
// document. The pointers own nothing and are valid only while the document lives; a copy of the
// document has to be asked for its own list. A new top branch needs an entry here as well as a
// field, and its name must equal the field name, case included.
std::vector<KitSettingsDocument::Member> ProjectGameSettings::Members() {
    return {
        {"gameplaySettings", &gameplaySettings},
        {"upgradeSettings", &upgradeSettings},
        {"customiseSettings", &customiseSettings},
        {"gameAssetsSettings", &gameAssetsSettings},
    };
}
