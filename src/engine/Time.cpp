/*
 * Reads the frame clocks held by EngineRuntime and clamps the time scale on its way in; nothing is
 * cached here, so each call sees the runtime's current values.
 */
#include "engine/Time.h"

#include "engine/EngineRuntime.h"

namespace eng {

using detail::EngineRuntime;

float Time::DeltaTime() {
    const auto& rt = EngineRuntime::Get();
    return rt.inFixed ? kFixedDeltaTime : rt.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return EngineRuntime::Get().unscaledDeltaTime;
}
float Time::ScaledTime() {
    return static_cast<float>(EngineRuntime::Get().time);
}
float Time::UnscaledTime() {
    return static_cast<float>(EngineRuntime::Get().unscaledTime);
}
double Time::ScaledTimeAsDouble() {
    return EngineRuntime::Get().time;
}
double Time::UnscaledTimeAsDouble() {
    return EngineRuntime::Get().unscaledTime;
}
float Time::TimeScale() {
    return EngineRuntime::Get().timeScale;
}
void Time::SetTimeScale(float s) {
    // Tested as s > 0 so that NaN, which fails the comparison, ends up as 0 just like a negative
    // value.
    EngineRuntime::Get().timeScale = s > 0.0f ? s : 0.0f;
}
uint64_t Time::FrameCount() {
    return EngineRuntime::Get().frame;
}
bool Time::InFixedStep() {
    return EngineRuntime::Get().inFixed;
}

}  // namespace eng
