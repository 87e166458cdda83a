/*
 * Places each enabled layer from its own first position and the camera's total travel, not by
 * adding steps, so rounding errors do not pile up from frame to frame. Start finds the camera's
 * object and hooks the late update, and _isUpdate keeps that hook from being added or removed
 * twice.
 */
#include "sky/ParallaxController.h"

#include "data/OutsideParameters.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/UpdateManager.h"
#include "sky/ParallaxLayer.h"

bool ParallaxController::ParallaxEnable() {
    return OutsideParameters::ParallaxEnable();
}

void ParallaxController::Start() {
    if (!_isUpdate) UpdateManager::LateUpdateThis.Add(this, &ParallaxController::LateUpdateThis);
    _isUpdate = true;
    if (eng::Camera* camera = Constant::GetMainCamera()) _followObject = camera->gameObject();
    MainObject::LaunchBeganAction.Add(this, &ParallaxController::LaunchBegan);
}

void ParallaxController::OnDestroy() {
    if (_isUpdate) UpdateManager::LateUpdateThis.Remove(this, &ParallaxController::LateUpdateThis);
    _isUpdate = false;
    MonoSingleton<ParallaxController>::OnDestroy();
}

void ParallaxController::LaunchBegan() {
    MainObject::LaunchBeganAction.Remove(this, &ParallaxController::LaunchBegan);
    // Off remotely: the layers stay where the launch press finds them.
    if (!ParallaxEnable()) Enable = false;
}

void ParallaxController::LateUpdateThis() {
    TransformParalaxPositions();
}

void ParallaxController::TransformParalaxPositions() {
    if (!Enable) return;
    eng::GameObject* follow = _followObject.Get();
    if (!follow) return;
    const eng::Vec3 c = follow->transform().position();
    if (SamePosition(_initialPosition, {})) _initialPosition = c;
    // An unmoved camera skips the pass, so a layer enabled or changed in the meantime is placed
    // only when the camera next moves.
    if (SamePosition(c, _lastPosition)) return;
    // Start minus current, so the travel has its sign reversed and is subtracted again below: a
    // camera that has climbed 10 gives -10, and a yRatio of 0.4 raises the layer by 4.
    const eng::Vec2 d{_initialPosition.x - c.x, _initialPosition.y - c.y};
    // A copy: a layer that a move disables leaves the list without breaking this pass.
    const auto layers = ParallaxLayer::Layers;
    for (const auto& handle : layers) {
        ParallaxLayer* layer = handle.Get();
        if (!layer || !layer->Enable) continue;
        const eng::Vec3 v = layer->InitialPosition();
        // With LocalDelta a ratio of 1 gives v - (v - c) = c, which puts the layer on the camera
        // along that axis; a ratio of 0 leaves it at its first position.
        const eng::Vec2 offset = layer->LocalDelta ? eng::Vec2{v.x - c.x, v.y - c.y} : d;
        layer->transform().SetPosition({v.x - offset.x * layer->xRatio, v.y - offset.y * layer->yRatio, v.z});
    }
    _lastPosition = c;
}
