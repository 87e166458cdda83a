#pragma once
// Decides when the extra-fuel pickup comes: from the launch it polls every 0.1 s of scaled time and
// drops one pickup per flight from the top right of the view, at the first poll that finds the climb
// running with the fuel at or below its share of the tank.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

class RVFuelController : public eng::Component {
public:
    bool ExtraFuelEnable = true;
    // The pickup template and what the pickup falls relative to; set in the scene.
    eng::Handle<eng::GameObject> FuelPrefab;
    eng::Handle<eng::GameObject> FuelParent;
    bool _isSpawn = false;
    float _toShowFuel = 0.0f;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Check();
    void CheckCreateFuel();
    // Waits for the next physics step, then drops the pickup.
    eng::Routine CreateFuel();

private:
    void LaunchBegun();
};
