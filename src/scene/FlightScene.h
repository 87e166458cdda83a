#pragma once
// Scene data of the flight in "MainScene": the camera with the sky background, the ground and the
// launch pad, the rocket with its skins, the height marker, and the flight HUD (bars, throttle,
// press area with its hints and overheat warning, height indicator), plus the sound sources.
//
// Names others find the objects by: "Main Camera", "Rocket" (the holder of every rocket skin, each
// named after its rocket: "Rocket_0" the default, "Rocket_Unique_1" the move-up skin), "StartPlatform",
// "Ground", "HeightLine", "FlightHud", "PressArea", "AccelBar" (shown at launch) with "AccelSlider", "Bars"
// with "FuelBar" and "TempBar", "HeightIndicator", "CrossPromoBox", "Sounds".
namespace FlightScene {

// Planet skins with a background gradient record (the eight worlds and the special event's planet).
constexpr int kPlanetSkins = 9;

}  // namespace FlightScene

void BuildFlightScene();
