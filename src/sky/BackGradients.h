#pragma once
// The two background gradients of one planet skin, by the rocket's progress from the ground to
// the space line (0..1).
#include "engine/render/Gradient.h"

struct BackGradients {
    eng::Gradient ColorGradientUp;    // top of the background
    eng::Gradient ColorGradientDown;  // bottom of the background
};
