#include "engine/tween/Ease.h"

#include <cmath>

namespace eng::tween {

namespace {
constexpr float kHalfPi = 1.5707963267948966f;
// The usual out-back strength: about a 10 % overshoot.
constexpr float kBackOvershoot = 1.70158f;
}  // namespace

float Evaluate(Ease ease, float t) {
    // The endpoints are returned exactly so that a finished tween never lands an ulp off its target
    // and a starting one never jumps (out-back's polynomial does not give exact 0 in float).
    if (!(t > 0.0f)) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::OutSine:
            return std::sin(t * kHalfPi);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((kBackOvershoot + 1.0f) * u + kBackOvershoot) + 1.0f;
        }
    }
    return t;
}

}  // namespace eng::tween
