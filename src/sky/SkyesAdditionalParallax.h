#pragma once
// The extra sky: hidden at the launch press when parallax is switched off remotely.
#include "engine/Component.h"

class SkyesAdditionalParallax : public eng::Component {
public:
    void Start() override;
    void LaunchBegan();
};
