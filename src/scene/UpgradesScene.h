#pragma once
// Scene data of the upgrades and the rewarded videos: the upgrade panel with its four buy buttons
// ("LevelSpeedButton", "LevelFuelButton", "LevelEarningsButton", "LevelOfflineButton"), their
// price and free boxes, off icons, hint arrows and remote switches; the rewarded-video door; the
// banner backdrop. The panel sits at the bottom of the main menu, on its own canvas
// "UpgradePanel" until the menu's canvas takes it in.
#include <string>

#include "engine/GameObject.h"
#include "engine/MathTypes.h"
#include "services/AdRewardController.h"

void BuildUpgradesScene();

// A reward-video button for a window's x2 / x3 offer, in its on look: an accent button named
// `name` with a video icon and `label`, and its AdButtonController of `type`. Windows bind the
// press themselves (the returned object carries the eng::ui::Button).
eng::GameObject* BuildRewardButton(eng::GameObject* parent, const std::string& name, TypeWindow type,
                                   const std::string& label, eng::Vec2 anchoredPosition, eng::Vec2 size);
