/*
 * Turns anchors, pivot and size delta into a rectangle and keeps the anchored position and the
 * Transform's local position in agreement. SyncWith compares the present local position and anchor
 * reference with those of the last sync to work out which of them moved. Readers such as
 * anchoredPosition() sync first, so even const calls may move the Transform. An object whose
 * canvas drives layout is left where it is and takes its rectangle from that canvas.
 */
#include "engine/ui/RectTransform.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace eng::ui {
namespace {
// A root canvas places its own object; its rectangle is the canvas area.
const Canvas* DrivingCanvas(const GameObject* o) {
    const Canvas* c = o ? o->GetComponent<Canvas>() : nullptr;
    return c && c->DrivesLayout() ? c : nullptr;
}
}  // namespace

Vec2 RectTransform::AnchorReference(const Rect& p) const {
    // With anchors 0 and 1, pivot 0.25 and a parent from x = 0 to 800, the reference is x = 200.
    const float ax = Lerp(m_anchorMin.x, m_anchorMax.x, m_pivot.x);
    const float ay = Lerp(m_anchorMin.y, m_anchorMax.y, m_pivot.y);
    return {p.x + p.width * ax, p.y + p.height * ay};
}

Rect RectTransform::RectIn(const Rect& p) const {
    // Anchors 0 to 1 in a parent 800 wide with a size delta of -20 give a width of 780; equal
    // anchors leave just the size delta.
    const float w = p.width * (m_anchorMax.x - m_anchorMin.x) + m_sizeDelta.x;
    const float h = p.height * (m_anchorMax.y - m_anchorMin.y) + m_sizeDelta.y;
    return {-m_pivot.x * w, -m_pivot.y * h, w, h};
}

void RectTransform::Place(Vec2 anchored) const {
    Transform& t = gameObject()->transform();
    const Vec3 lp = t.localPosition();
    const Vec3 want{m_syncedRef.x + anchored.x, m_syncedRef.y + anchored.y, lp.z};
    if (want != lp) t.SetLocalPosition(want);
    // Recorded so that the next SyncWith does not mistake this write for a move made from outside.
    m_syncedLocal = want.XY();
}

void RectTransform::SyncWith(const Rect& parentRect) const {
    const GameObject* o = gameObject();
    if (!o) return;
    const Vec2 lp = o->transform().localPosition().XY();
    const Vec2 ref = AnchorReference(parentRect);
    if (!m_synced) {
        m_synced = true;
        m_syncedRef = ref;
        if (m_pendingAnchored) {
            m_pendingAnchored = false;
            Place(m_anchored);
        } else {
            // On the first sync without a pending value, the Transform's position is taken as
            // given and the anchored position is derived from it.
            m_anchored = lp - ref;
            m_syncedLocal = lp;
        }
        return;
    }
    // Someone moved the Transform: the move is a move of the anchored position.
    if (lp != m_syncedLocal) {
        // Measured against the old reference, so this must come before the reference is updated.
        // With reference 100 and a local position moved to 150, anchored becomes 50; if the
        // reference is now 200, Place then puts the element at 250.
        m_anchored = lp - m_syncedRef;
        m_syncedLocal = lp;
    }
    // The anchors moved (new parent size, new anchors or pivot): the element follows them.
    if (ref != m_syncedRef) {
        m_syncedRef = ref;
        Place(m_anchored);
    }
}

void RectTransform::SyncSelf() const {
    const GameObject* o = gameObject();
    if (!o || DrivingCanvas(o)) return;
    SyncWith(UiLayout::ParentRectOf(o));
}

void RectTransform::SyncChain() const {
    std::vector<const RectTransform*> chain;
    for (const GameObject* o = gameObject(); o; o = o->parent()) {
        const auto* rt = o->GetComponent<RectTransform>();
        if (!rt) break;
        chain.push_back(rt);
    }
    // The chain was gathered from this element outwards, up to the first object without a
    // RectTransform, so it is walked backwards.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->SyncSelf();
}

void RectTransform::Awake() {
    SyncSelf();
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, m_anchorMax);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(m_anchorMin, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // The first sync takes in an outside move while the old anchors still hold; the second shifts
    // the local position to the new reference.
    SyncSelf();
    m_anchorMin = min;
    m_anchorMax = max;
    SyncSelf();
}

void RectTransform::SetPivot(Vec2 v) {
    SyncSelf();
    m_pivot = v;
    SyncSelf();
}

void RectTransform::SetSizeDelta(Vec2 v) {
    m_sizeDelta = v;
}

Vec2 RectTransform::anchoredPosition() const {
    const GameObject* o = gameObject();
    if (!o) return m_anchored;
    if (DrivingCanvas(o)) return o->transform().localPosition().XY();
    SyncSelf();
    return m_anchored;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    const GameObject* o = gameObject();
    if (!o) {
        m_anchored = v;
        m_pendingAnchored = true;
        return;
    }
    if (DrivingCanvas(o)) return;
    SyncSelf();
    m_anchored = v;
    Place(v);
}

Vec2 RectTransform::offsetMin() const {
    const Vec2 a = anchoredPosition();
    return {a.x - m_sizeDelta.x * m_pivot.x, a.y - m_sizeDelta.y * m_pivot.y};
}

Vec2 RectTransform::offsetMax() const {
    const Vec2 a = anchoredPosition();
    return {a.x + m_sizeDelta.x * (1.0f - m_pivot.x), a.y + m_sizeDelta.y * (1.0f - m_pivot.y)};
}

void RectTransform::SetOffsetMin(Vec2 v) {
    // Must be read before the size delta changes. With pivot 0.5, raising the left offset by 10
    // takes 10 off the width and moves the pivot by 5, so the right edge stays.
    const Vec2 offset = v - offsetMin();
    const Vec2 a = anchoredPosition();
    m_sizeDelta = m_sizeDelta - offset;
    SetAnchoredPosition({a.x + offset.x * (1.0f - m_pivot.x), a.y + offset.y * (1.0f - m_pivot.y)});
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - offsetMax();
    const Vec2 a = anchoredPosition();
    m_sizeDelta = m_sizeDelta + offset;
    SetAnchoredPosition({a.x + offset.x * m_pivot.x, a.y + offset.y * m_pivot.y});
}

Rect RectTransform::rect() const {
    const GameObject* o = gameObject();
    if (const Canvas* c = DrivingCanvas(o)) return c->CanvasRect();
    return RectIn(o ? UiLayout::ParentRectOf(o) : Rect());
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const GameObject* o = gameObject();
    const Rect p = o ? UiLayout::ParentRectOf(o) : Rect();
    // A size of 300 between anchors 0 and 1 in a parent 800 wide gives a size delta of -500.
    if (axis == Axis::Horizontal)
        m_sizeDelta.x = size - p.width * (m_anchorMax.x - m_anchorMin.x);
    else
        m_sizeDelta.y = size - p.height * (m_anchorMax.y - m_anchorMin.y);
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    const GameObject* o = gameObject();
    if (!o) {
        for (int i = 0; i < 4; ++i) out[i] = Vec3::Zero();
        return;
    }
    if (const Canvas* root = UiLayout::RootCanvasOf(o)) root->ApplyScreen();
    // Local positions are brought up to date before the matrix is read.
    SyncChain();
    const Rect r = rect();
    const Mat4 m = o->transform().LocalToWorld();
    out[0] = m.MultiplyPoint({r.x, r.y, 0});
    out[1] = m.MultiplyPoint({r.x, r.yMax(), 0});
    out[2] = m.MultiplyPoint({r.xMax(), r.yMax(), 0});
    out[3] = m.MultiplyPoint({r.xMax(), r.y, 0});
}

}  // namespace eng::ui
