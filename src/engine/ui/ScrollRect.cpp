/*
 * Scrolls a content rectangle within a viewport by changing the content's anchored position.
 * ComputeBounds measures both in the viewport's local space, and the normalized position and the
 * drag limits are worked out from its result. A drag records its starting point in OnBeginDrag;
 * OnDrag derives a target from that start, limits it and hands it to MoveContent. onValueChanged
 * is invoked after the content has been given its new position.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

namespace eng::ui {
namespace {
float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Axis(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

const RectTransform* ScrollRect::ViewRect() const {
    // Without a viewport set, the object's own rectangle serves as the view.
    if (const RectTransform* v = m_viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::ComputeBounds(Bounds* view, Bounds* content) const {
    const RectTransform* vr = ViewRect();
    const RectTransform* cr = m_content.Get();
    if (!vr || !cr) return false;
    const Rect v = vr->rect();
    view->min = {v.x, v.y};
    view->max = {v.xMax(), v.yMax()};
    // The content's corners in the viewport's space.
    Vec3 corners[4];
    cr->GetWorldCorners(corners);
    vr->SyncChain();
    const Mat4 toView = vr->gameObject()->transform().WorldToLocal();
    // Inverted infinities let the first corner replace both limits.
    Vec2 lo{INFINITY, INFINITY}, hi{-INFINITY, -INFINITY};
    for (const Vec3& w : corners) {
        const Vec2 p = toView.MultiplyPoint(w).XY();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, resting on its pivot's side.
    const Vec2 pivot = cr->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float size = Axis(hi, axis) - Axis(lo, axis);
        const float excess = Axis(view->max, axis) - Axis(view->min, axis) - size;
        // For a view from -100 to 100 and content from 60 to 100 with pivot 1, the excess is 160,
        // the centre becomes 0 and the bounds -100 to 100: the top edge stays and the bottom is
        // extended.
        if (excess > 0.0f) {
            const float centre =
                (Axis(lo, axis) + Axis(hi, axis)) * 0.5f - excess * (Axis(pivot, axis) - 0.5f);
            const float half = (size + excess) * 0.5f;
            Axis(lo, axis) = centre - half;
            Axis(hi, axis) = centre + half;
        }
    }
    content->min = lo;
    content->max = hi;
    return true;
}

float ScrollRect::NormalizedOnAxis(int axis) const {
    Bounds view, content;
    if (!ComputeBounds(&view, &content)) return 0.0f;
    const float hidden = Axis(content.size(), axis) - Axis(view.size(), axis);
    // With next to nothing hidden the division below would be meaningless, so the answer is one
    // end or the other.
    if (hidden <= 0.001f) return Axis(view.min, axis) > Axis(content.min, axis) ? 1.0f : 0.0f;
    return (Axis(view.min, axis) - Axis(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedOnAxis(float v, int axis) {
    RectTransform* cr = m_content.Get();
    Bounds view, content;
    if (!cr || !ComputeBounds(&view, &content)) return;
    v = std::isnan(v) ? 0.0f : Clamp01(v);
    const float hidden = Axis(content.size(), axis) - Axis(view.size(), axis);
    // With the view's minimum at 0, 300 units hidden and v = 0.25, the content's minimum belongs
    // at -75; the content is then shifted by the difference from where it is now.
    const float contentMin = Axis(view.min, axis) - v * hidden;
    Vec2 anchored = cr->anchoredPosition();
    const float next = Axis(anchored, axis) + contentMin - Axis(content.min, axis);
    if (std::fabs(Axis(anchored, axis) - next) <= 0.01f) return;
    Axis(anchored, axis) = next;
    cr->SetAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::SetNormalizedPosition(Vec2 p) {
    // Each axis that moves sends its own event, so listeners may hear of the new x before y is
    // set.
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}

bool ScrollRect::PointerInView(Vec2 screen, Vec2* local) const {
    const RectTransform* vr = ViewRect();
    Vec2 corners[4];
    if (!vr || !UiLayout::ScreenCorners(*vr, corners)) return false;
    *local = UiLayout::ScreenToLocal(corners, vr->rect(), screen);
    return true;
}

void ScrollRect::MoveContent(Vec2 anchored) {
    RectTransform* cr = m_content.Get();
    if (!cr) return;
    const Vec2 now = cr->anchoredPosition();
    // A switched-off axis keeps its present position, whatever the caller asked for.
    if (!m_horizontal) anchored.x = now.x;
    if (!m_vertical) anchored.y = now.y;
    if (anchored == now) return;
    cr->SetAnchoredPosition(anchored);
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    m_dragging = false;
}

void ScrollRect::OnBeginDrag(const PointerEventData& e) {
    const RectTransform* cr = m_content.Get();
    // From where the finger went down, so the content keeps under the finger past the threshold.
    if (!cr || !isActiveAndEnabled() || !PointerInView(e.pressPosition, &m_pointerStart)) return;
    // The drag counts as started only once both starting points are known; until then OnDrag
    // ignores movement.
    m_contentStart = cr->anchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    RectTransform* cr = m_content.Get();
    Vec2 local;
    if (!m_dragging || !cr || !isActiveAndEnabled() || !PointerInView(e.position, &local)) return;
    // Measured from the start of the drag rather than added up by frame, so after a clamp the
    // content meets the finger again at the same spot.
    Vec2 target = m_contentStart + (local - m_pointerStart);
    // Clamp: the content may not leave a gap at either end of the view.
    Bounds view, content;
    if (ComputeBounds(&view, &content)) {
        // The bounds describe the content where it is now, so they are shifted by the planned move
        // before the edges are compared.
        const Vec2 delta = target - cr->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            const float lo = Axis(content.min, axis) + Axis(delta, axis);
            const float hi = Axis(content.max, axis) + Axis(delta, axis);
            const float maxOffset = Axis(view.max, axis) - hi;
            const float minOffset = Axis(view.min, axis) - lo;
            // If the low edge would land at 30 in a view starting at 0, the target is pulled back
            // by 30. The bounds are at least as large as the view, so a gap can open at only one
            // end.
            if (minOffset < -0.001f)
                Axis(target, axis) += minOffset;
            else if (maxOffset > 0.001f)
                Axis(target, axis) += maxOffset;
        }
    }
    MoveContent(target);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    m_dragging = false;
}

}  // namespace eng::ui
