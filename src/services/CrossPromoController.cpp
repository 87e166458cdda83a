/*
 * Shows and hides the promotion container as PromoIsShow and PromoIsHidden flip _isShow.
 * CheckShowBanner is the step they share: while the flag is false it books itself again, and once
 * it is true it fades the group in or, without a group, fires the animator. Enabling the object
 * again replays the entrance from alpha 0.
 */
#include "services/CrossPromoController.h"

#include "engine/GameObject.h"
#include "services/WindowTweens.h"

namespace {
constexpr const char* kCheck = "CheckShowBanner";
}

void CrossPromoController::Start() {
    if (_isShow) return;
    Trigger("isClose");
    // One pending re-check at a time: enable and hide cycles must not multiply the chain.
    CancelInvoke(kCheck);
    // Takes the place of a 3 s check that OnEnable may have booked, so the next one comes after 2
    // s.
    Invoke(kCheck, 2.0f, [this] { CheckShowBanner(); });
}

void CrossPromoController::OnEnable() {
    eng::ui::CanvasGroup* group = ToAlpha.Get();
    if (!group) return;
    // A fade still running from before would overwrite the alpha set next.
    eng::tween::KillTarget(group);
    group->SetAlpha(0.0f);
    WindowTweens::SetInput(group, false);
    if (!_isShow) {
        CheckShowBanner();
        return;
    }
    group->transform().SetLocalScale({0.88f, 0.88f, 1.0f});
    FadeIn();
    WindowTweens::PopIn(group->gameObject());
}

void CrossPromoController::CheckShowBanner() {
    ++m_checks;
    // Calls also come from outside the timer, and without this each of them would start another
    // chain.
    CancelInvoke(kCheck);
    if (!_isShow) {
        Invoke(kCheck, 3.0f, [this] { CheckShowBanner(); });
        return;
    }
    if (!ToAlpha.Get())
        Trigger("isShow");
    else
        FadeIn();
}

void CrossPromoController::PromoIsShow() {
    _isShow = true;
    CheckShowBanner();
}

void CrossPromoController::PromoIsHidden() {
    if (!_isShow) return;
    if (MainAnimator.Get()) {
        Trigger("isClose");
    } else if (eng::ui::CanvasGroup* group = ToAlpha.Get()) {
        // Input goes off before the fade, so a vanishing view takes no touches.
        WindowTweens::SetInput(group, false);
        WindowTweens::Fade(group, 0.0f, 0.25f);
    }
    // Must come before the check, which would otherwise show the view again instead of resuming
    // the 3 s wait.
    _isShow = false;
    CheckShowBanner();
}

bool CrossPromoController::Visible() const {
    if (!_isShow || !gameObject()->activeInHierarchy()) return false;
    const eng::ui::CanvasGroup* group = ToAlpha.Get();
    return !group || group->alpha() > 0.0f;
}

void CrossPromoController::FadeIn() {
    eng::ui::CanvasGroup* group = ToAlpha.Get();
    if (!group) return;
    // Input only once it is there: a container on its way in at alpha 0 lets touches through.
    WindowTweens::Fade(group, 1.0f, 0.25f).OnComplete([group] { WindowTweens::SetInput(group, true); });
}

void CrossPromoController::Trigger(const char* name) {
    if (eng::Animator* animator = MainAnimator.Get()) animator->SetTrigger(name);
}
