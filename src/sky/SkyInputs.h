#pragma once
// What the engine effects read of the flight each frame: the temperature and throttle as the
// flight tick and the throttle tweens last left them, the press, and the rocket's explosion flags.
#include "engine/MathTypes.h"

namespace SkyInputs {

// The temperature bar's value, 0..1 (0 without the HUD bars).
float Temperature();
// The throttle slider's value, 0..1 (0 without it).
float Throttle();
// The press area is held.
bool Held();
// The overheat explosion has happened.
bool Exploded();
// The final explosion is running.
bool FinalExplosion();
// The flight speed level: speed level - level at the last world move + 4 x world stage + 1.
float SpeedLevel();
// Channel by channel c + (d - c) x clamp01(t).
eng::Color Blend(eng::Color c, eng::Color d, float t);

}  // namespace SkyInputs
