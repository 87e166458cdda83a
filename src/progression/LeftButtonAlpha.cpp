/*
 * Both public calls hand a target alpha to one tween on the canvas group; without a group they do
 * nothing.
 */
#include "progression/LeftButtonAlpha.h"

#include "engine/tween/Tween.h"

void LeftButtonAlpha::Hidden() {
    FadeTo(0.0f);
}

void LeftButtonAlpha::Show() {
    FadeTo(1.0f);
}

void LeftButtonAlpha::FadeTo(float alpha) {
    eng::ui::CanvasGroup* group = ToAlpha.Get();
    if (!group) return;
    eng::tween::To<float>(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, 0.15f);
}
