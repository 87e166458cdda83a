#pragma once
// A sprite in a rectangle. Sprites are named by a plain string id that the renderer resolves.
// A filled image shows only a part of its sprite, fillAmount (0..1) of it, growing from its fill
// origin along its fill method.
#include <functional>
#include <string>

#include "engine/ui/Graphic.h"

namespace eng::ui {

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2,
    // Right 3; Radial360 Bottom 0, Right 1, Top 2, Left 3.

    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string id) { m_sprite = std::move(id); }
    Type type() const { return m_type; }
    void SetType(Type t) { m_type = t; }
    FillMethod fillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    int fillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    float fillAmount() const { return m_fillAmount; }
    // Clamped to 0..1 (NaN gives 0).
    void SetFillAmount(float amount);
    bool fillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool on) { m_fillClockwise = on; }
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    // Resizes the element to its sprite's size in pixels (one canvas unit per pixel). Does nothing
    // when the sprite's size is unknown.
    void SetNativeSize();

    // Whoever owns the sprites (the scene's sprite set) answers their pixel sizes.
    using SpriteSizeLookup = std::function<bool(const std::string& sprite, Vec2* size)>;
    static void SetSpriteSizeLookup(SpriteSizeLookup lookup);

private:
    std::string m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1.0f;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};

}  // namespace eng::ui
