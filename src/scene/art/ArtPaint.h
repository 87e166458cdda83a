#pragma once
// Shared brushes of the procedural art: outlined shapes in the game's flat style, shading helpers
// and a circular mask. Only the art's own source files use this.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "scene/art/Palette.h"

namespace art::paint {

// The outline every shape of the game's art carries, in pixels of a 100-pixels-per-unit sprite.
constexpr float kOutline = 5.0f;

// A new sprite under `name`, or nullptr when one of that name is registered already (the art is
// painted once per run).
std::shared_ptr<eng::Sprite> NewSprite(std::string_view name, int width, int height,
                                       eng::Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

// Paints `sprite` the first time its pixels are asked for (eng::Sprites::PaintIfDue).
void Defer(const std::shared_ptr<eng::Sprite>& sprite, std::function<void(eng::Sprite&)> paint);
// The same for a painter that only draws on the sprite's canvas.
void DeferCanvas(const std::shared_ptr<eng::Sprite>& sprite, std::function<void(eng::PixelCanvas&)> paint);

eng::Color Lighter(eng::Color c, float t);
eng::Color Darker(eng::Color c, float t);
// Top-to-bottom linear paint over the span y0 (bottom) .. y1 (top).
eng::Paint Vertical(float y0, eng::Color bottom, float y1, eng::Color top);
// Left-to-right paint that shades a cylinder: light on the left, darker on the right.
eng::Paint Cylinder(float x0, float x1, eng::Color base);

void OutlinedRoundRect(eng::PixelCanvas& c, eng::Rect r, float radius, const eng::Paint& fill,
                       float outline = kOutline, eng::Color outlineColor = palette::kNavy);
void OutlinedCircle(eng::PixelCanvas& c, eng::Vec2 center, float radius, const eng::Paint& fill,
                    float outline = kOutline, eng::Color outlineColor = palette::kNavy);
void OutlinedEllipse(eng::PixelCanvas& c, eng::Vec2 center, float rx, float ry, const eng::Paint& fill,
                     float outline = kOutline, eng::Color outlineColor = palette::kNavy);
void OutlinedPolygon(eng::PixelCanvas& c, const std::vector<eng::Vec2>& points, const eng::Paint& fill,
                     float outline = kOutline, eng::Color outlineColor = palette::kNavy);
// A thick line with round ends and an outline.
void OutlinedLine(eng::PixelCanvas& c, eng::Vec2 a, eng::Vec2 b, float width, eng::Color fill,
                  float outline = kOutline, eng::Color outlineColor = palette::kNavy);
// An arc of a circle from `fromDeg` to `toDeg` (counter-clockwise from +x), `width` wide.
void StrokeArc(eng::PixelCanvas& c, eng::Vec2 center, float rx, float ry, float fromDeg, float toDeg,
               float width, const eng::Paint& paint);

// Points of regular shapes.
std::vector<eng::Vec2> StarPoints(eng::Vec2 center, float outer, float inner, int points,
                                  float rotationDeg = 90.0f);
std::vector<eng::Vec2> Translate(std::vector<eng::Vec2> points, eng::Vec2 by);
std::vector<eng::Vec2> MirrorX(std::vector<eng::Vec2> points, float axisX);

// Keeps only what lies inside the circle (anti-aliased edge).
void MaskCircle(eng::Sprite& sprite, eng::Vec2 center, float radius);
// Punches a transparent hole.
void EraseCircle(eng::Sprite& sprite, eng::Vec2 center, float radius);
// Source-over copy of `src` into `dst` with its lower left corner at (x, y).
void Blit(const eng::Sprite& src, eng::Sprite& dst, int x, int y);

}  // namespace art::paint
