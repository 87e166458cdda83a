#pragma once
// The sideways-steering hint of the collect phase. Only the call the rocket makes is here so far;
// the hint comes with the coins work.
#include "frame/MonoSingleton.h"

class HandSideController : public MonoSingleton<HandSideController> {
public:
    // Shows the hint when the collect phase opens.
    void ShowHand();
};
