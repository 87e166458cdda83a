#pragma once
// One material slot's colours for MaterialPropertyBlock.
#include "engine/MathTypes.h"

struct MaterialBlock {
    eng::Color ColorShader = eng::Color::White();
    float Metallic = 0.0f;
};
