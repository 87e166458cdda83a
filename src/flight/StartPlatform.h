#pragma once
// The launch pad, which slides aside at launch.
#include "engine/Component.h"
#include "engine/Handle.h"

class StartPlatform : public eng::Component {
public:
    // The pad of the current scene.
    static inline eng::Handle<StartPlatform> Single;

    void OnEnable() override;
    void Start() override;

    // The pad slides 0.75 units to the left of where it stands now, easing out, in 0.7 s.
    void StartPlatformOn();
};
