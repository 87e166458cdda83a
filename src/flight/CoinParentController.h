#pragma once
// The container the coins fall in: from the launch on it sits at the rocket body's position, so the
// coins fall relative to the descending rocket.
#include "engine/Handle.h"
#include "engine/physics/Rigidbody2D.h"
#include "frame/MonoSingleton.h"

class CoinParentController : public MonoSingleton<CoinParentController> {
public:
    // The selected skin's body; unset until the launch.
    eng::Handle<eng::Rigidbody2D> _target;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    // The follow step; on the late list from the first frame, on the fixed-step list from launch.
    void FixedUpdateThis();

private:
    void LaunchBegun();
};
