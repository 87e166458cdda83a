#pragma once
// Easing curves for tweens: each maps linear progress 0..1 to eased progress, exactly 0 at the start
// and exactly 1 at the end (out-back overshoots past 1 on the way).
#include <cstdint>

namespace eng::tween {

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad, OutSine, OutBack };

// What a tween uses when its caller names no ease.
constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for linear progress t; t is clamped to 0..1 first.
float Evaluate(Ease ease, float t);

}  // namespace eng::tween
