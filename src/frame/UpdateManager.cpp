#include "frame/UpdateManager.h"

#include "engine/GameObject.h"

void UpdateManager::CheckOnScreen() {
    if (_onScene) return;
    Single();
    _onScene = true;
}

void UpdateManager::Start() {
    _onScene = true;
    eng::DontDestroyOnLoad(gameObject());
}

void UpdateManager::Update() {
    UpdateThis.Invoke();
}

void UpdateManager::FixedUpdate() {
    FixedUpdateThis.Invoke();
}

void UpdateManager::LateUpdate() {
    LateUpdateThis.Invoke();
}
