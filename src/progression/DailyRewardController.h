#pragma once
// The seven-day special event's window. Only its opening, which the menu button calls, is here so
// far; the window comes with the special-event work.
#include "frame/MonoSingleton.h"

class DailyRewardController : public MonoSingleton<DailyRewardController> {
public:
    // Opens the special-event window; nothing yet, as the window is not in the scene.
    void OpenWindow();
};
