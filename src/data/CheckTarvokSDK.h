#pragma once
// The settings-update listener on the persistent object "bootstrap". A notice from the services
// kit only marks the settings as changed; they are applied at the first press of the next flight,
// before the launch, so nothing the player sees changes mid-flight.
#include "frame/MonoSingleton.h"

class CheckTarvokSDK : public MonoSingleton<CheckTarvokSDK> {
public:
    // New settings were announced and not yet applied.
    bool isUpdate = false;

    // Names the object "bootstrap", keeps it across scene loads and listens to the kit for good.
    void Awake() override;
    // The kit's settings-changed notice.
    void CheckSettings();

    // The start-up's call: the listener of this run, created on a new persistent "bootstrap"
    // object when there is none yet.
    static CheckTarvokSDK* EnsureBootstrap();

    // The throttle's call at the first press of a flight, before the launch. When settings are
    // pending, the document is fetched again and the mark cleared; then it returns true and the
    // caller rebuilds what depends on settings (the skin opening tables, the rocket's upgrade
    // values, its own settings). A notice that came before the listener existed is not seen.
    static bool ApplyPendingAtFirstPress();
};
