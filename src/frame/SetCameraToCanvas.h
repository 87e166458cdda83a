#pragma once
// Gives the canvas on its object the main camera as its rendering camera, on its first frame.
#include "engine/Component.h"

class SetCameraToCanvas : public eng::Component {
public:
    void Start() override;
};
