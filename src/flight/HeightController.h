#pragma once
// The height marker line that moves ahead of the rocket: it stands at 25, 50, ..., 250 world units,
// then every 125 units, and its label shows the height it stands for in displayed metres, the
// world base height included. The rocket's collider tagged "ChangeHeight" pushes it on.
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

class HeightController : public eng::Component {
public:
    static constexpr const char* kPushTag = "ChangeHeight";

    eng::Handle<eng::ui::Text> CountPosition;
    int32_t _currentStep = 0;  // markers placed so far
    int32_t _nextHeight = 0;   // the marker's height, world units
    bool _enable = false;      // moved less than 0.1 s ago; contacts meanwhile are ignored

    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D* other) override;

    // One step: the marker moves to its next height.
    void UpdateLine();
};
