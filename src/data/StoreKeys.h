#pragma once
// Every key the game keeps in the local store, once, spelled exactly as stored (case included).
// An entry under any other key is never read. Pattern keys are a fixed prefix followed by a plain
// decimal number or an enumerator name exactly as declared, with nothing in between. No entry is
// ever deleted. Beside each key: its type, what a missing entry reads, and who owns it.
#include <string>
#include <string_view>

namespace StoreKeys {

// --- protected values: strings of stored cipher text; only SaveManager touches them; missing reads 0 ---
inline constexpr std::string_view TotalMoney = "TotalMoney";            // money total
inline constexpr std::string_view HeightRecord = "HeightRecord";        // height record, world units
inline constexpr std::string_view OldHeightRecord = "OldHeightRecord";  // world base height
inline constexpr std::string_view CurrentWipeNew = "CurrentWipeNew";    // world stage 0..7
inline constexpr std::string_view UpgrEarnings = "UpgrEarnings";
inline constexpr std::string_view UpgrMining = "UpgrMining";
inline constexpr std::string_view UpgrFuel = "UpgrFuel";
inline constexpr std::string_view UpgrFuel_Old = "UpgrFuel_Old";  // fuel level at the last world move
inline constexpr std::string_view UpgrSpeed = "UpgrSpeed";
inline constexpr std::string_view UpgrSpeed_Old = "UpgrSpeed_Old";  // speed level at the last world move

// --- markers and entries of older versions (SaveManager) ---
inline constexpr std::string_view StartSetting =
    "StartSetting_2.0_Final";  // int, 1 once first-run defaults are written
inline constexpr std::string_view ChecksMoney =
    "ChecksMoney";  // int, 1 once the old money counter is migrated
inline constexpr std::string_view ChecksSaves =
    "ChecksSaves";                                            // int, 1 once the old plain values are migrated
inline constexpr std::string_view TotalScore = "TotalScore";  // int, old money counter; 0 once migrated
inline constexpr std::string_view PlayerRecord =
    "PlayerRecord";                                         // float, old height record; the only float entry
inline constexpr std::string_view OldHeight = "OldHeight";  // int, old world base height
inline constexpr std::string_view CurrentWipe = "CurrentWipe";  // int, old world stage
// The six level keys and "TotalMoney" held plain integers (a plain string for "TotalMoney")
// before the migration replaced them with protected entries under the same names.

// --- switches and counters ---
inline constexpr std::string_view SoundOn =
    "SoundOn";  // int; missing 0, 1 in the settings window (settings window)
inline constexpr std::string_view HapticOn =
    "HapticOn";  // int; missing reads 1 in the settings window, its only reader
inline constexpr std::string_view Localization =
    "localization";  // string; missing: the system language (texts)
inline constexpr std::string_view FlightCount = "FlightCount";  // int, completed flights (analytics)
inline constexpr std::string_view FirstSlow =
    "firstSlow";  // int, 1 once the first overheat slow-down ran (throttle)
inline constexpr std::string_view MiningOn =
    "MiningOn";  // int, 1 while an offline stamp waits (offline income)
inline constexpr std::string_view TimeStartMining =
    "TimeStartMining";  // string, packed local date-time (offline income)
inline constexpr std::string_view CountNoDouble =
    "CountNoDouble";  // int, windows since the last multiplied award (results)

// --- skins ---
inline constexpr std::string_view NumSkin = "NumSkin";  // int, selected rocket skin (rocket skins)
inline constexpr std::string_view NumSkinPlanet =
    "NumSkinPlanet";  // int, selected planet skin (planet skins)

// --- special event ---
inline constexpr std::string_view DailyRewardTime = "DailyRewardTime";  // int, 1 once the start is stamped
inline constexpr std::string_view DailyRewardTimeStart =
    "DailyRewardTimeStart";                                                   // string, start date-time text
inline constexpr std::string_view GetTrail_1 = "GetTrail_1";                  // int, day 1 collected
inline constexpr std::string_view GetTrail_2 = "GetTrail_2";                  // int, day 6 collected
inline constexpr std::string_view GetPlanet_1 = "GetPlanet_1";                // int, day 5 collected
inline constexpr std::string_view OpenCustomPlanet_1 = "OpenCustomPlanet_1";  // int, day 5 collected

// --- reward toggles: the RewardOnOffList names are the keys themselves; int, 1 = on ---
inline constexpr std::string_view Trail_1_Enable = "Trail_1_Enable";
inline constexpr std::string_view Trail_2_Enable = "Trail_2_Enable";
inline constexpr std::string_view AutoEndBoostEnable =
    "AutoEndBoostEnable";  // written 1 by the first-run defaults

// --- pattern keys ---
namespace detail {
inline std::string Join(std::string_view prefix, std::string_view suffix) {
    std::string key;
    key.reserve(prefix.size() + suffix.size());
    key.append(prefix).append(suffix);
    return key;
}
inline std::string Join(std::string_view prefix, int number) {
    return Join(prefix, std::to_string(number));
}
}  // namespace detail

// int, 1 once the height record reached the opening height of the rocket at this table index (record).
inline std::string IsOpen(int index) {
    return detail::Join("isOpen", index);
}
// int, new items announced on a skins panel's button; the panel name is scene data ("Rocket", "Planet").
inline std::string NewSkins(std::string_view panelName) {
    return detail::Join("NewSkins-", panelName);
}
// int, 1 once the rocket skin with this number was selected (rocket skins).
inline std::string New(int skinNumber) {
    return detail::Join("New_", skinNumber);
}
// int, 1 once the skin's open-and-save step ran; "OpenSaveRocket_0" is written 0 at every refresh (rocket
// skins).
inline std::string OpenSaveRocket(int skinNumber) {
    return detail::Join("OpenSaveRocket_", skinNumber);
}
// int, 1 opens the rocket skin whatever the height and world; takes a ListRockets name (rocket skins).
inline std::string ForceOpen(std::string_view rocketName) {
    return detail::Join("ForceOpen", rocketName);
}
// int, 1 once the planet skin with this number was selected (planet skins).
inline std::string NewPlanet(int skinNumber) {
    return detail::Join("NewPlanet_", skinNumber);
}
// int, 1 once the upgrade was bought; takes a ListUpgrade name (hint arrows).
inline std::string UpgradeLearn(std::string_view upgradeName) {
    return detail::Join("UpgradeLearn_", upgradeName);
}
// int, the hint arrow's count for the upgrade; takes a ListUpgrade name (hint arrows).
inline std::string CountToLabel(std::string_view upgradeName) {
    return detail::Join("CountToLabel", upgradeName);
}
// int, day 1..7 of the special event: 0 open or waiting, 1 collected, 2 closed without collecting.
inline std::string DRStage(int day) {
    return detail::Join("DRStage", day);
}
// int, 1 once the free reward of the day was collected (special event).
inline std::string DRStageIsGet(int day) {
    return detail::Join("DRStageIsGet", day);
}
// The key set on a custom-planet button is scene data; any value but 0 shows its box (planet skins).

}  // namespace StoreKeys
