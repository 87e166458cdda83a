#pragma once
// The pop-in, fades and input switches the service windows share.
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

class WindowTweens {
public:
    // Fades the group's alpha to `alpha` in `duration` seconds. A fade still running on the group
    // stops first, so the fade asked for last is the one whose end holds, whatever the durations.
    static eng::tween::Tween Fade(eng::ui::CanvasGroup* group, float alpha, float duration);
    // Interactable and blocking input together.
    static void SetInput(eng::ui::CanvasGroup* group, bool on);
    // From its current scale to 1.07 in 0.3 s, then to 1 in 0.2 s.
    static void PopIn(eng::GameObject* body);
    // To `scale` on all three axes in `duration` seconds.
    static void ScaleTo(eng::GameObject* body, float scale, float duration);
};
