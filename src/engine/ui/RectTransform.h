#pragma once
// The rectangle of a UI element. Anchors are fractions of the parent's rectangle; the pivot is a
// fraction of the element's own rectangle. The element's Transform local position is the anchor
// reference point (the anchors blended by the pivot) plus the anchored position, so moving the
// local position moves the element, and setting the anchored position moves the local position.
// When the parent's rectangle changes (a new screen size), the anchored position is kept and the
// local position follows, as anchoring promises. Units are canvas units; under a screen-space
// canvas the world space of UI objects is screen pixels. An anchored position set in scene data
// (before the component joins its object) is applied when the component wakes or is first used.
#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace eng::ui {

class RectTransform : public Component {
public:
    enum class Axis { Horizontal, Vertical };

    Vec2 anchorMin() const { return m_anchorMin; }
    Vec2 anchorMax() const { return m_anchorMax; }
    Vec2 pivot() const { return m_pivot; }
    Vec2 sizeDelta() const { return m_sizeDelta; }
    // Changing anchors or the pivot keeps the anchored position and the size delta.
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Position of the pivot relative to the anchor reference point.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 v);
    // Offsets of the lower-left and upper-right corners from their anchors. Setting one moves that
    // corner only; the opposite corner stays.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The element's rectangle in its own local space (the pivot at the origin).
    Rect rect() const;
    // Sets the size along one axis, keeping the anchors (the size delta takes the difference).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // The four corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;

    // --- layout (the UI module) ---
    // The rectangle this element would have inside a parent rectangle.
    Rect RectIn(const Rect& parentRect) const;
    // Brings the local position in line with the anchors inside `parentRect` (see the header note).
    void SyncWith(const Rect& parentRect) const;
    // Brings this element and every UI parent in line with their anchors, outermost first.
    void SyncChain() const;
    void Awake() override;

private:
    Vec2 AnchorReference(const Rect& parentRect) const;
    void SyncSelf() const;
    void Place(Vec2 anchored) const;

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100.0f, 100.0f};
    // Bookkeeping of the last reconciliation with the Transform.
    mutable Vec2 m_anchored;
    mutable Vec2 m_syncedRef;
    mutable Vec2 m_syncedLocal;
    mutable bool m_synced = false;
    // An anchored position set before the component had its object (scene data); applied first.
    mutable bool m_pendingAnchored = false;
};

}  // namespace eng::ui
