#pragma once
// A decor piece that joins the decor layer each time it comes into view (while parallax is on),
// giving the whole layer its own vertical share.
#include "engine/Component.h"

class DecorParallax : public eng::Component {
public:
    float YRatio = 0.4f;

    void OnBecameVisible() override;
};
