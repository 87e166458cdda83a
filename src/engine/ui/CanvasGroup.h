#pragma once
// Alpha and input switches for a whole subtree of UI. The effective value for an element combines
// every enabled group on it and its parents, up to and including a group that ignores its parents:
// alphas multiply; interactable and blocksRaycasts hold only when every group says so. A group at
// alpha 0 that still blocks raycasts is invisible but catches touches.
#include "engine/Component.h"

namespace eng {
class GameObject;
}

namespace eng::ui {

class CanvasGroup : public Component {
public:
    float alpha() const { return m_alpha; }
    // Clamped to 0..1 (NaN gives 0).
    void SetAlpha(float a);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on) { m_interactable = on; }
    bool blocksRaycasts() const { return m_blocksRaycasts; }
    void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
    bool ignoreParentGroups() const { return m_ignoreParentGroups; }
    void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

    // The combined state of the groups on `object` and its parents.
    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
        bool ignoreParents = false;  // the walk up stopped at a group that ignores its parents
    };
    static Effect EffectOf(const GameObject* object);
    // Applies the groups of one object to the state inherited from its parent.
    static Effect Combine(const GameObject* object, Effect inherited);
    static float EffectiveAlpha(const GameObject* object) { return EffectOf(object).alpha; }
    static bool AllowsInteraction(const GameObject* object) { return EffectOf(object).interactable; }

private:
    float m_alpha = 1.0f;
    bool m_interactable = true;
    bool m_blocksRaycasts = true;
    bool m_ignoreParentGroups = false;
};

}  // namespace eng::ui
