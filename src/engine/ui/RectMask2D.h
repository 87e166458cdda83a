#pragma once
// Clips everything under its object to its object's rectangle, for drawing and for touches (the
// viewport of a scroll view).
#include "engine/Component.h"

namespace eng::ui {

class RectMask2D : public Component {};

}  // namespace eng::ui
