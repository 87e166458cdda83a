#pragma once
// One background layer that moves by a share of the camera's travel (ParallaxController moves it).
// An enabled layer is listed in Layers, in the order layers were enabled.
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"

// Positions count as the same when they are closer than about 1e-5 (squared distance below 1e-10).
inline bool SamePosition(eng::Vec3 a, eng::Vec3 b) {
    const eng::Vec3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return d.x * d.x + d.y * d.y + d.z * d.z < 9.9999994e-11f;
}

class ParallaxLayer : public eng::Component {
public:
    bool Enable = true;
    // Measures the camera from the layer's own first position instead of the camera's first one.
    bool LocalDelta = false;
    float xRatio = 0.0f;
    float yRatio = 0.0f;
    eng::Vec3 _initialPosition;

    // The enabled layers; every layer leaves it when disabled, so a reload starts from empty.
    static inline std::vector<eng::Handle<ParallaxLayer>> Layers;

    // The layer's world position the first time it is read; a zero vector is read again next time.
    eng::Vec3 InitialPosition();

    void OnEnable() override;
    void OnDisable() override;
};
