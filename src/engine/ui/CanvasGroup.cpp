/*
 * Folds the groups of an object and its ancestors into one effect. EffectOf recurses to the
 * topmost parent and applies Combine on the way back down, each result being the next child's
 * input.
 */
#include "engine/ui/CanvasGroup.h"

#include <cmath>
#include <vector>

#include "engine/GameObject.h"

namespace eng::ui {

void CanvasGroup::SetAlpha(float a) {
    m_alpha = std::isnan(a) ? 0.0f : Clamp01(a);
}

CanvasGroup::Effect CanvasGroup::Combine(const GameObject* object, Effect inherited) {
    Effect e = inherited;
    for (const auto& c : object->components()) {
        const auto* g = ComponentCast<const CanvasGroup>(c.get());
        if (!g || !g->enabled() || g->IsDestroying()) continue;
        if (g->m_ignoreParentGroups) {
            // Starting afresh also drops groups met earlier on this same object.
            e = Effect{};
            e.ignoreParents = true;
        }
        // Alpha 0.5 under 0.5 gives 0.25.
        e.alpha *= g->m_alpha;
        e.interactable = e.interactable && g->m_interactable;
        e.blocksRaycasts = e.blocksRaycasts && g->m_blocksRaycasts;
    }
    return e;
}

CanvasGroup::Effect CanvasGroup::EffectOf(const GameObject* object) {
    // Top-down, so that a group ignoring its parents resets what lies above it.
    if (!object) return Effect{};
    return Combine(object, EffectOf(object->parent()));
}

}  // namespace eng::ui
