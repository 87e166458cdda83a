#pragma once
// Scene data of the progression in "MainScene": the main menu canvas with its counters, title,
// left button column and the results window, the record line in the world with its fireworks, and
// the skins manager.
//
// Names others find the objects by: "MainMenu" (the menu canvas with its GraphicRaycaster, which
// Constant::EventSystem switches), under it "StartMenu" (the menu content faded away at the launch:
// panels of the main menu go under it), "LeftButtons" with "DailyRewardButton", "TopBar" with
// "HeightCounter", "MoneyText" and "RecordText", and "Windows" (windows over the menu go under it)
// with "FinalWindow" and its "DoubleButton", "TripleButton" and "ContinueButton"; "RecordLine" in
// the world; "SkinsController".
namespace ProgressionScene {

// The menu canvas draws over the flight HUD and takes touches first where it has graphics.
constexpr int kMenuSortingOrder = 10;

}  // namespace ProgressionScene

// Builds after the flight's objects (the counters read the flight HUD at launch).
void BuildProgressionScene();
