/*
 * Sizes the main camera for the screen, keeps it on the rocket's skin each frame and colours the
 * sky material from the skin's height tracker on a repeating timer. Awake sets the size, gradients
 * and space line before it subscribes to the frame dispatcher and the launch event. Both the
 * follow and the colouring stop while Enable is false, and Coin reads the same flag to know when
 * to pop.
 */
#include "flight/CameraManager.h"

#include <algorithm>

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "engine/render/Camera.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/UpdateManager.h"

int CameraManager::GetHeightSpace() {
    switch (SaveManager::GetCurrentWipe()) {
        case 0:
            return OutsideParameters::HeightSpaceLinePlanet_1();
        case 1:
            return OutsideParameters::HeightSpaceLinePlanet_2();
        case 2:
            return OutsideParameters::HeightSpaceLinePlanet_3();
        case 3:
            return OutsideParameters::HeightSpaceLinePlanet_4();
        case 4:
            return OutsideParameters::HeightSpaceLinePlanet_5();
        case 5:
            return OutsideParameters::HeightSpaceLinePlanet_6();
        case 6:
            return OutsideParameters::HeightSpaceLinePlanet_7();
        case 7:
            return OutsideParameters::HeightSpaceLinePlanet_8();
        default:
            return 0;
    }
}

// The scale reaches exactly 1 at a space line of 2500, so there is no jump there. A line of 1275
// gives 1225 / 2450 = 0.5, which a min of 0.7 would raise to 0.7. Below 50 the fraction is
// negative and min takes over, as it does for the 0 of an unknown world stage.
float CameraManager::GetAdaptiveValue(float val, float min) {
    const int space = GetHeightSpace();
    if (space >= 2500) return val;
    return val * std::max(min, static_cast<float>(space - 50) / 2450.0f);
}

float CameraManager::BaseSizeFor(float aspect) {
    // 9:16 and wider get 8.5; narrower screens see more height, up to 11.8 from about 0.394 down.
    const float x = (aspect - 0.5625f) / -0.1682047f;
    // A 9:19.5 screen has an aspect of about 0.4615, so x is about 0.6 and the size about 10.48.
    return x < 0.0f ? 8.5f : 8.5f + 3.3f * std::min(x, 1.0f);
}

void CameraManager::Awake() {
    eng::Camera* camera = Constant::GetMainCamera();
    if (camera) {
        StandartCamera = BaseSizeFor(camera->aspect());
        camera->SetOrthographicSize(StandartCamera);
    }
    InvokeRepeating("SetColor", 0.0f, 0.05f, [this] { SetColor(); });
    SetNewGradient();
    // The colouring needs a space line before the launch too, so one is read here; LaunchBegun
    // reads it again because settings applied at the first press can move it.
    _maxHeight = static_cast<float>(GetHeightSpace());
    UpdateManager::UpdateThis.Add(this, &CameraManager::UpdateThis);
    MainObject::LaunchBeganAction.Add(this, &CameraManager::LaunchBegun);
}

void CameraManager::OnDestroy() {
    // The shared material starts the next scene from the first planet's ground colours.
    if (ColorGradientMaterial && !BackColorGradients.empty()) {
        ColorGradientMaterial->SetColor(kColorTop, BackColorGradients[0].ColorGradientUp.Evaluate(0.0f));
        ColorGradientMaterial->SetColor(kColorBottom, BackColorGradients[0].ColorGradientDown.Evaluate(0.0f));
    }
    UpdateManager::UpdateThis.Remove(this, &CameraManager::UpdateThis);
    MonoSingleton<CameraManager>::OnDestroy();
}

void CameraManager::SetNewGradient() {
    if (BackColorGradients.empty()) return;
    int n = eng::Store::GetInt(StoreKeys::NumSkinPlanet);
    // The stored number may not fit the list set in the scene, so it is checked before it is used
    // as an index; a bad one falls back to the first record and is not rewritten in the store.
    if (n < 0 || static_cast<size_t>(n) >= BackColorGradients.size()) {
        eng::Log::Warning("No background gradients for planet skin " + std::to_string(n) + "; the first are used",
                          this);
        n = 0;
    }
    _currentGradientUp = BackColorGradients[static_cast<size_t>(n)].ColorGradientUp;
    _currentGradientDown = BackColorGradients[static_cast<size_t>(n)].ColorGradientDown;
}

void CameraManager::SetColor() {
    if (!Enable || !ColorGradientMaterial) return;
    MainObject* rocket = MainObject::Single();
    SkinBox* skin = rocket ? rocket->Skin.Get() : nullptr;
    eng::GameObject* tracker = skin ? skin->HeightTracker.Get() : nullptr;
    if (!tracker) return;
    // Evaluation limits the progress to 0..1: ground colours below MinHeight, space above the line.
    const float t = (tracker->transform().position().y - MinHeight) / (_maxHeight - MinHeight);
    // With MinHeight 20 and a space line of 2020, a tracker at 1020 gives t = 0.5, the middle of
    // both gradients.
    ColorGradientMaterial->SetColor(kColorTop, _currentGradientUp.Evaluate(t));
    ColorGradientMaterial->SetColor(kColorBottom, _currentGradientDown.Evaluate(t));
}

void CameraManager::UpdateThis() {
    if (!Enable) return;
    MainObject* rocket = MainObject::Single();
    SkinBox* skin = rocket ? rocket->Skin.Get() : nullptr;
    if (!skin) return;
    const eng::Vec3 p = skin->transform().position();
    // The camera sits 6.3 units above the skin's position, which keeps the rocket below the middle
    // of the view.
    _pos = {p.x, p.y + 6.3f, -170.0f};
    if (eng::Camera* camera = Constant::GetMainCamera()) camera->transform().SetPosition(_pos);
}

// Runs for one launch only, as it takes itself off the event.
void CameraManager::LaunchBegun() {
    _maxHeight = static_cast<float>(GetHeightSpace());
    MainObject::LaunchBeganAction.Remove(this, &CameraManager::LaunchBegun);
}
