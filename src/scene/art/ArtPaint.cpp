/*
 * Supplies the brushes the sprite painters share: sprite creation, deferred painting, shading
 * paints, outlined shapes, point lists and pixel masks. A painter asks NewSprite for a sprite and
 * hands Defer or DeferCanvas a callback, which draws later through these helpers. The outlined
 * shapes paint a larger silhouette in the outline colour and then the fill on top, so an outline
 * lies outside the size passed in and the sprite needs margin for it. The point helpers return
 * plain vertex lists for the polygon brushes.
 */
#include "scene/art/ArtPaint.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace art::paint {

using eng::Color;
using eng::Gradient;
using eng::Paint;
using eng::PixelCanvas;
using eng::Rect;
using eng::Vec2;

// The null result is the caller's signal to skip the whole set-up, which is what makes the
// register functions repeatable.
std::shared_ptr<eng::Sprite> NewSprite(std::string_view name, int width, int height, Vec2 pivot,
                                       float pixelsPerUnit) {
    if (eng::Sprites::Find(name)) return nullptr;
    return eng::Sprites::Create(name, width, height, pixelsPerUnit, pivot);
}

void Defer(const std::shared_ptr<eng::Sprite>& sprite, std::function<void(eng::Sprite&)> paint) {
    eng::Sprites::DeferPaint(sprite, std::move(paint));
}

// The canvas is built when the paint falls due, not here. The callback outlives the registering
// function, so it must capture its data by value.
void DeferCanvas(const std::shared_ptr<eng::Sprite>& sprite, std::function<void(PixelCanvas&)> paint) {
    Defer(sprite, [paint = std::move(paint)](eng::Sprite& s) {
        PixelCanvas c(s);
        paint(c);
    });
}

Color Lighter(Color c, float t) {
    return eng::Lerp(c, Color(1, 1, 1, c.a), t);
}
// Blends towards a dark blue instead of black, so shaded areas stay in tune with the navy
// outlines; alpha is kept.
Color Darker(Color c, float t) {
    return eng::Lerp(c, Color(0.05f, 0.07f, 0.16f, c.a), t);
}

Paint Vertical(float y0, Color bottom, float y1, Color top) {
    return Paint::Linear({0, y0}, {0, y1}, Gradient::TwoColors(bottom, top));
}

// The highlight sits on the left edge and the plain base colour only at 65% of the width. Keep the
// light on the left in new shading, or parts drawn side by side stop matching.
Paint Cylinder(float x0, float x1, Color base) {
    Gradient g({{Lighter(base, 0.45f), 0.0f},
                {Lighter(base, 0.15f), 0.3f},
                {base, 0.65f},
                {Darker(base, 0.18f), 1.0f}},
               {{base.a, 0.0f}, {base.a, 1.0f}});
    return Paint::Linear({x0, 0}, {x1, 0}, g);
}

namespace {
Rect Grow(Rect r, float by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}
}  // namespace

void OutlinedRoundRect(PixelCanvas& c, Rect r, float radius, const Paint& fill, float outline,
                       Color outlineColor) {
    if (outline > 0.0f) c.FillRoundedRect(Grow(r, outline), radius + outline, outlineColor);
    c.FillRoundedRect(r, radius, fill);
}

void OutlinedCircle(PixelCanvas& c, Vec2 center, float radius, const Paint& fill, float outline,
                    Color outlineColor) {
    if (outline > 0.0f) c.FillCircle(center, radius + outline, outlineColor);
    c.FillCircle(center, radius, fill);
}

void OutlinedEllipse(PixelCanvas& c, Vec2 center, float rx, float ry, const Paint& fill, float outline,
                     Color outlineColor) {
    if (outline > 0.0f) c.FillEllipse(center, rx + outline, ry + outline, outlineColor);
    c.FillEllipse(center, rx, ry, fill);
}

void OutlinedPolygon(PixelCanvas& c, const std::vector<Vec2>& points, const Paint& fill, float outline,
                     Color outlineColor) {
    if (outline > 0.0f) {
        // The stroke is centred on the edge, so twice the width leaves one outline outside; the
        // fill then covers the inner half.
        c.FillPolygon(points, outlineColor);
        c.StrokePolygon(points, outline * 2.0f, outlineColor);
    }
    c.FillPolygon(points, fill);
}

void OutlinedLine(PixelCanvas& c, Vec2 a, Vec2 b, float width, Color fill, float outline,
                  Color outlineColor) {
    if (outline > 0.0f) c.DrawLine(a, b, width + 2 * outline, outlineColor);
    c.DrawLine(a, b, width, fill);
}

void StrokeArc(PixelCanvas& c, Vec2 center, float rx, float ry, float fromDeg, float toDeg, float width,
               const Paint& paint) {
    // One step per 10 degrees and at least four: a 180 degree arc takes 18 steps and gives 38
    // points.
    const int steps = std::max(4, static_cast<int>(std::fabs(toDeg - fromDeg) / 10.0f));
    // One polygon band instead of many round-ended segments, so a translucent paint does not
    // double up where segments overlap.
    std::vector<Vec2> band;
    band.reserve(2 * (steps + 1));
    const float hw = width * 0.5f;
    for (int i = 0; i <= steps; ++i) {
        const float a = (fromDeg + (toDeg - fromDeg) * i / steps) * eng::kDegToRad;
        band.push_back({center.x + (rx + hw) * std::cos(a), center.y + (ry + hw) * std::sin(a)});
    }
    // The inner edge runs backwards so that the band closes without crossing itself.
    for (int i = steps; i >= 0; --i) {
        const float a = (fromDeg + (toDeg - fromDeg) * i / steps) * eng::kDegToRad;
        band.push_back({center.x + (rx - hw) * std::cos(a), center.y + (ry - hw) * std::sin(a)});
    }
    c.FillPolygon(band, paint);
}

// Outer and inner vertices alternate, 180 / points degrees apart: five points give ten vertices
// every 36 degrees, starting with a tip at rotationDeg.
std::vector<Vec2> StarPoints(Vec2 center, float outer, float inner, int points, float rotationDeg) {
    std::vector<Vec2> out;
    for (int i = 0; i < points * 2; ++i) {
        const float r = (i % 2 == 0) ? outer : inner;
        const float a = (rotationDeg + 180.0f * i / points) * eng::kDegToRad;
        out.push_back({center.x + r * std::cos(a), center.y + r * std::sin(a)});
    }
    return out;
}

std::vector<Vec2> Translate(std::vector<Vec2> points, Vec2 by) {
    for (Vec2& p : points) p += by;
    return points;
}

std::vector<Vec2> MirrorX(std::vector<Vec2> points, float axisX) {
    for (Vec2& p : points) p.x = 2 * axisX - p.x;
    // Mirroring flips the winding; reversing the order restores it.
    std::reverse(points.begin(), points.end());
    return points;
}

void MaskCircle(eng::Sprite& sprite, Vec2 center, float radius) {
    auto& px = sprite.mutablePixels();
    for (int y = 0; y < sprite.height(); ++y)
        for (int x = 0; x < sprite.width(); ++x) {
            const float d = std::hypot(x + 0.5f - center.x, y + 0.5f - center.y) - radius;
            // Here d is the signed distance of the pixel's centre from the rim: half a pixel
            // inside keeps full alpha, on the rim half, half a pixel outside none.
            const float keep = eng::Clamp01(0.5f - d);
            const size_t o = sprite.ByteOffset(x, y);
            px[o + 3] = static_cast<uint8_t>(px[o + 3] * keep + 0.5f);
        }
}

void EraseCircle(eng::Sprite& sprite, Vec2 center, float radius) {
    auto& px = sprite.mutablePixels();
    // The box is clipped to the sprite, with a pixel to spare for the soft rim; pixels beyond it
    // would keep their alpha anyway.
    const int x0 = std::max(0, static_cast<int>(center.x - radius) - 1);
    const int x1 = std::min(sprite.width() - 1, static_cast<int>(center.x + radius) + 1);
    const int y0 = std::max(0, static_cast<int>(center.y - radius) - 1);
    const int y1 = std::min(sprite.height() - 1, static_cast<int>(center.y + radius) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d = std::hypot(x + 0.5f - center.x, y + 0.5f - center.y) - radius;
            const float keep = 1.0f - eng::Clamp01(0.5f - d);
            const size_t o = sprite.ByteOffset(x, y);
            px[o + 3] = static_cast<uint8_t>(px[o + 3] * keep + 0.5f);
        }
}

void Blit(const eng::Sprite& src, eng::Sprite& dst, int ox, int oy) {
    PixelCanvas c(dst);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const eng::Color32 p = src.GetPixel(x, y);
            if (p.a == 0) continue;
            c.BlendPixel(ox + x, oy + y, p.ToColor(), 1.0f);
        }
}

}  // namespace art::paint
