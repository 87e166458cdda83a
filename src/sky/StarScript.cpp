/*
 * Sets a star's alpha from the height of the rocket's tracker and recycles its position as it
 * leaves the screen. The colour pass repeats every 0.1 s from Start, before the launch, using two
 * height bounds around the space line. The launch event recomputes those bounds, and the
 * launch-end event may put an off-screen star back at its saved position.
 */
#include "sky/StarScript.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "flight/CameraManager.h"
#include "flight/MainObject.h"
#include "flight/SkinBox.h"
#include "frame/Constant.h"

int32_t StarScript::MaxHeight() {
    return CameraManager::GetHeightSpace() +
           static_cast<int32_t>(CameraManager::GetAdaptiveValue(20.0f, 0.1f));
}

int32_t StarScript::MinHeight() {
    return CameraManager::GetHeightSpace() -
           static_cast<int32_t>(CameraManager::GetAdaptiveValue(90.0f, 0.1f));
}

// With bounds 1000 and 1100, height 1050 gives 0.25 and 1100 or more gives 0.5, the brightest a
// star gets. The lower side is not clamped: 950 gives -0.25.
float StarScript::AlphaAt(float h, int32_t minHeight, int32_t maxHeight) {
    const int32_t span = maxHeight - minHeight;
    // Bounds that meet give no brightening range: the star stays dark rather than divide by zero.
    if (span <= 0) return 0.0f;
    const float x = (h - static_cast<float>(minHeight)) / static_cast<float>(span);
    return 0.5f * std::min(1.0f, x);
}

void StarScript::Start() {
    _maxHeight = MaxHeight();
    _minHeight = MinHeight();
    _fadeColor = eng::Color::White();
    InvokeRepeating(kChangeColor, 0.0f, 0.1f, [this] { ChangeColor(); });
    MainObject::LaunchBeganAction.Add(this, &StarScript::LaunchBegan);
    MainObject::LaunchEndAction.Add(this, &StarScript::ChangeCollider);
}

void StarScript::OnEnable() {
    _active = true;
}

void StarScript::OnDisable() {
    _active = false;
    CancelInvoke();
}

// The space line may have moved since Start, so both bounds are taken again, once.
void StarScript::LaunchBegan() {
    _maxHeight = MaxHeight();
    _minHeight = MinHeight();
    MainObject::LaunchBeganAction.Remove(this, &StarScript::LaunchBegan);
}

void StarScript::ChangeColor() {
    MainObject* rocket = MainObject::Single();
    SkinBox* skin = rocket ? rocket->Skin.Get() : nullptr;
    eng::GameObject* tracker = skin ? skin->HeightTracker.Get() : nullptr;
    eng::SpriteRenderer* sprite = Sprite.Get();
    // Without a rocket, skin, tracker or sprite the star keeps its last colour.
    if (!tracker || !sprite) return;
    // Negative below the lower bound: the star draws fully transparent.
    _fadeColor.a = AlphaAt(tracker->transform().position().y, _minHeight, _maxHeight);
    sprite->SetColor(_fadeColor);
}

void StarScript::OnBecameInvisible() {
    isVisible = false;
    CameraManager* camera = Constant::GetCameraManager();
    // Leaving the screen counts as a reason to jump just while the camera manager is enabled.
    if (camera && camera->Enable) ChangePosition();
}

void StarScript::OnBecameVisible() {
    isVisible = true;
}

void StarScript::ChangePosition() {
    MainObject* rocket = MainObject::Single();
    if (!_active || !rocket) return;
    const eng::Vec3 p = transform().localPosition();
    // Saved before the move, so that ChangeCollider can undo the latest jump.
    _lastPosition = p;
    const float x = static_cast<float>(eng::Random::Range(-4, 5));
    transform().SetLocalPosition({x, rocket->isFaling ? p.y - kJump : p.y + kJump, p.z});
}

void StarScript::ChangeCollider() {
    MainObject* rocket = MainObject::Single();
    // After an explosion the star stays where it is and remains subscribed; otherwise the handler
    // runs once.
    if (rocket && rocket->Boom) return;
    if (!isVisible) transform().SetLocalPosition(_lastPosition);
    MainObject::LaunchEndAction.Remove(this, &StarScript::ChangeCollider);
}
