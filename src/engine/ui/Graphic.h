#pragma once
// Base of everything the UI draws (images, labels). A graphic is drawn and hit in the rectangle of
// the RectTransform on its object; an element without one has no size.
#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace eng::ui {

class RectTransform;

class Graphic : public Component {
public:
    Color color() const { return m_color; }
    void SetColor(Color c) { m_color = c; }
    // Whether touches stop at this graphic. A fully transparent graphic still catches them.
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool on) { m_raycastTarget = on; }

    // The colour a button lays over its target graphic for its state (white: none). Kept apart
    // from color() so that game code that sets the colour never fights the button.
    Color tint() const { return m_tint; }
    void SetTint(Color c) { m_tint = c; }
    // color() times tint(), component by component.
    Color drawColor() const;

    RectTransform* rectTransform() const;

protected:
    Color m_color = Color::White();

private:
    Color m_tint = Color::White();
    bool m_raycastTarget = true;
};

}  // namespace eng::ui
