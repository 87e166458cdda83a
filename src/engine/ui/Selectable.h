#pragma once
// Base of the controls that take presses (buttons, sliders). A control is interactable while its
// own switch is on and every canvas group above it allows interaction; a control that is not
// still catches touches (its graphic blocks what lies beneath) but does nothing with them.
// With the colour-tint transition, the control lays its state's colour over its target graphic.
#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/ui/EventInterfaces.h"

namespace eng::ui {

class Graphic;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class Transition { None, ColorTint };
    struct ColorBlock {
        Color normalColor = Color::White();
        Color pressedColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 1.0f};
        Color disabledColor{200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f, 128.0f / 255.0f};
        float colorMultiplier = 1.0f;
    };

    bool interactable() const { return m_interactable; }
    void SetInteractable(bool on);
    // Own switch and canvas groups; says nothing about the object being active.
    bool IsInteractable() const;

    // The graphic the tint goes to; empty: the graphic on the control's own object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Handle<Graphic> graphic) { m_targetGraphic = graphic; }
    Transition transition() const { return m_transition; }
    void SetTransition(Transition t) { m_transition = t; }
    const ColorBlock& colors() const { return m_colors; }
    void SetColors(const ColorBlock& c) { m_colors = c; }
    bool isPressed() const { return m_pressCount > 0; }

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;

    // Re-applies the tint of every enabled control (canvas groups may have changed since).
    static void RefreshAllTints();
    static void ResetRegistry();

protected:
    void UpdateTint();

private:
    bool m_interactable = true;
    Handle<Graphic> m_targetGraphic;
    Transition m_transition = Transition::ColorTint;
    ColorBlock m_colors;
    int m_pressCount = 0;
};

}  // namespace eng::ui
