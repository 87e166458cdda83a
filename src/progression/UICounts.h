#pragma once
// The main screen's counters and the menu fade at launch. Only the launch call is here so far;
// the counters come with the HUD work.
#include "frame/MonoSingleton.h"

class UICounts : public MonoSingleton<UICounts> {
public:
    // The first press of a flight: the main menu fades away.
    void ChangeUI();
};
