#include "frame/AnimatorVisibleOff.h"

#include "engine/render/Renderer.h"

void AnimatorVisibleOff::Start() {
    if (TimeDelay < 0.1f) TimeDelay = 0.2f;
    if (!_cache) _cache = GetComponent<eng::Animator>();
    if (eng::Animator* animator = _cache.Get()) animator->SetKeepAnimatorStateOnDisable(true);
    // As if just gone off screen, so an animation that never shows stops after TimeDelay. An object
    // created during a frame meets that frame's visibility pass before its first frame: when it was
    // already seen, its became-visible notice has come and gone, and it must keep animating.
    auto* renderer = GetComponent<eng::Renderer>();
    if (renderer && renderer->isVisible()) return;
    OnBecameInvisible();
}

void AnimatorVisibleOff::OnBecameInvisible() {
    if (!_cache) return;
    if (TimeDelay <= 0.0f)
        DisableAnimator();
    else
        Invoke("DisableAnimator", TimeDelay, [this] { DisableAnimator(); });
}

void AnimatorVisibleOff::OnBecameVisible() {
    eng::Animator* animator = _cache.Get();
    if (!animator) return;
    CancelInvoke();
    animator->SetEnabled(true);
    animator->SetSpeed(1.0f);
}

void AnimatorVisibleOff::DisableAnimator() {
    if (eng::Animator* animator = _cache.Get()) animator->SetEnabled(false);
}
