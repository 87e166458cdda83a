#pragma once
// Holds its object at the left or right edge of the camera's view, scaled with the camera's size
// until the climb is over.
#include "engine/Component.h"
#include "engine/MathTypes.h"

class SnapToEdgeCamera : public eng::Component {
public:
    // Distance kept from the edge, world units.
    float LeftOffset = 0.0f;
    bool isLeft = true;
    bool isScale = true;
    // Keeps the height on screen as the camera size changes.
    bool isConstantY = false;

    eng::Vec3 _pos;
    float _startCameraPercent = 0.0f;
    float _startCamera = 0.0f;
    float _startY = 0.0f;

    void Start() override;
    void OnDestroy() override;
    void UpdateThis();
};
