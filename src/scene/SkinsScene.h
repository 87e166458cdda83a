#pragma once
// Scene data of the skins in "MainScene": which rocket sits at which skin number with its unlock
// flags, the two sliding skins panels with their menu buttons, the planet skin objects under the
// skins manager, and the world-move window.
//
// Names a script can tap: "RocketSkinsButton", "PlanetSkinsButton", "SkinsCloseButton" (the open
// panel's), "RocketButton_" + skin number, "PlanetButton_" + planet number, "WipeAcceptButton" and
// "WipeCancelButton". The rocket skins keep their identities' names ("Rocket_0", "Rocket_World_3"),
// the planet skins are "Planet_" + planet number, the world-move window is "WipeWindow".
#include "progression/SkinOpen.h"
#include "progression/SkinsController.h"

namespace SkinsScene {

// Rocket skins, skin numbers 0 .. kRocketSkins - 1.
constexpr int kRocketSkins = 26;
// The two-stage rocket that drops its lower stage.
constexpr int kMoveUpSkin = 19;
// The planet skins: the eight worlds and the special event's planet 8.
constexpr int kPlanetSkins = 9;

struct RocketEntry {
    ListRockets id = ListRockets::none;
    bool allOpen = false;
    bool onlyBuy = false;
    bool daily = false;
    int wipe = 0;  // the world stage that opens it
    SettingsRocketList setting = SettingsRocketList::None;
};
// The rocket at a skin number (the default for numbers outside the list).
const RocketEntry& RocketAt(int skinNumber);

}  // namespace SkinsScene

// Builds after the menu and the skins manager.
void BuildSkinsScene();
