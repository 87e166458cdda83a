#pragma once
// The container of the services kit's cross-promotion view inside the HUD: invisible until the
// kit's view reports itself shown, then faded in; faded out again when the view goes away. While
// the view is away it re-checks every 3 s of scaled time. The throttle hides the container's
// object while the overheat warning shows.
#include "engine/Handle.h"
#include "engine/effects/Animator.h"
#include "engine/ui/CanvasGroup.h"

class CrossPromoController : public eng::Component {
public:
    eng::Handle<eng::ui::CanvasGroup> ToAlpha;  // may be absent: the animator shows and hides then
    eng::Handle<eng::Animator> MainAnimator;    // triggers "isShow" and "isClose"; may be absent
    // The kit's view reported itself shown.
    bool _isShow = false;

    void Start() override;
    void OnEnable() override;

    void CheckShowBanner();
    // Bound in the scene; also what the view's reporter ends with.
    void PromoIsShow();
    void PromoIsHidden();

    // Runs of CheckShowBanner so far (one re-check chain runs one every 3 s while waiting).
    int CheckCount() const { return m_checks; }

    // Shown to the player: reported shown and faded in (or left to the animator).
    bool Visible() const;

private:
    int m_checks = 0;
    void FadeIn();
    void Trigger(const char* name);
};
