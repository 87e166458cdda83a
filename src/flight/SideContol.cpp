/*
 * Turns touch and drag events into sideways tweens of the skin's MoveBox and a short tilt of its
 * RotateBox. Start measures the screen and subscribes; LaunchBegun then takes the remote switch,
 * picks up the two boxes and opens the _status gate that the input handlers check. Both handlers
 * store the target in _currentPosition before calling MoveTo and Rotate. UpdateThis shrinks
 * _moveTime between drags, so the box follows the finger more tightly the longer the drag lasts.
 */
#include "flight/SideContol.h"

#include <algorithm>
#include <cmath>

#include "data/OutsideParameters.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/render/Camera.h"
#include "flight/ControlManager.h"
#include "flight/MainObject.h"
#include "flight/SkinBox.h"
#include "frame/Constant.h"
#include "frame/UpdateManager.h"

namespace tween = eng::tween;

namespace {
bool CollectPhase() {
    MainObject* rocket = MainObject::Single();
    return rocket && rocket->CollectFalling;
}
}  // namespace

void SideContol::Start() {
    ControlManager::IsMove.Add(this, &SideContol::UpdateIsMove);
    ControlManager::IsTouch.Add(this, &SideContol::UpdateIsTouch);
    if (eng::Camera* camera = Constant::GetMainCamera()) {
        // On a camera 1080 pixels wide the margin is 162, so a finger is followed between x = 162
        // and x = 918. Both values are measured once, here.
        percentScreen = static_cast<float>(camera->pixelWidth()) / 100.0f * 15.0f;
        screenSize = static_cast<float>(camera->pixelWidth());
    }
    MainObject::LaunchBeganAction.Add(this, &SideContol::LaunchBegun);
    _currentPosition = {0.0f, 0.0f, 0.0f};
    UpdateManager::UpdateThis.Add(this, &SideContol::UpdateThis);
}

void SideContol::OnDestroy() {
    ControlManager::IsMove.Remove(this, &SideContol::UpdateIsMove);
    ControlManager::IsTouch.Remove(this, &SideContol::UpdateIsTouch);
    MainObject::LaunchBeganAction.Remove(this, &SideContol::LaunchBegun);
    UpdateManager::UpdateThis.Remove(this, &SideContol::UpdateThis);
}

void SideContol::LaunchBegun() {
    MainObject::LaunchBeganAction.Remove(this, &SideContol::LaunchBegun);
    SideControlEnable = OutsideParameters::CollectDownwards();
    _status = true;
    MainObject* rocket = MainObject::Single();
    SkinBox* skin = rocket ? rocket->Skin.Get() : nullptr;
    if (!skin) return;
    _moveObject = skin->MoveBox;
    _rotateSkin = skin->RotateBox;
    // A skin without a 3D model is only shifted, and Rotate returns at once.
    if (!skin->Skin_3D) isRotate = false;
}

// Works in screen pixels up to the clamp and in world units after it. Without a main camera the
// result is the zero vector, which is the centre line.
void SideContol::GetViewportPosition(eng::Vec2 pos, eng::Vec3& wordPos) const {
    float x = pos.x;
    if (x < percentScreen) {
        x = percentScreen;
    } else if (x > screenSize - percentScreen) {
        x = screenSize - percentScreen;
    }
    eng::Camera* camera = Constant::GetMainCamera();
    const eng::Vec3 world = camera ? camera->ScreenToWorldPoint({x, pos.y, 0.0f}) : eng::Vec3{};
    wordPos = world * kFollowScale;
}

void SideContol::MoveTo(float x, float seconds) {
    eng::GameObject* box = _moveObject.Get();
    if (!box) return;
    // The previous move may still be running, and two tweens on the same x would pull against each
    // other.
    tween::KillTarget(box->transform());
    tween::LocalMoveX(box->transform(), x, seconds);
}

// While the box is more than 0.8 from the stored target, the touch itself starts a 0.25 s move.
// Otherwise it only sets _firstTouch, which makes further touch events return early until a drag
// or a release clears it.
void SideContol::UpdateIsTouch(eng::Vec2 posStart, bool status) {
    if (!SideControlEnable || !_status) return;
    if (!status) {
        _firstTouch = false;
        return;
    }
    if (!CollectPhase() || _firstTouch) return;
    eng::GameObject* box = _moveObject.Get();
    if (!box) return;
    const float d = std::fabs(box->transform().localPosition().x - _currentPosition.x);
    if (d > 0.8f) {
        GetViewportPosition(posStart, _currentPosition);
        _moveTime = 0.25f;
        MoveTo(_currentPosition.x, 0.25f);
        Rotate(d);
    } else {
        _firstTouch = true;
    }
}

void SideContol::UpdateIsMove(eng::Vec2 posNew) {
    if (!SideControlEnable || !_status || !CollectPhase()) return;
    if (_firstTouch) {
        _firstTouch = false;
        // The first drag after a resting touch starts again from the full 0.25 s; later drags use
        // whatever UpdateThis has left.
        _moveTime = 0.25f;
    }
    GetViewportPosition(posNew, _currentPosition);
    eng::GameObject* box = _moveObject.Get();
    if (!box) return;
    // Measured after the new target is stored, so it is the distance still to travel, and it sets
    // the size of the tilt.
    const float d = std::fabs(box->transform().localPosition().x - _currentPosition.x);
    MoveTo(_currentPosition.x, _moveTime);
    Rotate(d);
}

void SideContol::UpdateThis() {
    // The countdown stops once the value is 0.05 or less: from 0.06, a frame of 0.02 s leaves 0.04
    // and that stays.
    if (!SideControlEnable || !_status || _moveTime <= 0.05f) return;
    _moveTime -= eng::Time::DeltaTime();
}

void SideContol::Rotate(float delta) {
    if (!isRotate) return;
    eng::GameObject* rotate = _rotateSkin.Get();
    eng::GameObject* box = _moveObject.Get();
    if (!rotate || !box) return;
    const float a = delta / 1.5f;
    // The tilt grows from 8 to 43 degrees and is full at a distance of 1.5. A distance of 0.75
    // gives 0.5 * 35 + 8 = 25.5.
    float angle = a < 0.0f ? 8.0f : std::min(a, 1.0f) * 35.0f + 8.0f;
    // The box moves left: the tilt is positive.
    if (!(box->transform().localPosition().x > _currentPosition.x)) angle = -angle;
    _rotate = {0.0f, angle, 0.0f};
    // A new drag can arrive while the last tilt is still swinging back, so that one is stopped
    // before the model leans again from its present angle.
    _seq.Kill();
    tween::KillTarget(rotate->transform());
    _seq = tween::NewSequence(this)
               .Append(tween::LocalRotate(rotate->transform(), _rotate, 0.15f).SetEase(tween::Ease::InQuad))
               .Append(tween::LocalRotate(rotate->transform(), {0.0f, 0.0f, 0.0f}, 0.8f)
                           .SetEase(tween::Ease::OutQuad));
}
