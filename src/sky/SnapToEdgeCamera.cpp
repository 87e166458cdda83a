/*
 * Follows the camera each update: x comes from the current view width, y and scale from how far
 * the camera size has moved from the one recorded in Start. The edge is still tracked after game
 * over; scaling alone stops.
 */
#include "sky/SnapToEdgeCamera.h"

#include "engine/GameObject.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/UpdateManager.h"

void SnapToEdgeCamera::Start() {
    UpdateManager::UpdateThis.Add(this, &SnapToEdgeCamera::UpdateThis);
    const eng::Camera* camera = Constant::GetMainCamera();
    const float size = camera ? camera->orthographicSize() : 0.0f;
    _startCameraPercent = size / 1000.0f;
    _startCamera = size;
    _startY = transform().localPosition().y;
}

void SnapToEdgeCamera::OnDestroy() {
    UpdateManager::UpdateThis.Remove(this, &SnapToEdgeCamera::UpdateThis);
}

void SnapToEdgeCamera::UpdateThis() {
    const eng::Camera* camera = Constant::GetMainCamera();
    if (!camera) return;
    const float size = camera->orthographicSize();
    const float w = size * camera->aspect();
    eng::Transform& t = transform();
    _pos = t.position();
    // w is half the view's width and x is measured from world 0: with w = 5 and an offset of 1,
    // the object stands at -4 or 4.
    _pos.x = isLeft ? LeftOffset - w : w - LeftOffset;
    t.SetPosition(_pos);
    if (isConstantY) {
        const eng::Vec3 local = t.localPosition();
        // If the size grows from 5 to 8, the object sits 3 lower than at the start.
        t.SetLocalPosition({local.x, _startY - (size - _startCamera), local.z});
    }
    const MainObject* rocket = MainObject::Single();
    // A camera without a size on the first frame gives no ratio: the scale stays.
    if ((rocket && rocket->GameOver) || !isScale || _startCameraPercent <= 0.0f) return;
    // The factors of 1000 cancel, leaving current size over starting size: 5 growing to 10 gives a
    // scale of 2.
    const float r = size / _startCameraPercent * 0.001f;
    t.SetLocalScale({r, r, 1.0f});
}
