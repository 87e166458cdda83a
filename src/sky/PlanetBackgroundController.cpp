#include "sky/PlanetBackgroundController.h"

#include <cmath>

#include "data/OutsideParameters.h"
#include "flight/CameraManager.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "progression/SkinPlanet.h"

float PlanetBackgroundController::SlideY(float a, float d, float startPos, float endPos) {
    const float divisor = d + endPos - startPos;
    // A planet placed exactly where the slide would end (a remote share of 1) has no slide: it
    // rides with the camera at its entry offset instead of dividing by zero.
    if (divisor == 0.0f || !std::isfinite(divisor)) return a + d;
    return (a + d) - (2.0f * d + 8.375f) * ((a + d - startPos) / divisor);
}

void PlanetBackgroundController::Start() {
    if (eng::Camera* camera = Constant::GetMainCamera()) _followObject = camera->gameObject();
    SetData();
}

void PlanetBackgroundController::SetData() {
    const std::vector<int32_t>& heights = SkinPlanet::HeightOpen();
    const size_t next = static_cast<size_t>(SkinPlanet::CurrentOpen + 1);
    if (SkinPlanet::CurrentOpen + 1 < 0 || next >= heights.size()) {
        gameObject()->SetActive(false);
        return;
    }
    const float s = static_cast<float>(CameraManager::GetHeightSpace());
    _endPos = static_cast<float>(heights[next]);
    _deltaSpace = OutsideParameters::PercentOfHeightToPalnet() * (_endPos - s);
    _startPos = _deltaSpace + s;
    const eng::Vec3 p = transform().position();
    _position = {p.x, _startPos, p.z};
    transform().SetPosition(_position);
    MainObject::LaunchBeganAction.Add(this, &PlanetBackgroundController::LaunchBegan);
}

void PlanetBackgroundController::LaunchBegan() {
    // The settings applied at the first press and the planet buttons' count may have moved the
    // heights. Placing subscribes again; the event is raised once per scene.
    MainObject::LaunchBeganAction.Remove(this, &PlanetBackgroundController::LaunchBegan);
    SetData();
}

void PlanetBackgroundController::OnVisible() {
    _enable = true;
    eng::GameObject* follow = _followObject.Get();
    const float cameraY = follow ? follow->transform().position().y : 0.0f;
    _diferrent = transform().position().y - cameraY - 10.0f;
    Slide();
}

void PlanetBackgroundController::LateUpdate() {
    if (_enable) Slide();
}

void PlanetBackgroundController::Slide() {
    eng::GameObject* follow = _followObject.Get();
    if (!follow) return;
    const float y = SlideY(follow->transform().position().y, _diferrent, _startPos, _endPos);
    transform().SetPosition({_position.x, y, _position.z});
}
