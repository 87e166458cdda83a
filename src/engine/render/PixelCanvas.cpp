/*
 * Draws antialiased shapes into a sprite's pixels by signed distance. Each draw call describes its
 * shape as a distance that is negative inside, and Shape walks the pixels of its bounding box,
 * turning the distance at each pixel centre into coverage. Polygons take their own route through
 * PolygonShape, which limits the distance work to nearby edges. Both paths ask the Paint for a
 * colour at the pixel centre and pass it to BlendPixel, which composites over what is already
 * there, so the order of draw calls matters.
 */
#include "engine/render/PixelCanvas.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/Sprite.h"

namespace eng {

namespace {

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
float Length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

// Signed distances, negative inside.
float BoxDistance(Vec2 p, Vec2 center, Vec2 half) {
    // For a box of half size (4, 2) at the origin, point (7, 6) gives q = (3, 4) and distance 5,
    // while (1, 1) gives q = (-3, -1) and distance -1, the nearest side.
    const float qx = std::fabs(p.x - center.x) - half.x;
    const float qy = std::fabs(p.y - center.y) - half.y;
    const float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
    return outside + std::min(std::max(qx, qy), 0.0f);
}

float RoundedBoxDistance(Vec2 p, Vec2 center, Vec2 half, float radius) {
    // A radius larger than the shorter half side would turn the inner box inside out, so it is cut
    // down: 10 on a half size of (4, 2) becomes 2.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    return BoxDistance(p, center, {half.x - radius, half.y - radius}) - radius;
}

// A close estimate for ellipses (exact on the axes), good enough for a one-pixel edge fade.
float EllipseDistance(Vec2 p, Vec2 center, Vec2 r) {
    const Vec2 d = p - center;
    // A flat ellipse would divide by zero below; it is measured as a point at its centre.
    if (r.x <= 0.0f || r.y <= 0.0f) return Length(d);
    const float k0 = Length({d.x / r.x, d.y / r.y});
    const float k1 = Length({d.x / (r.x * r.x), d.y / (r.y * r.y)});
    // At the exact centre the estimate is 0 / 0, so the smaller radius stands in as the depth.
    if (k1 == 0.0f) return -std::min(r.x, r.y);
    // With radii (4, 2) and a point 6 along x, k0 = 1.5 and k1 = 0.375, giving 1.5 * 0.5 / 0.375 =
    // 2, which is exact.
    return k0 * (k0 - 1.0f) / k1;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = Dot(ba, ba);
    // The position of the nearest point along the segment, held to its ends. Coincident ends give
    // 0, so the distance is measured to a.
    const float h = len2 > 0.0f ? std::clamp(Dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return Length(pa - ba * h);
}

float OutlineDistance(const std::vector<Vec2>& v, Vec2 p) {
    // Starts with the edge that closes the outline, from the last point to the first. The list
    // must not be empty.
    float best = SegmentDistance(p, v.back(), v.front());
    for (size_t i = 1; i < v.size(); ++i) best = std::min(best, SegmentDistance(p, v[i - 1], v[i]));
    return best;
}

Rect PointsBox(const std::vector<Vec2>& v) {
    // Seeds the box from the first point, so callers must pass at least one.
    float x0 = v[0].x, y0 = v[0].y, x1 = v[0].x, y1 = v[0].y;
    for (Vec2 p : v) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect Grow(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// A rectangle given with a negative width or height still means the area it spans.
Rect Normalised(Rect r) {
    // For example x = 10 with width -4 becomes x = 6 with width 4.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Paint

Paint Paint::Linear(Vec2 from, Vec2 to, Gradient gradient) {
    Paint p;
    p.m_kind = Kind::Linear;
    p.m_a = from;
    p.m_b = to;
    p.m_gradient = std::move(gradient);
    return p;
}

Paint Paint::Radial(Vec2 center, float radius, Gradient gradient) {
    Paint p;
    p.m_kind = Kind::Radial;
    p.m_a = center;
    p.m_radius = radius;
    p.m_gradient = std::move(gradient);
    return p;
}

Color Paint::At(Vec2 p) const {
    switch (m_kind) {
        case Kind::Solid:
            return m_color;
        case Kind::Linear: {
            const Vec2 d = m_b - m_a;
            const float len2 = Dot(d, d);
            // Projects the point onto the line: from (0, 0) to (10, 0), point (2.5, 7) gives 25 /
            // 100 = 0.25 whatever its y. When both ends coincide, the start of the gradient is
            // used.
            return m_gradient.Evaluate(len2 > 0.0f ? Dot(p - m_a, d) / len2 : 0.0f);
        }
        case Kind::Radial:
            // A radius of zero or less leaves no ramp, so everything gets the gradient's end
            // colour.
            return m_gradient.Evaluate(m_radius > 0.0f ? Length(p - m_a) / m_radius : 1.0f);
    }
    return m_color;
}

// ---------------------------------------------------------------------------------------------
// PixelCanvas

PixelCanvas::PixelCanvas(Sprite& sprite) : m_sprite(sprite) {}

int PixelCanvas::width() const {
    return m_sprite.width();
}
int PixelCanvas::height() const {
    return m_sprite.height();
}

void PixelCanvas::Clear(Color color) {
    // Overwrites all four channels without blending, so a transparent colour really erases, which
    // Fill can't do.
    const Color32 c = Color32::From(color);
    auto& px = m_sprite.mutablePixels();
    for (size_t i = 0; i + 3 < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
}

void PixelCanvas::BlendPixel(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    const float sa = Clamp01(color.a) * Clamp01(coverage);
    // Besides skipping invisible pixels, this keeps outA above zero for the division in mix.
    if (!(sa > 0.0f)) return;
    const Color dst = m_sprite.GetPixel(x, y).ToColor();
    // The part of the old pixel that still shows. Half-opaque white over half-opaque black gives
    // da = 0.25, outA = 0.75 and a channel of 0.5 / 0.75, about 0.67.
    const float da = dst.a * (1.0f - sa);
    const float outA = sa + da;
    // Straight (not premultiplied) alpha, as the host's textures expect.
    auto mix = [&](float s, float d) { return (Clamp01(s) * sa + d * da) / outA; };
    m_sprite.SetPixel(x, y,
                      Color32::From({mix(color.r, dst.r), mix(color.g, dst.g), mix(color.b, dst.b), outA}));
}

template <class Sdf>
void PixelCanvas::Shape(Rect box, const Paint& paint, Sdf&& sdf) {
    // The extra pixel on each side leaves room for the edge fade, and clipping to the canvas means
    // an off-canvas shape runs no iterations.
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y)) - 1);
    const int x1 = std::min(width() - 1, static_cast<int>(std::ceil(box.xMax())) + 1);
    const int y1 = std::min(height() - 1, static_cast<int>(std::ceil(box.yMax())) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const float d = sdf(p);
            // Coverage fades over one pixel centred on the edge: d = -0.25 gives 0.75, d = 0 gives
            // 0.5, and d = 0.5 or more gives nothing.
            const float coverage = m_antiAlias ? Clamp01(0.5f - d) : (d <= 0.0f ? 1.0f : 0.0f);
            if (coverage > 0.0f) BlendPixel(x, y, paint.At(p), coverage);
        }
}

void PixelCanvas::Fill(const Paint& paint) {
    // The outermost pixel centres lie half a pixel inside this rectangle, so they get full
    // coverage and the border doesn't fade.
    FillRect({0, 0, float(width()), float(height())}, paint);
}

void PixelCanvas::FillRect(Rect r, const Paint& paint) {
    FillRoundedRect(r, 0.0f, paint);
}

void PixelCanvas::FillRoundedRect(Rect r, float radius, const Paint& paint) {
    // Must come before the half sizes are taken, since the radius clamp needs them to be
    // non-negative.
    r = Normalised(r);
    const Vec2 c = r.Center(), half{r.width * 0.5f, r.height * 0.5f};
    Shape(r, paint, [&](Vec2 p) { return RoundedBoxDistance(p, c, half, radius); });
}

void PixelCanvas::FillCircle(Vec2 center, float radius, const Paint& paint) {
    FillEllipse(center, radius, radius, paint);
}

void PixelCanvas::FillEllipse(Vec2 center, float rx, float ry, const Paint& paint) {
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    Shape({center.x - rx, center.y - ry, 2 * rx, 2 * ry}, paint, [&](Vec2 p) {
        return EllipseDistance(p, center, {rx, ry});
    });
}

// Gives the very pixels Shape would with PolygonDistance (fill) or OutlineDistance (stroke), at a
// fraction of the cost for polygons of many points (a ridge of hills): a pixel's coverage only
// depends on its exact distance when an edge passes within `reach` of it, and otherwise only on
// whether it is inside. So each row keeps the edges near it and the x of the edges that cross it,
// and a pixel measures only the near edges, with the same expressions in the same order of edges.
void PixelCanvas::PolygonShape(const std::vector<Vec2>& v, float stroke, const Paint& paint) {
    // A stroke of zero or less selects filling, so stroke callers must pass a positive width.
    const bool fill = stroke <= 0.0f;
    const float hw = fill ? 0.0f : stroke * 0.5f;
    const Rect box = fill ? PointsBox(v) : Grow(PointsBox(v), hw);
    const int x0 = std::max(0, static_cast<int>(std::floor(box.x)) - 1);
    const int y0 = std::max(0, static_cast<int>(std::floor(box.y)) - 1);
    const int x1 = std::min(width() - 1, static_cast<int>(std::ceil(box.xMax())) + 1);
    const int y1 = std::min(height() - 1, static_cast<int>(std::ceil(box.yMax())) + 1);
    const size_t n = v.size();
    // Edge k joins v[k - 1] to v[k]; edge 0 joins the last point to the first.
    auto from = [&](size_t k) { return v[k == 0 ? n - 1 : k - 1]; };
    // Coverage is 0 or 1 for a pixel farther than hw + 0.5 from every edge; one pixel of margin more.
    const float reach = hw + 1.5f;
    // Declared outside the row loop so that their storage is reused from row to row.
    std::vector<size_t> near;
    std::vector<float> crossings;
    for (int y = y0; y <= y1; ++y) {
        const float py = y + 0.5f;
        near.clear();
        crossings.clear();
        for (size_t k = 0; k < n; ++k) {
            const Vec2 a = from(k), b = v[k];
            if (py >= std::min(a.y, b.y) - reach && py <= std::max(a.y, b.y) + reach) near.push_back(k);
            // As PolygonDistance: i = k, j = k - 1.
            if (fill && (b.y > py) != (a.y > py))
                crossings.push_back((a.x - b.x) * (py - b.y) / (a.y - b.y) + b.x);
        }
        for (int x = x0; x <= x1; ++x) {
            const Vec2 p{x + 0.5f, py};
            // Stays infinite when no edge is near. In a fill that still works: minus infinity
            // gives full coverage and plus infinity gives none.
            float best = std::numeric_limits<float>::infinity();
            for (size_t k : near) {
                const Vec2 a = from(k), b = v[k];
                if (p.x < std::min(a.x, b.x) - reach || p.x > std::max(a.x, b.x) + reach) continue;
                best = std::min(best, SegmentDistance(p, a, b));
            }
            float d;
            if (fill) {
                bool inside = false;
                // Even-odd rule: with crossings at x = 2 and 8, a pixel at 5 has one to its right
                // and is inside, while one at 1 has two and is outside. Areas a self-crossing
                // outline covers twice therefore stay empty.
                for (float c : crossings)
                    if (p.x < c) inside = !inside;
                d = inside ? -best : best;
            } else {
                // With no edge within reach, the stroke can't touch this pixel.
                if (best == std::numeric_limits<float>::infinity()) continue;
                d = best - hw;
            }
            const float coverage = m_antiAlias ? Clamp01(0.5f - d) : (d <= 0.0f ? 1.0f : 0.0f);
            if (coverage > 0.0f) BlendPixel(x, y, paint.At(p), coverage);
        }
    }
}

void PixelCanvas::FillPolygon(const std::vector<Vec2>& points, const Paint& paint) {
    if (points.size() < 3) return;
    PolygonShape(points, 0.0f, paint);
}

void PixelCanvas::StrokeRect(Rect r, float lineWidth, const Paint& paint) {
    StrokeRoundedRect(r, 0.0f, lineWidth, paint);
}

void PixelCanvas::StrokeRoundedRect(Rect r, float radius, float lineWidth, const Paint& paint) {
    r = Normalised(r);
    const float hw = std::fabs(lineWidth) * 0.5f;
    const Vec2 c = r.Center(), half{r.width * 0.5f, r.height * 0.5f};
    // The absolute value turns depth inside the shape into distance from its edge, and subtracting
    // hw leaves a band centred on that edge. A width of 2 covers one unit to each side.
    Shape(Grow(r, hw), paint, [&](Vec2 p) { return std::fabs(RoundedBoxDistance(p, c, half, radius)) - hw; });
}

void PixelCanvas::StrokeCircle(Vec2 center, float radius, float lineWidth, const Paint& paint) {
    StrokeEllipse(center, radius, radius, lineWidth, paint);
}

void PixelCanvas::StrokeEllipse(Vec2 center, float rx, float ry, float lineWidth, const Paint& paint) {
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const float hw = std::fabs(lineWidth) * 0.5f;
    Shape(Grow({center.x - rx, center.y - ry, 2 * rx, 2 * ry}, hw), paint, [&](Vec2 p) {
        return std::fabs(EllipseDistance(p, center, {rx, ry})) - hw;
    });
}

void PixelCanvas::StrokePolygon(const std::vector<Vec2>& points, float lineWidth, const Paint& paint) {
    // Two points are enough here: the closing edge simply runs back over the first.
    if (points.size() < 2) return;
    // A zero width draws nothing but the hairline a pixel's half-coverage gives: as Shape would.
    if (std::fabs(lineWidth) > 0.0f) {
        PolygonShape(points, std::fabs(lineWidth), paint);
        return;
    }
    // Zero can't go through PolygonShape, which would fill the polygon. Here a pixel centre 0.2
    // from the outline gets 0.3 coverage when antialiased.
    Shape(PointsBox(points), paint, [&](Vec2 p) { return OutlineDistance(points, p); });
}

void PixelCanvas::DrawLine(Vec2 a, Vec2 b, float lineWidth, const Paint& paint) {
    const float hw = std::fabs(lineWidth) * 0.5f;
    // The distance is measured to the nearest end beyond the segment, so lines have round caps and
    // coincident ends draw a dot.
    Shape(Grow(PointsBox({a, b}), hw), paint, [&](Vec2 p) { return SegmentDistance(p, a, b) - hw; });
}

}  // namespace eng
