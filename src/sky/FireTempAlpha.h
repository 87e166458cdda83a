#pragma once
// The red overheat glow. Only the switch the throttle writes is here so far.
#include "engine/Component.h"

class FireTempAlpha : public eng::Component {
public:
    // True makes the glow follow the throttle (the final explosion's scripted throttle); cleared by
    // the throttle on its first frame, so it survives a reload until then.
    static inline bool ForceRed = false;
};
