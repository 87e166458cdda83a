#pragma once
// Shifts a UI element away from the screen's cut-outs once, when it is created. Only the bottom
// inset of the safe area is read; both edges use it.
#include "engine/Component.h"

class MobileSafeArea : public eng::Component {
public:
    // Scene data.
    float SaveAreaHorizontal = 0.0f;  // extra horizontal shift
    float SaveAreaVetical = 0.0f;     // extra vertical shift; halved on devices with a small inset
    float SizeOffsetTop = 0.0f;       // a non-zero whole part adjusts the top edge
    float SizeOffsetBottom = 0.0f;    // a non-zero whole part adjusts the bottom edge

    void Awake() override;
};
