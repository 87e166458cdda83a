#pragma once
// What the window host gives the local device: the system language from SDL's preferred locales,
// URL opening, rumble for vibration and haptics, and the window's minimise as "send to the
// background".
#include <SDL.h>

#include <string>

#include "platform/Device.h"

class SdlDevice {
public:
    // Plugs the window's abilities into the local device and haptics plugin.
    void Attach(SDL_Window* window);
    // Unplugs them again (the window is about to go).
    void Detach();
    // A controller came or went (SDL_CONTROLLERDEVICEADDED / REMOVED).
    void OnControllerEvent(const SDL_Event& e);

private:
    void OpenRumble();
    void CloseRumble();
    bool Rumble(float strength, int milliseconds);

    SDL_Window* m_window = nullptr;
    SDL_GameController* m_controller = nullptr;
    SDL_Haptic* m_haptic = nullptr;
};
