/*
 * Keeps the container's transform on the rocket body. Start hooks the follow step to the late
 * update, but the step returns early until LaunchBegun fills _target from the current skin; from
 * then on it runs on the fixed step too. OnDisable takes it off both lists.
 */
#include "flight/CoinParentController.h"

#include "flight/MainObject.h"
#include "flight/SkinBox.h"
#include "frame/UpdateManager.h"

void CoinParentController::Start() {
    MainObject::LaunchBeganAction.Add(this, &CoinParentController::LaunchBegun);
    UpdateManager::LateUpdateThis.Add(this, &CoinParentController::FixedUpdateThis);
}

void CoinParentController::LaunchBegun() {
    UpdateManager::FixedUpdateThis.Add(this, &CoinParentController::FixedUpdateThis);
    // One launch is enough: the body is looked up once and kept in _target.
    MainObject::LaunchBeganAction.Remove(this, &CoinParentController::LaunchBegun);
    if (MainObject* rocket = MainObject::Single())
        if (SkinBox* skin = rocket->Skin.Get()) _target = skin->RigidbodyRocket;
}

void CoinParentController::FixedUpdateThis() {
    eng::Rigidbody2D* body = _target.Get();
    if (!body) return;
    const eng::Vec2 p = body->position();
    transform().SetPosition({p.x, p.y, 0.0f});
}

void CoinParentController::OnDisable() {
    UpdateManager::LateUpdateThis.Remove(this, &CoinParentController::FixedUpdateThis);
    UpdateManager::FixedUpdateThis.Remove(this, &CoinParentController::FixedUpdateThis);
}

void CoinParentController::OnDestroy() {
    MainObject::LaunchBeganAction.Remove(this, &CoinParentController::LaunchBegun);
    MonoSingleton<CoinParentController>::OnDestroy();
}
