#pragma once
// Scene data of the time away and the special event in "MainScene": the offline-income window, the
// competitor lines in the sky, the special-event window with its seven day blocks and the reward
// toggle rows.
//
// Names others find the objects by: under "MainMenu/Windows", "MiningWindow" (its first child is
// the panel) with "MiningDoubleButton", "MiningTripleButton" and "MiningCollectButton".

// Builds after the progression's objects: the windows go under the main menu's "Windows".
void BuildAwayScene();
