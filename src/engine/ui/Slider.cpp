/*
 * Keeps a value within two bounds and mirrors it in the anchors of a fill and a handle. Value
 * changes go through Set, which clamps, compares, stores, redraws and only then notifies, so
 * listeners find the visuals up to date. Presses and drags become a fraction of an area on the
 * screen and reach Set through SetNormalizedValue.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace eng::ui {

float Slider::ClampValue(float v) const {
    // The bounds may come in either order: 10 and 0 clamp to 0..10, while normalizedValue still
    // counts from m_minValue, so 2.5 gives -7.5 / -10 = 0.75.
    const float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    // NaN never equals itself, so if it were stored, Set would see a change on every call.
    if (std::isnan(v)) v = m_minValue;
    v = Clamp(v, lo, hi);
    // nearbyint rounds halves to even, as the editor's rounding does.
    if (m_wholeNumbers) v = std::nearbyint(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    const float next = ClampValue(v);
    if (next == m_value) return;
    m_value = next;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(m_value);
}

void Slider::SetMinValue(float v) {
    m_minValue = v;
    Set(m_value, true);
    // Set returns early when the value stays the same, yet its fraction has moved: 5 in 0..10 sits
    // at 0.5, but in 4..10 at about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    m_maxValue = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    m_wholeNumbers = on;
    Set(m_value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    if (m_maxValue == m_minValue) return 0.0f;
    return Clamp01((m_value - m_minValue) / (m_maxValue - m_minValue));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(m_minValue, m_maxValue, Clamp01(t)));
}

void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(Handle<RectTransform> rect) {
    m_fillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(Handle<RectTransform> rect) {
    m_handleRect = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the value into range without raising onValueChanged; the redraw below is still needed
    // when the value did not change.
    Set(m_value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int axis = Horizontal() ? 0 : 1;
    auto setAxis = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    if (RectTransform* fill = m_fillRect.Get()) {
        Vec2 min = Vec2::Zero(), max = Vec2::One();
        const auto* image = fill->GetComponent<Image>();
        // A filled image shows the value by its fill amount and keeps the full 0..1 anchors;
        // otherwise the anchors do the cutting. At n = 0.25, RightToLeft spans 0.75..1 and
        // LeftToRight spans 0..0.25.
        if (image && image->type() == Image::Type::Filled) {
            fill->GetComponent<Image>()->SetFillAmount(n);
        } else if (Reversed()) {
            setAxis(min, 1.0f - n);
        } else {
            setAxis(max, n);
        }
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vec2 min = Vec2::Zero(), max = Vec2::One();
        const float at = Reversed() ? 1.0f - n : n;
        // Both anchors meet at one point along the sliding axis and stay stretched over 0..1 on
        // the other.
        setAxis(min, at);
        setAxis(max, at);
        handle->SetAnchors(min, max);
    }
}

void Slider::UpdateFromPointer(const PointerEventData& e) {
    // The handle moves inside its parent; without a handle, the fill's parent; else the slider.
    const RectTransform* area = nullptr;
    if (const RectTransform* h = m_handleRect.Get(); h && h->gameObject()->parent())
        area = h->gameObject()->parent()->GetComponent<RectTransform>();
    if (!area)
        if (const RectTransform* f = m_fillRect.Get(); f && f->gameObject()->parent())
            area = f->gameObject()->parent()->GetComponent<RectTransform>();
    if (!area) area = GetComponent<RectTransform>();
    Vec2 corners[4];
    if (!area || !UiLayout::ScreenCorners(*area, corners)) return;
    // Mapping into a unit rectangle yields fractions directly; a pointer dragged past the end, say
    // at 1.3, is clamped to 1 below.
    const Vec2 local = UiLayout::ScreenToLocal(corners, Rect(0, 0, 1, 1), e.position);
    const float t = Clamp01(Horizontal() ? local.x : local.y);
    SetNormalizedValue(Reversed() ? 1.0f - t : t);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    // The base call comes first and unconditionally, so the press is counted even while the slider
    // is not interactable.
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    e.useDragThreshold = false;
}

}  // namespace eng::ui
