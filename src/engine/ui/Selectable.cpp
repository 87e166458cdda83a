/*
 * Keeps a control's press count and interactable switch, and turns them into a single tint on its
 * graphic. Presses, releases, the switch and enabling all end in UpdateTint, which picks the
 * colour afresh from the current state instead of patching the last one. Enabled controls also sit
 * in a shared list of weak references, through which RefreshAllTints reaches them.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace eng::ui {
namespace {
std::vector<WeakRef>& Registry() {
    static std::vector<WeakRef> selectables;
    return selectables;
}
}  // namespace

void Selectable::SetInteractable(bool on) {
    m_interactable = on;
    UpdateTint();
}

bool Selectable::IsInteractable() const {
    return m_interactable && (!gameObject() || CanvasGroup::AllowsInteraction(gameObject()));
}

Graphic* Selectable::targetGraphic() const {
    if (Graphic* g = m_targetGraphic.Get()) return g;
    return GetComponent<Graphic>();
}

void Selectable::OnPointerDown(const PointerEventData&) {
    ++m_pressCount;
    UpdateTint();
}

void Selectable::OnPointerUp(const PointerEventData&) {
    // The floor matters when a release arrives after OnDisable has reset the count: -1 would make
    // the next press bring it only to 0, so the control would not show as pressed.
    m_pressCount = std::max(0, m_pressCount - 1);
    UpdateTint();
}

void Selectable::OnEnable() {
    auto& reg = Registry();
    const WeakRef self(this);
    if (std::find(reg.begin(), reg.end(), self) == reg.end()) reg.push_back(self);
    UpdateTint();
}

void Selectable::OnDisable() {
    auto& reg = Registry();
    const WeakRef self(this);
    reg.erase(
        std::remove_if(reg.begin(), reg.end(), [&](const WeakRef& r) { return r == self || !r.Alive(); }),
        reg.end());
    // A control switched off forgets its presses and leaves its graphic untinted.
    m_pressCount = 0;
    if (m_transition == Transition::ColorTint)
        if (Graphic* g = targetGraphic()) g->SetTint(Color::White());
}

void Selectable::UpdateTint() {
    if (m_transition != Transition::ColorTint || !isActiveAndEnabled()) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    // Disabled wins over pressed, so a held control that stops being interactable shows
    // disabledColor although its count is still above 0.
    Color c = !IsInteractable() ? m_colors.disabledColor
                                : (m_pressCount > 0 ? m_colors.pressedColor : m_colors.normalColor);
    const float k = m_colors.colorMultiplier;
    g->SetTint({c.r * k, c.g * k, c.b * k, c.a * k});
}

void Selectable::RefreshAllTints() {
    auto& reg = Registry();
    reg.erase(std::remove_if(reg.begin(), reg.end(), [](const WeakRef& r) { return !r.Alive(); }), reg.end());
    // The loop runs over a copy so that enabling or disabling a control along the way, which edits
    // the registry, cannot invalidate the iteration.
    const std::vector<WeakRef> snapshot = reg;
    for (const WeakRef& r : snapshot)
        if (auto* s = static_cast<Selectable*>(r.Get())) s->UpdateTint();
}

void Selectable::ResetRegistry() {
    Registry().clear();
}

}  // namespace eng::ui
