/*
 * Recycles a group of clouds along the flight and fades its children by their own height. Start
 * records the sprites and their first alphas in two lists that share an index; the launch event
 * then starts a fade pass every 0.1 s. Leaving the screen moves the group and fades it at once,
 * and the end of the launch can undo the last move.
 */
#include "sky/SkyScript.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "flight/CameraManager.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"

float SkyScript::MaxHeight() {
    const float s = static_cast<float>(CameraManager::GetHeightSpace());
    return s - static_cast<float>(static_cast<int32_t>(CameraManager::GetAdaptiveValue(60.0f, 0.1f)));
}

// With n = 1.1 and a first alpha of 0.8, the cloud stays at 0.8 up to t = 0.3 and is at 0.6 by t =
// 0.5. The cut at 0.98 is needed because n - t would still leave 0.12 there.
float SkyScript::FadeAlpha(float t, float n, float defaultAlpha) {
    if (t >= 0.98f) return 0.0f;
    return std::max(0.0f, std::min(n - t, defaultAlpha));
}

void SkyScript::Start() {
    _fadeColor = eng::Color::White();
    _n = ToAlpha ? 1.1f : 1.2f;
    _currentSprite = GetComponent<eng::SpriteRenderer>();
    _sprites.clear();
    _defaultAlpha.clear();
    // The group's own sprite first, then the active descendants', as they stand now.
    const std::vector<eng::SpriteRenderer*> found =
        gameObject()->GetComponentsInChildren<eng::SpriteRenderer>();
    for (eng::SpriteRenderer* r : found) {
        _sprites.push_back(r);
        _defaultAlpha.push_back(r->color().a);
    }
    _minHeight = 200.0f;
    _maxHeight = MaxHeight();
    MainObject::LaunchBeganAction.Add(this, &SkyScript::LaunchBegan);
}

void SkyScript::OnEnable() {
    _enable = true;
}

void SkyScript::OnDisable() {
    _enable = false;
    CancelInvoke();
}

// Swaps the subscriptions: the launch handler runs once and hands over to the launch-end handler.
void SkyScript::LaunchBegan() {
    // The settings applied at the first press may have moved the space line.
    _maxHeight = MaxHeight();
    MainObject::LaunchBeganAction.Remove(this, &SkyScript::LaunchBegan);
    MainObject::LaunchEndAction.Add(this, &SkyScript::ChangeCollider);
    InvokeRepeating(kChangeColor, 0.0f, 0.1f, [this] { ChangeColor(); });
}

void SkyScript::ChangeColor() {
    const float span = _maxHeight - _minHeight;
    const eng::SpriteRenderer* own = _currentSprite.Get();
    for (size_t i = 0; i < _sprites.size(); ++i) {
        eng::SpriteRenderer* r = _sprites[i].Get();
        // The group's own sprite is in the list too, and is skipped here so that it never fades.
        if (!r || r == own || !r->gameObject()->activeInHierarchy()) continue;
        const float y = r->transform().position().y;
        if (y < _minHeight) continue;
        // A space line so low that the clouds would be gone before they start thinning: above the
        // start they are gone, rather than divided by nothing.
        const float t = span > 0.0f ? (y - _minHeight) / span : 1.0f;
        // Just the alpha varies; the colour written is white, so a child's own tint is replaced.
        _fadeColor.a = FadeAlpha(t, _n, _defaultAlpha[i]);
        r->SetColor(_fadeColor);
    }
}

void SkyScript::OnBecameInvisible() {
    isVisible = false;
    CameraManager* camera = Constant::GetCameraManager();
    if (camera && camera->Enable) ChangePosition();
}

void SkyScript::OnBecameVisible() {
    isVisible = true;
    _willShow = true;
}

void SkyScript::ChangePosition() {
    const eng::Vec3 p = transform().localPosition();
    // A jump made while disabled leaves the saved position alone.
    if (_enable) _lastPosition = p;
    MainObject* rocket = MainObject::Single();
    const bool down = rocket && rocket->isFaling;
    const float x = static_cast<float>(eng::Random::Range(-4, 5));
    // x is drawn afresh rather than offset, while y moves 60 in the direction of flight: from 100
    // to 160 climbing, or to 40 falling.
    transform().SetLocalPosition({x, down ? p.y - kJump : p.y + kJump, p.z});
    ChangeColor();
}

void SkyScript::ChangeCollider() {
    MainObject* rocket = MainObject::Single();
    // Returning here keeps the subscription, so a later launch end tries again.
    if ((rocket && rocket->Boom) || !_willShow) return;
    if (!isVisible) transform().SetLocalPosition(_lastPosition);
    MainObject::LaunchEndAction.Remove(this, &SkyScript::ChangeCollider);
}
