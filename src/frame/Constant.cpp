/*
 * Looks up the main camera and the menu's raycaster on first use; a failed search leaves the
 * handle empty, so the next call searches again.
 */
#include "frame/Constant.h"

#include "engine/GameObject.h"

eng::Camera* Constant::GetMainCamera() {
    if (!_getMainCamera) _getMainCamera = eng::Camera::main();
    return _getMainCamera.Get();
}

void Constant::EventSystem(bool status) {
    if (!_eventSystem) {
        eng::GameObject* menu = eng::FindObjectByName("MainMenu");
        if (!menu) return;
        _eventSystem = menu->GetComponent<eng::ui::GraphicRaycaster>();
    }
    if (eng::ui::GraphicRaycaster* raycaster = _eventSystem.Get()) raycaster->SetEnabled(status);
}
