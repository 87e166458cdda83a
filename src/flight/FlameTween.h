#pragma once
// Flame sizes. A flame's vertical scale is its size; every tween of it carries the flame object's
// instance id and kills the running one with that id first, so only one ever drives a flame.
#include <functional>

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

class SkinBox;

namespace FlameTween {

// Kills the running size tween of the flame.
void Kill(eng::GameObject& flame);
// The size tween of the flame to `height` over `seconds`, already carrying the flame's id. The
// caller kills the running one first (Start does both).
eng::tween::Tween Make(eng::GameObject& flame, float height, float seconds);
// Kill, then Make.
eng::tween::Tween Start(eng::GameObject& flame, float height, float seconds);
// Every flame of the skin whose object is active.
void ForEachActive(const SkinBox* skin, const std::function<void(eng::GameObject&)>& fn);

}  // namespace FlameTween
