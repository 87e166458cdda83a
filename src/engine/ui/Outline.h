#pragma once
// An outline drawn around the graphic on the same object (menu texts fade their outlines apart
// from the text). The renderer draws the graphic's shape in effectColor, offset by effectDistance
// in canvas units on all four diagonals, beneath the graphic.
#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace eng::ui {

class Outline : public Component {
public:
    Color effectColor() const { return m_effectColor; }
    void SetEffectColor(Color c) { m_effectColor = c; }
    Vec2 effectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vec2 d) { m_effectDistance = d; }
    // When on, the outline's alpha is also multiplied by the graphic's own alpha.
    bool useGraphicAlpha() const { return m_useGraphicAlpha; }
    void SetUseGraphicAlpha(bool on) { m_useGraphicAlpha = on; }

private:
    Color m_effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vec2 m_effectDistance{1.0f, -1.0f};
    bool m_useGraphicAlpha = true;
};

}  // namespace eng::ui
