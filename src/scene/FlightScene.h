#pragma once
// Scene data of the flight in "MainScene": the camera with the sky background, the ground and the
// launch pad, the rocket with its skins, the height marker, and the flight HUD (bars, throttle,
// press area with its hints and overheat warning, height indicator), plus the sound sources.
//
// Names others find the objects by: "Main Camera", "Rocket", "Rocket_0" (the default skin, selected
// here), "Rocket_MoveUp" (a move-up skin, inactive), "StartPlatform", "Ground", "HeightLine",
// "FlightHud", "PressArea", "AccelBar" (shown at launch) with "AccelSlider", "Bars" with "FuelBar"
// and "TempBar", "HeightIndicator", "CrossPromoBox", "Sounds".
namespace FlightScene {

// Planet skins with a background gradient record (the eight worlds and the special event's planet).
constexpr int kPlanetSkins = 9;

}  // namespace FlightScene

void BuildFlightScene();
