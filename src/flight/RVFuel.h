#pragma once
// The extra-fuel pickup. Only the throttle saved at its video pause, which the rocket's restart
// reads, is here so far; the pickup comes with the extra-fuel work.
#include "engine/Component.h"

class RVFuel : public eng::Component {
public:
    // The throttle when the game was paused for the extra-fuel video.
    static inline float CacheSlider = 0.0f;
};
