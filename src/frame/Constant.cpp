#include "frame/Constant.h"

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "flight/CameraManager.h"

namespace {
eng::Handle<eng::Camera> g_mainCamera;
eng::Handle<CameraManager> g_cameraManager;
eng::Handle<eng::ui::GraphicRaycaster> g_eventSystem;
}  // namespace

eng::Camera* Constant::GetMainCamera() {
    if (!g_mainCamera) g_mainCamera = eng::Camera::main();
    return g_mainCamera.Get();
}

CameraManager* Constant::GetCameraManager() {
    if (!g_cameraManager) g_cameraManager = eng::FindObjectOfType<CameraManager>();
    return g_cameraManager.Get();
}

void Constant::EventSystem(bool status) {
    if (!g_eventSystem) {
        eng::GameObject* menu = eng::FindObjectByName("MainMenu", true);
        if (!menu) return;
        g_eventSystem = menu->GetComponent<eng::ui::GraphicRaycaster>();
    }
    if (eng::ui::GraphicRaycaster* raycaster = g_eventSystem.Get()) raycaster->SetEnabled(status);
}
