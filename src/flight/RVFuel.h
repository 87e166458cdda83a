#pragma once
// The extra-fuel pickup. It falls relative to its parent; a press during the climb plays the
// rewarded video with the game paused. A finished video refills a share of the tank and the pickup
// goes; either way the rocket then restarts its engine by itself. It pops and vanishes when the
// climb ends, the upper stage flies or the final explosion starts.
#include "engine/Component.h"

class RVFuel : public eng::Component {
public:
    // The throttle when the game was paused for the extra-fuel video; the rocket's restart reads it.
    static inline float CacheSlider = 0.0f;

    // A video was asked for and its result is pending, or the refill is done.
    bool _isPickUp = false;
    bool _DTcache = false;
    // The vanishing animation has started.
    bool _isDisable = false;

    void OnEnable() override;
    void OnDisable() override;

    // The press.
    void PickUpFuel();
    void GamePause();
    void GameStart();
    // The video's result; `apply` when it was watched to the end.
    void GetFuel(bool apply);
    // The fall and the vanishing test, on the dispatcher's late list.
    void LateUpdateThis();

    // A live pickup that takes a press now (the headless state line).
    static bool AnyPressable();

private:
    bool Refused() const;
};
