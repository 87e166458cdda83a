#pragma once
// Haptic requests of the game, turned into the services kit's haptics, the haptics plugin's
// selection tick, or the device's plain vibration where the plugin reports no support. The switch
// is off at program start and stays off until the settings window applies the stored setting.
#include <cstdint>

// Haptic kinds, by the values the callers pass.
enum class HapticList : int {
    NotificationSuccess = 0,
    NotificationWarning = 1,
    NotificationError = 2,
    ImpactLight = 3,
    ImpactMedium = 4,
    ImpactHeavy = 5,
    Selection = 6,
};

class HapticController {
public:
    // The haptics switch; false at program start, kept for the whole run.
    static inline bool _enable = false;

    static bool Enable() { return _enable; }
    // Stores the switch and passes it on to the services kit.
    static void Enable(bool on);

    // One haptic of `kind`; nothing while the switch is off or for a value outside the kinds.
    static void UseHaptic(HapticList kind);

    // The services kit's own number for a kind; 0 for Selection and values outside the kinds,
    // which the kit never receives.
    static uint8_t KitKind(HapticList kind);
};
