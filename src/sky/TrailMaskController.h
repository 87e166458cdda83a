#pragma once
// A trail mask that leaves its parent at creation: it keeps the parent's horizontal scale but not
// its vertical one, so the mask does not shrink with the trail's height.
#include "engine/Component.h"

class TrailMaskController : public eng::Component {
public:
    void Awake() override;
};
