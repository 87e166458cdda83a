#pragma once
// Halves its object's scale at creation.
#include "engine/Component.h"

class SetSize : public eng::Component {
public:
    void Awake() override;
};
