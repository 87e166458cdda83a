#pragma once
// Moves every enabled background layer after all per-frame work, once the camera has moved for the
// frame. The remote switch can freeze the layers at the launch press.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "frame/MonoSingleton.h"

class ParallaxLayer;

class ParallaxController : public MonoSingleton<ParallaxController> {
public:
    // False stops all layer movement.
    bool Enable = true;
    bool _isUpdate = false;
    eng::Handle<eng::GameObject> _followObject;
    eng::Vec3 _lastPosition;
    // The first camera position seen; the zero vector means not taken yet.
    eng::Vec3 _initialPosition;

    // The remote parallax switch.
    static bool ParallaxEnable();

    void Start() override;
    void OnDestroy() override;
    void LaunchBegan();
    void LateUpdateThis();
    void TransformParalaxPositions();
};
