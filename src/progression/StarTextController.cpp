/*
 * Fades the menu's text groups and one outline out and in by tweening their alpha. OnEnable
 * publishes the instance through Single, and the windows call Hidden when they open and Show when
 * they close.
 */
#include "progression/StarTextController.h"

#include "engine/tween/Tween.h"

namespace tween = eng::tween;

namespace {

// Starts from the alpha the group has now, so a half-faded group does not jump.
tween::Tween FadeGroup(eng::ui::CanvasGroup* group, float alpha, float duration) {
    return tween::To<float>(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration);
}

// Reads the colour afresh at each step and replaces just its alpha, so red, green and blue stay as
// they are.
tween::Tween FadeOutline(eng::ui::Outline* outline, float alpha, float duration) {
    return tween::To<float>(
        outline, [outline] { return outline->effectColor().a; },
        [outline](float a) { outline->SetEffectColor(outline->effectColor().WithAlpha(a)); }, alpha,
        duration);
}

}  // namespace

void StarTextController::OnEnable() {
    Single = this;
}

void StarTextController::Hidden() {
    for (const auto& handle : ToAlpha)
        if (eng::ui::CanvasGroup* group = handle.Get()) FadeGroup(group, 0.0f, 0.15f);
    if (eng::ui::Outline* outline = ToAlphaOutline.Get()) FadeOutline(outline, 0.0f, 0.1f);
}

void StarTextController::Show() {
    for (const auto& handle : ToAlpha)
        if (eng::ui::CanvasGroup* group = handle.Get()) FadeGroup(group, 1.0f, 0.15f);
    // The delay of 0.05 s plus 0.1 s ends together with the groups' 0.15 s.
    if (eng::ui::Outline* outline = ToAlphaOutline.Get()) FadeOutline(outline, 1.0f, 0.1f).SetDelay(0.05f);
}
