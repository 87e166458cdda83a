#pragma once
// A scroll view: a content rectangle moved inside a viewport by dragging, clamped so that the
// content never leaves a gap inside the viewport (content smaller than the viewport rests at its
// pivot's side). Normalized positions run 0..1: 0 is the left or bottom end of the content, 1 the
// right or top end. onValueChanged is raised with the normalized position whenever the content
// moves, by a finger or by code. The content is expected to be a child of the viewport.
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/EventInterfaces.h"

namespace eng::ui {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    Event<Vec2> onValueChanged;

    const Handle<RectTransform>& content() const { return m_content; }
    void SetContent(Handle<RectTransform> c) { m_content = c; }
    // Empty: the scroll view's own rectangle.
    const Handle<RectTransform>& viewport() const { return m_viewport; }
    void SetViewport(Handle<RectTransform> v) { m_viewport = v; }
    bool horizontal() const { return m_horizontal; }
    void SetHorizontal(bool on) { m_horizontal = on; }
    bool vertical() const { return m_vertical; }
    void SetVertical(bool on) { m_vertical = on; }
    bool dragging() const { return m_dragging; }

    Vec2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return NormalizedOnAxis(0); }
    float verticalNormalizedPosition() const { return NormalizedOnAxis(1); }
    // Clamped to 0..1 (NaN gives 0).
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 0); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedOnAxis(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;
    void OnDisable() override { m_dragging = false; }

private:
    struct Bounds {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    const RectTransform* ViewRect() const;
    bool ComputeBounds(Bounds* view, Bounds* content) const;
    float NormalizedOnAxis(int axis) const;
    void SetNormalizedOnAxis(float v, int axis);
    bool PointerInView(Vec2 screen, Vec2* local) const;
    // Moves the content's anchored position on the enabled axes; raises onValueChanged on a change.
    void MoveContent(Vec2 anchored);

    Handle<RectTransform> m_content;
    Handle<RectTransform> m_viewport;
    bool m_horizontal = true;
    bool m_vertical = true;
    bool m_dragging = false;
    Vec2 m_pointerStart;
    Vec2 m_contentStart;
};

}  // namespace eng::ui
