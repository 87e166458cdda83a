#pragma once
// The busiest moment of a climb, for the sky's benchmarks: a booted game (BootGame) whose remote
// settings put the space line at 200 units and the next planet at 480, with a large tank and quick
// cooling, flown in short bursts past the space line and then held until the engine runs hot.
// There every effect is on at once: parallax layers, clouds and stars, the planet in view, the
// falling streaks, the exhaust trail with its overheat fire, the domes, the red glow, the heat
// outline and the steam.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/Find.h"
#include "engine/Input.h"
#include "engine/ui/Slider.h"
#include "flight/MainObject.h"
#include "flight/RocketBarController.h"
#include "game/GameBoot.h"
#include "sky/PlanetVisible.h"

namespace busy_climb {

constexpr double kFrame = 1.0 / 60.0;

inline const char* kSettings = R"({
 "customiseSettings": {"worldSettings": {"HeightSpaceLinePlanet_1": 800, "HeightOpenPlanet_2": 1920}},
 "upgradeSettings": {"fuel": {"DefaultFuel": 60}},
 "gameplaySettings": {"OverheatSpeed": 0.3, "OverheatCooldownSpeed": 2.0}})";

// A fresh data folder holding the settings above.
inline std::string PrepareDataDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "remote-settings.json") << kSettings;
    return dir.string();
}

inline float Temperature() {
    RocketBarController* bars = RocketBarController::InitSingle.Get();
    return bars && bars->BarTemp ? bars->BarTemp->value() : 0.0f;
}

// Flies the booted game to the busy moment; false (with `why`) when it never got there.
inline bool FlyToBusiestMoment(int width, int height, std::string* why) {
    const eng::Vec2 finger{width * 0.5f, height * 0.25f};
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) eng::Engine::RunFrame(kFrame);
    };
    frames(30);
    for (int burst = 0; burst < 7; ++burst) {
        eng::Input::QueueTouch(0, eng::TouchEvent::Down, finger);
        frames(90);
        eng::Input::QueueTouch(0, eng::TouchEvent::Up, finger);
        frames(27);
    }
    eng::Input::QueueTouch(0, eng::TouchEvent::Down, finger);
    for (int i = 0; i < 900 && Temperature() < 0.75f; ++i) frames(1);
    MainObject* rocket = MainObject::Single();
    const PlanetVisible* planet = eng::FindObjectOfType<PlanetVisible>();
    if (!rocket || rocket->GameOver || rocket->Boom) {
        *why = "the climb ended before the engine ran hot";
    } else if (Temperature() < 0.75f) {
        *why = "the engine never ran hot";
    } else if (!planet || !planet->ImagePlanet || !planet->ImagePlanet->isVisible()) {
        *why = "the planet is not in view";
    } else {
        return true;
    }
    return false;
}

}  // namespace busy_climb
