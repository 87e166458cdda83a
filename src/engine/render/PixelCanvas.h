#pragma once
// A small painter for procedural sprites: filled and outlined shapes with anti-aliased edges, in
// flat colours or gradients, blended over what is already there.
//
// Coordinates are in pixels with y up: (0, 0) is the lower left corner of the image and pixel
// (x, y) covers the square from (x, y) to (x + 1, y + 1). A pixel's share of a shape is taken at
// its centre from the shape's signed distance, so edges fade over one pixel.
#include <vector>

#include "engine/MathTypes.h"
#include "engine/render/Gradient.h"

namespace eng {

class Sprite;

// What a shape is filled with: one colour, or a gradient along a line or out from a centre.
class Paint {
public:
    Paint(Color color) : m_kind(Kind::Solid), m_color(color) {}  // implicit: a colour is a paint
    // t = 0 at `from`, 1 at `to`, measured along the line between them.
    static Paint Linear(Vec2 from, Vec2 to, Gradient gradient);
    // t = 0 at `center`, 1 at `radius` pixels from it.
    static Paint Radial(Vec2 center, float radius, Gradient gradient);
    Color At(Vec2 p) const;

private:
    enum class Kind { Solid, Linear, Radial };
    Paint() = default;
    Kind m_kind = Kind::Solid;
    Color m_color;
    Vec2 m_a, m_b;
    float m_radius = 1.0f;
    Gradient m_gradient;
};

class PixelCanvas {
public:
    // Paints into `sprite`, which must outlive the canvas.
    explicit PixelCanvas(Sprite& sprite);

    int width() const;
    int height() const;
    // On by default; off gives hard edges (a pixel is in when its centre is).
    void SetAntiAlias(bool on) { m_antiAlias = on; }

    // Overwrites every pixel, without blending.
    void Clear(Color color = Color::Clear());
    // Fills the whole canvas (blended), e.g. with a gradient.
    void Fill(const Paint& paint);

    void FillRect(Rect r, const Paint& paint);
    void FillRoundedRect(Rect r, float radius, const Paint& paint);
    void FillCircle(Vec2 center, float radius, const Paint& paint);
    void FillEllipse(Vec2 center, float radiusX, float radiusY, const Paint& paint);
    // Even-odd rule; fewer than three points draw nothing.
    void FillPolygon(const std::vector<Vec2>& points, const Paint& paint);

    // Outlines are centred on the shape's edge, `lineWidth` pixels wide.
    void StrokeRect(Rect r, float lineWidth, const Paint& paint);
    void StrokeRoundedRect(Rect r, float radius, float lineWidth, const Paint& paint);
    void StrokeCircle(Vec2 center, float radius, float lineWidth, const Paint& paint);
    void StrokeEllipse(Vec2 center, float radiusX, float radiusY, float lineWidth, const Paint& paint);
    // A closed outline through the points.
    void StrokePolygon(const std::vector<Vec2>& points, float lineWidth, const Paint& paint);
    // A line with round ends.
    void DrawLine(Vec2 a, Vec2 b, float lineWidth, const Paint& paint);

    // Source-over blend of one colour into one pixel, `coverage` 0..1.
    void BlendPixel(int x, int y, Color color, float coverage = 1.0f);

private:
    template <class Sdf>
    void Shape(Rect box, const Paint& paint, Sdf&& sdf);
    // A closed polygon filled (`stroke` 0) or stroked `stroke` wide, row by row.
    void PolygonShape(const std::vector<Vec2>& points, float stroke, const Paint& paint);

    Sprite& m_sprite;
    bool m_antiAlias = true;
};

}  // namespace eng
