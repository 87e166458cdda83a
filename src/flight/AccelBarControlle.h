#pragma once
// Holds the throttle slider so that others find it. The throttle is this one slider (0..1): the
// throttle manager tweens it and the rocket reads it.
#include "engine/Handle.h"
#include "engine/ui/Slider.h"
#include "frame/MonoSingleton.h"

class AccelBarControlle : public MonoSingleton<AccelBarControlle> {
public:
    // Set in the scene.
    eng::Handle<eng::ui::Slider> Bar;
};
