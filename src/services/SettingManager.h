#pragma once
// Behind the main menu's settings button.
#include "frame/MonoSingleton.h"

class SettingManager : public MonoSingleton<SettingManager> {
public:
    // Bound to the button in the scene.
    void OpenSettingWindow();
};
