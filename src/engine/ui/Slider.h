#pragma once
// A value between two bounds, shown by a fill rectangle and a handle. The value is always inside
// the range (set by code, by a tween or by a finger); with whole numbers it is rounded to the
// nearest integer (halves to even). onValueChanged is raised with the new value whenever the value
// actually changes, including when new bounds push it back into range.
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Selectable.h"

namespace eng::ui {

class RectTransform;

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Event<float> onValueChanged;

    float minValue() const { return m_minValue; }
    float maxValue() const { return m_maxValue; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return m_wholeNumbers; }
    void SetWholeNumbers(bool on);

    float value() const { return m_value; }
    // Clamped into the range (NaN gives the minimum); raises onValueChanged when it changes.
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // The value as a fraction of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    Direction direction() const { return m_direction; }
    void SetDirection(Direction d);
    // The fill grows with the value (its anchors, or its fill amount when it is a filled image);
    // the handle's anchors sit at the value. Either may be empty.
    const Handle<RectTransform>& fillRect() const { return m_fillRect; }
    void SetFillRect(Handle<RectTransform> rect);
    const Handle<RectTransform>& handleRect() const { return m_handleRect; }
    void SetHandleRect(Handle<RectTransform> rect);

    void OnEnable() override;
    void OnPointerDown(const PointerEventData& eventData) override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateFromPointer(const PointerEventData& eventData);
    bool Horizontal() const {
        return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft;
    }
    bool Reversed() const {
        return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
    }

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
    Handle<RectTransform> m_fillRect;
    Handle<RectTransform> m_handleRect;
};

}  // namespace eng::ui
