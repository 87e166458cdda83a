/*
 * Routes a haptic request by the switch and the hardware: nothing while off, the plugin's tick or
 * the kit's effect where haptics are supported, and otherwise a plain vibration for the two strong
 * kinds.
 */
#include "services/HapticController.h"

#include "platform/Device.h"
#include "platform/HapticsPlugin.h"
#include "platform/ServicesKit.h"

void HapticController::Enable(bool on) {
    _enable = on;
    ServicesKit::Get().SetHapticsEnabled(on);
}

// The kit numbers the kinds differently from the enum: ImpactLight is 3 here but 1 there, and a
// plain cast would send the number of ImpactHeavy.
uint8_t HapticController::KitKind(HapticList kind) {
    switch (kind) {
        case HapticList::NotificationSuccess:
            return 5;
        case HapticList::NotificationWarning:
            return 6;
        case HapticList::NotificationError:
            return 7;
        case HapticList::ImpactLight:
            return 1;
        case HapticList::ImpactMedium:
            return 2;
        case HapticList::ImpactHeavy:
            return 3;
        case HapticList::Selection:
            break;
    }
    return 0;
}

void HapticController::UseHaptic(HapticList kind) {
    if (!_enable) return;
    HapticsPlugin& plugin = HapticsPlugin::Get();
    if (plugin.IsSupported()) {
        if (kind == HapticList::Selection) {
            plugin.SelectionTick();
        } else if (const uint8_t kit = KitKind(kind); kit != 0) {
            ServicesKit::Get().TriggerHaptic(kit);
        }
        // Supported hardware ends here even when the kind mapped to nothing, so the buzz below
        // stays a fallback.
        return;
    }
    // Without haptics hardware only the strong kinds are worth a plain buzz.
    if (kind == HapticList::ImpactHeavy || kind == HapticList::NotificationError) Device::Get().Vibrate();
}
