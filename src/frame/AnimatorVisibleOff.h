#pragma once
// Stops an animation while its object is off screen: the animator is disabled (keeping its state)
// once the renderer has been invisible for TimeDelay seconds of scaled time, and runs on as soon
// as the renderer is seen again.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/effects/Animator.h"

class AnimatorVisibleOff : public eng::Component {
public:
    // Seconds off screen before the animator stops; below 0.1 the default is used.
    float TimeDelay = 0.2f;
    // The animator on the same object, found on the first frame.
    eng::Handle<eng::Animator> _cache;

    void Start() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;
    void DisableAnimator();
};
