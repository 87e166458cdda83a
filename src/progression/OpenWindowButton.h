#pragma once
// The main menu's special-event button.
#include "engine/Component.h"

class OpenWindowButton : public eng::Component {
public:
    // Opens the special-event window.
    void OpenDailyReward();
};
