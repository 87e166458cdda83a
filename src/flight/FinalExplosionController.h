#pragma once
// Decides when the final-explosion offer shows: from the launch it polls every 0.1 s of scaled time
// and shows the button once, at the first poll that finds the climb running with the fuel at or
// below its share of the tank. The poll never runs while the automatic final explosion is chosen
// (the stored toggle is 1) or the remote switch is off.
#include "frame/MonoSingleton.h"

class FinalExplosionController : public MonoSingleton<FinalExplosionController> {
public:
    bool FinalExplosionEnable = true;
    // Fuel at or below which the button shows; taken at launch.
    float _toShowFuel = 0.0f;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Check();
    void CheckOpenFinalExplosion();

private:
    void LaunchBegun();
};
