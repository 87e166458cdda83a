/*
 * Starts the windows' shared tweens, and ignores a null group or body. Each one first stops the
 * tweens on its own target, so a fade and a scale can run together.
 */
#include "services/WindowTweens.h"

#include "engine/GameObject.h"

namespace tween = eng::tween;

tween::Tween WindowTweens::Fade(eng::ui::CanvasGroup* group, float alpha, float duration) {
    // The empty tween lets callers chain OnComplete without testing the group first.
    if (!group) return {};
    tween::KillTarget(group);
    return tween::To<float>(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, alpha, duration);
}

void WindowTweens::SetInput(eng::ui::CanvasGroup* group, bool on) {
    if (!group) return;
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
}

void WindowTweens::PopIn(eng::GameObject* body) {
    if (!body) return;
    eng::Transform& t = body->transform();
    tween::KillTarget(t);
    // Overshoots, then settles, in 0.5 s.
    tween::NewSequence(body).Append(tween::Scale(t, 1.07f, 0.3f)).Append(tween::Scale(t, 1.0f, 0.2f));
}

void WindowTweens::ScaleTo(eng::GameObject* body, float scale, float duration) {
    if (!body) return;
    eng::Transform& t = body->transform();
    tween::KillTarget(t);
    tween::Scale(t, scale, duration);
}
