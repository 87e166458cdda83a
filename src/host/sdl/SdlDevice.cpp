/*
 * Installs SDL-backed callbacks for links, minimising and vibration in the platform's local device
 * and haptics plugin. Attach opens a rumble source and sets the callbacks; Detach empties them and
 * closes the source. Some callbacks capture this object, so Detach must run while it still exists.
 * Device vibration and the plugin's haptics both end in Rumble, which prefers a controller to a
 * haptic device.
 */
#include "host/sdl/SdlDevice.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/HapticsPlugin.h"

namespace {
// Only the first preferred locale counts; no list, or no language in it, gives English. The name
// is held in a string of its own before SDL's list is freed.
std::string PreferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "English";
    std::string name = "English";
    if (locales[0].language)
        name = LanguageNameForLocale(locales[0].language, locales[0].country ? locales[0].country : "");
    SDL_free(locales);
    return name;
}
}  // namespace

void SdlDevice::Attach(SDL_Window* window) {
    m_window = window;
    OpenRumble();
    LocalDevice* device = LocalDeviceOrNull();
    if (device) {
        device->SetSystemLanguage(PreferredLanguage());
        device->SetUrlOpener([](const std::string& url) {
            // The device has already refused everything but http, https and mailto links.
            if (SDL_OpenURL(url.c_str()) != 0) {
                eng::Log::Warning(std::string("Could not open the link: ") + SDL_GetError());
                return false;
            }
            return true;
        });
        device->SetBackgroundSender([this] {
            if (m_window) SDL_MinimizeWindow(m_window);
        });
        device->SetVibrator([this] {
            if (!Rumble(0.8f, 250)) eng::Log::Info("Device vibration");
        });
    }
}

void SdlDevice::Detach() {
    if (LocalDevice* device = LocalDeviceOrNull()) {
        device->SetUrlOpener({});
        device->SetBackgroundSender({});
        device->SetVibrator({});
    }
    if (LocalHapticsPlugin* haptics = LocalHapticsPluginOrNull()) haptics->SetRumble({});
    CloseRumble();
    m_window = nullptr;
}

void SdlDevice::OnControllerEvent(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEADDED && !m_controller && !m_haptic) OpenRumble();
    // A removal event carries the joystick's instance id, not its device index, so the open
    // controller's instance id is compared; unplugging another one leaves rumble alone.
    if (e.type == SDL_CONTROLLERDEVICEREMOVED && m_controller &&
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(m_controller)) == e.cdevice.which)
        CloseRumble();
}

void SdlDevice::OpenRumble() {
    // Game controllers and haptic devices are optional; without them vibration is a log line.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        for (int i = 0; i < SDL_NumJoysticks() && !m_controller; ++i) {
            if (!SDL_IsGameController(i)) continue;
            SDL_GameController* c = SDL_GameControllerOpen(i);
            if (c && SDL_GameControllerHasRumble(c)) {
                m_controller = c;
            } else if (c) {
                SDL_GameControllerClose(c);
            }
        }
    if (!m_controller && SDL_WasInit(SDL_INIT_HAPTIC))
        for (int i = 0; i < SDL_NumHaptics() && !m_haptic; ++i) {
            SDL_Haptic* h = SDL_HapticOpen(i);
            // SDL needs the rumble effect initialised before SDL_HapticRumblePlay, so a device
            // that fails this is closed and the next is tried.
            if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
                m_haptic = h;
            } else if (h) {
                SDL_HapticClose(h);
            }
        }
    LocalHapticsPlugin* haptics = LocalHapticsPluginOrNull();
    if (!haptics) return;
    if (m_controller || m_haptic) {
        haptics->SetRumble([this](float strength, int ms) { Rumble(strength, ms); });
    } else {
        haptics->SetRumble({});
    }
}

void SdlDevice::CloseRumble() {
    if (m_controller) SDL_GameControllerClose(m_controller);
    if (m_haptic) SDL_HapticClose(m_haptic);
    m_controller = nullptr;
    m_haptic = nullptr;
    if (LocalHapticsPlugin* haptics = LocalHapticsPluginOrNull()) haptics->SetRumble({});
}

bool SdlDevice::Rumble(float strength, int milliseconds) {
    // Clamping keeps the 16-bit conversion below in range: 0.8 becomes 52428, and 1.7 counts as
    // 1.0, or 65535.
    strength = std::clamp(strength, 0.0f, 1.0f);
    // A negative duration would wrap to a huge unsigned one; zero or less becomes 1 ms.
    const Uint32 ms = static_cast<Uint32>(std::max(1, milliseconds));
    if (m_controller) {
        const Uint16 s = static_cast<Uint16>(strength * 0xFFFF);
        return SDL_GameControllerRumble(m_controller, s, s, ms) == 0;
    }
    if (m_haptic) return SDL_HapticRumblePlay(m_haptic, strength, ms) == 0;
    return false;
}
