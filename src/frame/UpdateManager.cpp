#include "frame/UpdateManager.h"

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "platform/Device.h"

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
    // The back key sends the app to the background; the game neither quits nor asks.
    if (eng::Input::GetKeyUp(eng::KeyCode::Escape)) Device::Get().MoveTaskToBack();
    UpdateThis.Invoke();
}

void UpdateManager::FixedUpdate() {
    FixedUpdateThis.Invoke();
}

void UpdateManager::LateUpdate() {
    LateUpdateThis.Invoke();
}
