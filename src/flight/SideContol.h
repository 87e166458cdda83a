#pragma once
// Sideways steering of the falling rocket in the collect phase: a drag moves the skin's MoveBox
// toward the finger's horizontal position, each follow move shorter than the last, and briefly
// tilts the 3D model under RotateBox. Inert before the launch and outside the collect phase.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/tween/Tween.h"

class SideContol : public eng::Component {
public:
    static constexpr float kFollowScale = 1.8f;

    bool SideControlEnable = true;
    bool _status = false;
    eng::Handle<eng::GameObject> _moveObject;
    eng::Handle<eng::GameObject> _rotateSkin;
    bool isRotate = true;
    float percentScreen = 0.0f;  // pixels: 15 % of the camera's width
    float screenSize = 0.0f;     // pixels
    eng::Vec3 _currentPosition;
    float _moveTime = 0.0f;
    bool _firstTouch = true;
    eng::Vec3 _rotate;
    eng::tween::Sequence _seq;

    void Start() override;
    void OnDestroy() override;

    void UpdateIsTouch(eng::Vec2 posStart, bool status);
    void UpdateIsMove(eng::Vec2 posNew);
    void UpdateThis();
    // The box's target for a screen position: x clamped to 15 %..85 % of the width, in world space,
    // times 1.8.
    void GetViewportPosition(eng::Vec2 pos, eng::Vec3& wordPos) const;
    void Rotate(float delta);

private:
    void LaunchBegun();
    void MoveTo(float x, float seconds);
};
