#pragma once
// Frame clocks. Scaled time runs at the time scale; unscaled (real) time does not. Inside a fixed
// step DeltaTime() is the fixed step length.
#include <cstdint>

namespace eng {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr double kMaxFrameTime = 1.0 / 3.0;

    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    static float ScaledTime();    // scaled seconds since start
    static float UnscaledTime();  // real seconds since start (frame clock)
    static double ScaledTimeAsDouble();
    static double UnscaledTimeAsDouble();
    static float TimeScale();
    // Negative values count as 0.
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
    static bool InFixedStep();
};

}  // namespace eng
