// The world's sprites: rockets, flames and particles, the pad and the ground, the parachute, the
// sky's clouds and stars, coins, the fuel pickup and the eight planets.
#include <algorithm>
#include <array>
#include <cmath>

#include "scene/art/ArtNames.h"
#include "scene/art/ArtPaint.h"
#include "scene/art/WorldSprites.h"

namespace art {
namespace {

using eng::Color;
using eng::Gradient;
using eng::Paint;
using eng::PixelCanvas;
using eng::Rect;
using eng::Vec2;
using namespace paint;
namespace pal = palette;

// ---- rocket parts, painted at an origin so the composite and the single parts share them ----

void PaintFins(PixelCanvas& c, Vec2 o, Color color) {
    // Left fin: swept back from the body's side; the right one mirrors it about the body's axis.
    const std::vector<Vec2> left = Translate({{36, 150}, {8, 84}, {4, 30}, {12, 26}, {40, 62}}, o);
    // The gradient runs over the fin's own height, 26 to 150 above the origin, dark at the foot
    // and light where the fin meets the body. If the points move, these two ends have to move with
    // them.
    OutlinedPolygon(c, left, Vertical(o.y + 26, Darker(color, 0.15f), o.y + 150, Lighter(color, 0.1f)));
    // Reflecting about x = 80 sends the outer tip at x = 4 to x = 156, so the pair spans 152 of
    // the 160 pixels of the default rocket's sprite.
    const std::vector<Vec2> right = MirrorX(left, o.x + 80);
    // Both ends of this gradient are darker than on the left fin, which fits light that falls from
    // the upper left, as on the window and the planets.
    OutlinedPolygon(c, right, Vertical(o.y + 26, Darker(color, 0.25f), o.y + 150, color));
}

// A trapezoid given by half-widths and by heights relative to o.y. The shading spans the bottom
// width, so halfBottom is expected to be the larger of the two. Callers put the top edge a few
// pixels inside the body and paint the body afterwards, which hides the join.
void PaintNozzle(PixelCanvas& c, Vec2 o, float halfTop, float halfBottom, float top, float bottom) {
    OutlinedPolygon(c,
                    {{o.x - halfTop, o.y + top},
                     {o.x + halfTop, o.y + top},
                     {o.x + halfBottom, o.y + bottom},
                     {o.x - halfBottom, o.y + bottom}},
                    Cylinder(o.x - halfBottom, o.x + halfBottom, pal::kMetal));
}

// The glass has radius r, but the metal frame adds 4 more and then its outline, so a caller has to
// leave room for more than r around the centre.
void PaintWindow(PixelCanvas& c, Vec2 center, float r) {
    OutlinedCircle(c, center, r + 4.0f, pal::kMetal);
    c.FillCircle(center, r,
                 Paint::Radial({center.x - r * 0.3f, center.y + r * 0.3f}, r * 1.4f,
                               Gradient::TwoColors(pal::kSkyLight, pal::kSkyDeep)));
    // Stroked after the glass, so the dark line covers the seam between the glass and the frame.
    c.StrokeCircle(center, r, 3.0f, pal::kNavy);
    c.FillEllipse({center.x - r * 0.3f, center.y + r * 0.35f}, r * 0.38f, r * 0.24f, Color(1, 1, 1, 0.85f));
}

// Body of the default rocket: x 44..116, y 60..258 relative to the origin.
void PaintBody(PixelCanvas& c, Vec2 o) {
    // The body is 72 wide and centred on x = 80, the same axis that the fins, nozzle, nose and
    // window use.
    const Rect body{o.x + 44, o.y + 60, 72, 198};
    OutlinedRoundRect(c, body, 16.0f, Cylinder(body.x, body.xMax(), pal::kOffWhite));
    // The band takes its shading from the body's full width, so its light and dark parts line up
    // with those of the hull beneath it.
    c.FillRect({body.x, o.y + 82, body.width, 20}, Cylinder(body.x, body.xMax(), pal::kRed));
    // The two trim lines straddle the band's edges: this one covers 80 to 82.5 where the band
    // begins at 82, the next starts at 102 where it ends.
    c.FillRect({body.x, o.y + 80, body.width, 2.5f}, pal::kNavy);
    c.FillRect({body.x, o.y + 102, body.width, 2.5f}, pal::kNavy);
    // Rivet line under the nose.
    for (int i = 0; i < 5; ++i) c.FillCircle({o.x + 56 + i * 12.0f, o.y + 244}, 2.0f, pal::kGrey);
}

// Traces the outline up the left side and back down the right, as one closed polygon. `base` is
// the middle of the flat lower edge and the tip lies `height` above it. The lower edge is meant to
// be tucked under a body painted later.
void PaintNose(PixelCanvas& c, Vec2 base, float halfWidth, float height, Color color) {
    std::vector<Vec2> pts;
    const int n = 12;
    for (int i = 0; i <= n; ++i) {
        // An ogive: the sides curve in to a rounded tip.
        const float t = static_cast<float>(i) / n;
        const float y = height * t;
        // The square root gives an elliptical side and the last factor slims it a little further
        // up. For halfWidth 36 and height 80, t = 0.5 gives y = 40 and a half-width of 36 * 0.866
        // * 0.95, about 29.6; at t = 1 it is 0 and the sides meet.
        const float hw = halfWidth * std::sqrt(std::max(0.0f, 1.0f - t * t)) * (1.0f - 0.1f * t);
        pts.push_back({base.x - hw, base.y + y});
    }
    // Runs backwards so that the polygon doesn't cross itself. The half-width formula has to stay
    // the same as in the first loop, or the nose turns lopsided.
    for (int i = n; i >= 0; --i) {
        const float t = static_cast<float>(i) / n;
        const float y = height * t;
        const float hw = halfWidth * std::sqrt(std::max(0.0f, 1.0f - t * t)) * (1.0f - 0.1f * t);
        pts.push_back({base.x + hw, base.y + y});
    }
    OutlinedPolygon(c, pts, Cylinder(base.x - halfWidth, base.x + halfWidth, color));
}

// Painted from back to front. The body comes after the nozzle and the nose because it hides their
// ends: the nozzle reaches up to 62 while the body starts at 60, and the nose starts at 254 while
// the body ends at 258. The window goes last, on top of the hull.
void PaintDefaultRocket(PixelCanvas& c, Vec2 o) {
    PaintFins(c, o, pal::kRed);
    PaintNozzle(c, {o.x + 80, o.y}, 22, 30, 62, 32);
    PaintNose(c, {o.x + 80, o.y + 254}, 36, 80, pal::kRed);
    PaintBody(c, o);
    PaintWindow(c, {o.x + 80, o.y + 196}, 17);
}

// ---- the two-stage rocket ----

void PaintUpperStage(PixelCanvas& c) {
    // 100 x 260, pivot at the bottom centre.
    PaintNozzle(c, {50, 0}, 18, 24, 30, 6);
    // The body covers y 28 to 188. The nozzle's top at 30 and the nose's base at 182 both lie
    // inside it, so it has to be painted after them.
    const Rect body{22, 28, 56, 160};
    PaintNose(c, {50, 182}, 28, 72, pal::kOrange);
    OutlinedRoundRect(c, body, 12, Cylinder(body.x, body.xMax(), pal::kOffWhite));
    // The blue bands, 40 to 54 and 150 to 158, leave the middle free for the window, whose frame
    // covers 100 to 136.
    c.FillRect({body.x, 40, body.width, 14}, Cylinder(body.x, body.xMax(), pal::kBlue));
    c.FillRect({body.x, 150, body.width, 8}, Cylinder(body.x, body.xMax(), pal::kBlue));
    PaintWindow(c, {50, 118}, 14);
}

// Fins and nozzle come first, then the body over their inner ends, then the stripes and the ring
// on the body. Everything is centred on x = 75, half the sprite's width.
void PaintLowerStage(PixelCanvas& c) {
    // 150 x 180, pivot at the top centre.
    const std::vector<Vec2> fin = {{42, 120}, {10, 60}, {8, 14}, {18, 12}, {44, 44}};
    OutlinedPolygon(c, fin, Vertical(12, Darker(pal::kBlue, 0.2f), 120, pal::kBlue));
    // The mirrored fin reuses the left fin's points, so a change of shape is made once. Its
    // colours are a step darker, as on the default rocket.
    OutlinedPolygon(c, MirrorX(fin, 75),
                    Vertical(12, Darker(pal::kBlue, 0.3f), 120, Darker(pal::kBlue, 0.1f)));
    PaintNozzle(c, {75, 0}, 26, 34, 34, 6);
    const Rect body{36, 30, 78, 144};
    OutlinedRoundRect(c, body, 10, Cylinder(body.x, body.xMax(), pal::kOffWhite));
    // The stripes start at 58, 98 and 138, each 16 high, so the last ends at 154, clear of the
    // ring at 166.
    for (int i = 0; i < 3; ++i)
        c.FillRect({body.x, 58 + i * 40.0f, body.width, 16}, Cylinder(body.x, body.xMax(), pal::kOrange));
    // The coupling ring that meets the upper stage.
    OutlinedRoundRect(c, {44, 166, 62, 8}, 3, pal::kMetal, 3.0f);
}

// ---- effects ----

std::vector<Vec2> Teardrop(float cx, float top, float length, float halfWidth) {
    // The outline goes down the left side from `top` and back up the right. The point lies
    // `length` below the top, and the flat upper edge is the widest part.
    std::vector<Vec2> pts;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        const float t = static_cast<float>(i) / n;
        // The power term closes the shape to nothing at the tip and the sine term keeps its middle
        // full. At t = 0 the result is 0.82 of halfWidth, so a halfWidth of 34 starts about 27.9
        // to each side; at t = 0.5 it is about 20.2.
        const float hw = halfWidth * std::pow(1.0f - t, 0.75f) * (0.82f + 0.18f * std::sin(t * 3.14159f));
        pts.push_back({cx - hw, top - length * t});
    }
    // Same widths in reverse order, which keeps the polygon simple and the flame symmetrical about
    // cx.
    for (int i = n; i >= 0; --i) {
        const float t = static_cast<float>(i) / n;
        const float hw = halfWidth * std::pow(1.0f - t, 0.75f) * (0.82f + 0.18f * std::sin(t * 3.14159f));
        pts.push_back({cx + hw, top - length * t});
    }
    return pts;
}

// The three teardrops share the top edge at y = 160 and differ in length and width, so each
// smaller one lies within the one before and has to be painted after it.
void PaintFlame(PixelCanvas& c) {
    // 80 x 160, hanging from the top centre: an orange body, a yellow heart and a white-hot core,
    // fading out towards the tip.
    c.FillPolygon(Teardrop(40, 160, 158, 34),
                  Paint::Linear({0, 160}, {0, 0},
                                Gradient({{pal::kOrange, 0.0f}, {pal::kOrangeDark, 1.0f}},
                                         {{1.0f, 0.0f}, {0.9f, 0.55f}, {0.0f, 1.0f}})));
    // The teardrop is 122 long, so it ends at 160 - 122 = 38, which is also where its gradient
    // ends. Change the length and the gradient's end together, or the yellow stops with a visible
    // tip.
    c.FillPolygon(Teardrop(40, 160, 122, 24),
                  Paint::Linear({0, 160}, {0, 38},
                                Gradient({{pal::kYellow, 0.0f}, {pal::kOrange, 1.0f}},
                                         {{1.0f, 0.0f}, {0.9f, 0.6f}, {0.0f, 1.0f}})));
    // This one isn't faded out fully: at its end, y = 90, the opacity is still 0.3, but the shape
    // itself has narrowed to a point there.
    c.FillPolygon(Teardrop(40, 160, 70, 12),
                  Paint::Linear({0, 160}, {0, 90},
                                Gradient({{Color(1, 1, 0.94f), 0.0f}, {pal::kYellow, 1.0f}},
                                         {{1.0f, 0.0f}, {0.3f, 1.0f}})));
}

// The opacity reaches 0 at radius 31, the same radius as the circle, so the puff has no hard rim,
// and one pixel stays free at each side of the 64-pixel sprite.
void PaintPuff(PixelCanvas& c) {
    c.FillCircle({32, 32}, 31,
                 Paint::Radial({32, 32}, 31,
                               Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                        {{0.95f, 0.0f}, {0.8f, 0.5f}, {0.0f, 1.0f}})));
}

// Opacity stays at 0.9 or more only within a quarter of the radius, 4 pixels, and then falls to 0
// at the sprite's edge, leaving a small bright core with a wide glow.
void PaintSpark(PixelCanvas& c) {
    c.FillCircle({16, 16}, 16,
                 Paint::Radial({16, 16}, 16,
                               Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                        {{1.0f, 0.0f}, {0.9f, 0.25f}, {0.0f, 1.0f}})));
}

// The streak is transparent at both ends and strongest at 0.6 of its height, about y = 77, so it
// is slightly heavier above the middle.
void PaintStreak(PixelCanvas& c) {
    c.FillRoundedRect({5, 2, 6, 124}, 3,
                      Paint::Linear({0, 0}, {0, 128},
                                    Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                             {{0.0f, 0.0f}, {0.9f, 0.6f}, {0.0f, 1.0f}})));
}

// ---- ground and pad ----

void PaintLaunchPad(PixelCanvas& c) {
    // 300 x 120, pivot at the bottom centre. The deck's top is 76 pixels up, where the rocket
    // stands; the pad is a low slab whose foot rests on the grass 56 pixels up, so on the first
    // screen, which shows half a unit below the deck, the whole pad and the ground under it show.
    // Footing, half sunk into the grass.
    OutlinedRoundRect(c, {4, 46, 292, 16}, 6,
                      Vertical(46, Darker(pal::kMetalDark, 0.2f), 62, pal::kMetalDark));
    // Slab with hazard stripes along its face.
    OutlinedRoundRect(c, {14, 56, 272, 22}, 6, Vertical(56, pal::kMetalDark, 78, pal::kMetal));
    OutlinedRoundRect(c, {24, 60, 252, 12}, 3, pal::kYellow, 3.0f);
    for (int i = 0; i < 11; ++i) {
        // Eleven slanted stripes at 22-pixel steps, from x = 30 to 250. Each is 9 wide and leans 6
        // to the right, so the last ends at 265, inside the yellow strip that ends at 276.
        const float x = 30 + i * 22.0f;
        c.FillPolygon({{x, 60}, {x + 9, 60}, {x + 15, 72}, {x + 6, 72}}, pal::kNavy);
    }
    // Clamp arms either side of the rocket.
    for (float x : {70.0f, 214.0f}) {
        // The arms stand 64 to 80 pixels from the pad's centre at x = 150, one on each side. They
        // start at 76, just below the slab's top edge at 78, so no gap shows under them.
        OutlinedRoundRect(c, {x, 76, 16, 34}, 5, Cylinder(x, x + 16, pal::kRed));
        c.FillCircle({x + 8, 104}, 4, Color(1, 1, 1, 0.9f));
    }
}

void PaintGround(PixelCanvas& c) {
    // 512 x 160, pivot at the top centre; repeats every 512 pixels. A grass field seen from a
    // little above: its far edge is the top, what stands nearer stands lower on it; soil below.
    c.FillRect({0, 0, 512, 84}, Vertical(0, pal::kSoilDark, 84, pal::kSoil));
    // Pebbles away from the seams.
    const float pebbles[][3] = {{60, 40, 9},  {150, 64, 6}, {230, 30, 11}, {320, 56, 7}, {400, 24, 8},
                                {460, 66, 5}, {110, 12, 5}, {280, 10, 6},  {360, 36, 5}, {190, 50, 4}};
    // The columns are x, y and radius. Each pebble is widened to 1.4 times its radius and has to
    // stay clear of x = 0 and x = 512, because nothing is wrapped round to the other side of the
    // strip.
    for (const auto& p : pebbles) c.FillEllipse({p[0], p[1]}, p[2] * 1.4f, p[2], Darker(pal::kSoil, 0.25f));
    // Starts at 78, below the soil's upper end at 84, so the two fills overlap and no empty row
    // can show between them.
    c.FillRect({0, 78, 512, 72}, Vertical(78, pal::kGrassDark, 150, pal::kGrass));
    // Tufts on the field, away from the seams.
    const float tufts[][2] = {{40, 96},  {120, 130}, {200, 104}, {276, 138},
                              {350, 92}, {430, 120}, {480, 100}};
    // Each tuft is three blades that fan out: for dx = -6 the blade starts 3 pixels left of the
    // root and ends 6 pixels left and 9 up.
    for (const auto& t : tufts) {
        for (float dx : {-6.0f, 0.0f, 6.0f})
            c.DrawLine({t[0] + dx * 0.5f, t[1]}, {t[0] + dx, t[1] + 9}, 3.0f, Darker(pal::kGrass, 0.18f));
    }
    // The near edge of the field, where the soil shows.
    c.FillRect({0, 76, 512, 6}, Darker(pal::kGrassDark, 0.2f));
    // The clumps are centred at 32, 96 and so on up to 480 and are 20 wide to each side. They
    // cover 12 to 500 and never touch the seam.
    for (int i = 0; i < 8; ++i) c.FillEllipse({i * 64.0f + 32.0f, 80}, 20, 5, pal::kGrassDark);
    // The far edge, bumps that repeat every 64 pixels so the strip tiles.
    for (int i = -1; i <= 8; ++i) c.FillCircle({i * 64.0f + 32.0f, 146}, 12, pal::kGrass);
    // Highlights lie 12 pixels left of the bumps' centres and go on after them, otherwise the
    // bumps would cover them.
    for (int i = 0; i < 8; ++i) c.FillEllipse({i * 64.0f + 20.0f, 146}, 9, 4, Lighter(pal::kGrass, 0.35f));
}

void PaintParachute(PixelCanvas& c) {
    // 260 x 200, pivot at the bottom centre where the lines meet.
    const Vec2 centre{130, 112};
    // With these radii the canopy spans x 8 to 252 and its top reaches y = 192, which keeps it and
    // its outline inside the 260 by 200 sprite.
    const float rx = 122, ry = 80;
    // One closed contour: the dome from the right end over the top to the left end, then the hem
    // from left to right. The directions have to follow on from each other, or the polygon crosses
    // itself.
    std::vector<Vec2> canopy;
    for (int i = 0; i <= 36; ++i) {
        const float a = 3.14159265f * i / 36.0f;
        canopy.push_back({centre.x + rx * std::cos(a), centre.y + ry * std::sin(a)});
    }
    // Scalloped hem between the panels, dipping a little.
    const int panels = 6;
    for (int p = 0; p < panels; ++p) {
        // Each panel takes a sixth of the 244-pixel span, about 40.7. The first runs from 8 to
        // 48.7. The same expression places the lines and the pale panels, so all three agree on
        // the seams.
        const float x0 = centre.x - rx + 2 * rx * p / panels, x1 = centre.x - rx + 2 * rx * (p + 1) / panels;
        for (int k = 1; k <= 4; ++k) {
            // Only inner points, t = 0.2 to 0.8, are added here, dipping by up to about 9.5
            // pixels. The panel's start is already in the contour and its end follows after the
            // loop.
            const float t = k / 5.0f;
            canopy.push_back({x0 + (x1 - x0) * t, centre.y - 10.0f * std::sin(t * 3.14159f)});
        }
        canopy.push_back({x1, centre.y});
    }
    // Lines first, so the canopy sits over their ends.
    for (int p = 0; p <= panels; ++p) {
        // The loop includes p = panels, so there are seven lines for six panels: one at each seam
        // and one at either end of the hem.
        const float x = centre.x - rx + 2 * rx * p / panels;
        c.DrawLine({x, centre.y}, {130, 6}, 3.0f, pal::kNavy);
    }
    OutlinedPolygon(c, canopy, pal::kRed);
    // Every second panel becomes a pale triangle that narrows towards the top of the dome. It is
    // inset by 2 pixels on each side at the hem, so the red shows between neighbours.
    for (int p = 1; p < panels; p += 2) {
        const float x0 = centre.x - rx + 2 * rx * p / panels, x1 = centre.x - rx + 2 * rx * (p + 1) / panels;
        c.FillPolygon({{x0 + 2, centre.y + 1}, {x1 - 2, centre.y + 1}, {130, centre.y + ry - 3}},
                      pal::kOffWhite);
    }
    // Drawn a second time because the pale triangles run right up to the hem and the dome's edge
    // and can cover part of the first outline.
    c.StrokePolygon(canopy, 5.0f, pal::kNavy);
    StrokeArc(c, {centre.x - 4, centre.y + 6}, rx - 26, ry - 22, 120, 160, 10, Color(1, 1, 1, 0.45f));
    // The buckle goes last and hides the point at (130, 6) where the lines run together.
    OutlinedRoundRect(c, {122, 2, 16, 10}, 3, pal::kMetal, 3.0f);
}

// ---- sky ----

void PaintCloud(PixelCanvas& c, const std::vector<std::array<float, 3>>& blobs) {
    const Color edge = eng::Color::Hex(0x9CCBE8);
    // Each pass covers all the blobs before the next begins. Finishing one blob at a time would
    // leave edge-coloured arcs inside the cloud wherever two blobs overlap.
    for (const auto& b : blobs) c.FillCircle({b[0], b[1]}, b[2] + 5.0f, edge);
    for (const auto& b : blobs) c.FillCircle({b[0], b[1]}, b[2], pal::kCloudShade);
    // Moving the white up by 7 and shrinking it by 6 leaves a shaded crescent up to 13 pixels deep
    // at the bottom. A blob therefore needs a radius above 6.
    for (const auto& b : blobs) c.FillCircle({b[0], b[1] + 7.0f}, b[2] - 6.0f, pal::kWhite);
}

// A faint halo first, then a crisp four-pointed star over it. The inner radius of 5 against an
// outer one of 24 makes the points thin, and they end where the halo fades out.
void PaintSkyStar(PixelCanvas& c) {
    c.FillCircle({25, 25}, 24,
                 Paint::Radial({25, 25}, 24,
                               Gradient({{Color::White(), 0.0f}, {Color::White(), 1.0f}},
                                        {{0.5f, 0.0f}, {0.0f, 1.0f}})));
    c.FillPolygon(StarPoints({25, 25}, 24, 5, 4, 90), Color::White());
}

// Apart from the outline, every measure is a fraction of r, so the face keeps its proportions at
// another size.
void PaintCoinFace(PixelCanvas& c, Vec2 centre, float r, float outline) {
    OutlinedCircle(c, centre, r, pal::kGoldDark, outline);
    // The face is smaller than the coin and raised by 0.06 r, so more of the dark rim shows below
    // than above: for r = 34 about 5.4 pixels at the bottom and 1.4 at the top.
    c.FillCircle({centre.x, centre.y + r * 0.06f}, r * 0.9f,
                 Paint::Radial({centre.x - r * 0.3f, centre.y + r * 0.35f}, r * 1.3f,
                               Gradient::TwoColors(Lighter(pal::kYellow, 0.3f), pal::kGold)));
    c.StrokeCircle({centre.x, centre.y + r * 0.06f}, r * 0.66f, r * 0.08f, pal::kGoldDark);
    c.FillPolygon(StarPoints({centre.x, centre.y + r * 0.04f}, r * 0.42f, r * 0.18f, 5),
                  Lighter(pal::kYellow, 0.55f));
    // The gloss runs at 0.78 r, between the inner ring at 0.66 r and the face's edge at 0.9 r.
    StrokeArc(c, {centre.x, centre.y + r * 0.06f}, r * 0.78f, r * 0.78f, 110, 160, r * 0.1f,
              Color(1, 1, 1, 0.7f));
}

void PaintFuelCanister(PixelCanvas& c) {
    // 90 x 110.
    OutlinedRoundRect(c, {26, 90, 38, 14}, 6, pal::kRedDark);  // handle
    c.FillRoundedRect({34, 94, 22, 6}, 3, Color::Clear());
    OutlinedRoundRect(c, {60, 84, 14, 16}, 3, pal::kMetal);  // spout
    // Painted after the handle and the spout so that it covers their lower ends: it reaches up to
    // 92, while they start at 90 and 84.
    OutlinedRoundRect(c, {10, 6, 70, 86}, 14, Cylinder(10, 80, pal::kRed));
    c.DrawLine({20, 18}, {70, 80}, 5, Darker(pal::kRed, 0.18f));
    c.DrawLine({20, 80}, {70, 18}, 5, Darker(pal::kRed, 0.18f));
    // The drop emblem.
    OutlinedCircle(c, {45, 44}, 14, pal::kYellow, 3.5f);
    OutlinedPolygon(c, {{35, 48}, {45, 70}, {55, 48}}, pal::kYellow, 3.5f);
    // Filled again without an outline, to wipe out the part of the triangle's outline that crosses
    // the circle. Circle and triangle then read as one drop.
    c.FillCircle({45, 44}, 14, pal::kYellow);
    c.FillEllipse({40, 49}, 4, 6, Color(1, 1, 1, 0.8f));
}

// ---- planets ----

struct PlanetLook {
    // light, base and dark run from the lit upper left to the far rim. feature colours whatever
    // `kind` draws on top: continents, craters, bands or ice cracks.
    Color base, light, dark, feature;
    int kind;  // 0 continents, 1 craters, 2 bands, 3 ice
    // Also shrinks the disc, from 0.46 to 0.34 of the sprite's width. ringColor is read only when
    // this is set.
    bool ring;
    Color ringColor;
};

// Paints the disc on a sprite of its own, cuts it to a circle, then lays it on `out` between the
// back and the front of the ring. The features may therefore run past the disc's edge. Size and
// centre both come from the width, so `out` has to be square.
void PaintPlanet(eng::Sprite& out, const PlanetLook& look) {
    const int size = out.width();
    const Vec2 centre{size * 0.5f, size * 0.5f};
    const float r = look.ring ? size * 0.34f : size * 0.46f;
    eng::Sprite body("planet", size, size);
    PixelCanvas b(body);
    // Two pixels wider than the disc, so that the later cut at r goes through solid colour and not
    // through a soft edge.
    b.FillCircle(centre, r + 2,
                 Paint::Radial({centre.x - r * 0.35f, centre.y + r * 0.4f}, r * 1.7f,
                               Gradient({{look.light, 0.0f}, {look.base, 0.45f}, {look.dark, 1.0f}},
                                        {{1, 0}, {1, 1}})));
    // Maps disc coordinates to pixels: (0, 0) is the centre, 1 is one radius, v points up. With
    // size 256 and no ring, r is about 117.8 and at(-0.4, 0.3) is about (80.9, 163.3).
    auto at = [&](float u, float v) { return Vec2{centre.x + u * r, centre.y + v * r}; };
    switch (look.kind) {
        case 0: {
            const float blobs[][3] = {{-0.4f, 0.3f, 0.32f},  {-0.15f, 0.45f, 0.25f}, {0.45f, -0.2f, 0.3f},
                                      {0.3f, -0.45f, 0.22f}, {-0.5f, -0.4f, 0.18f},  {0.6f, 0.35f, 0.15f}};
            for (const auto& bl : blobs) b.FillCircle(at(bl[0], bl[1]), bl[2] * r, look.feature);
            b.FillEllipse(at(0, 0.95f), r * 0.5f, r * 0.16f, Lighter(look.light, 0.7f));
            b.FillEllipse(at(0, -0.97f), r * 0.45f, r * 0.13f, Lighter(look.light, 0.7f));
            break;
        }
        case 1: {
            const float craters[][3] = {{-0.35f, 0.3f, 0.2f},  {0.3f, 0.45f, 0.12f}, {0.4f, -0.25f, 0.22f},
                                        {-0.2f, -0.5f, 0.14f}, {0.0f, 0.05f, 0.09f}, {-0.65f, -0.1f, 0.1f}};
            for (const auto& cr : craters) {
                b.FillCircle(at(cr[0], cr[1]), cr[2] * r, look.feature);
                // The darker floor is 0.72 of the crater's size and shifted right and down by a
                // fifth of its radius. It just reaches the lower right edge and leaves a lighter
                // crescent at the upper left.
                b.FillCircle(at(cr[0] + cr[2] * 0.2f, cr[1] - cr[2] * 0.2f), cr[2] * r * 0.72f,
                             Darker(look.feature, 0.12f));
            }
            break;
        }
        case 2: {
            const float bands[][2] = {
                {0.55f, 0.12f}, {0.22f, 0.18f}, {-0.12f, 0.1f}, {-0.42f, 0.16f}, {-0.75f, 0.1f}};
            // Each row is the height of the band's middle and its thickness, in radii. A band
            // reaches 1.1 r to each side, so its rounded ends fall outside the disc and are cut
            // away.
            for (const auto& bd : bands)
                b.FillRoundedRect(
                    {centre.x - r * 1.1f, centre.y + bd[0] * r - bd[1] * r * 0.5f, r * 2.2f, bd[1] * r},
                    bd[1] * r * 0.5f, look.feature);
            b.FillEllipse(at(0.3f, -0.3f), r * 0.2f, r * 0.11f, Darker(look.feature, 0.2f));
            break;
        }
        // Takes kind 3 and also every value without a case of its own.
        default: {
            for (int i = 0; i < 5; ++i) {
                // The cracks start at v = -0.7, -0.35, 0, 0.35 and 0.7, and each rises by 0.25 on
                // its way to the right.
                const float y = -0.7f + i * 0.35f;
                b.DrawLine(at(-1.0f, y), at(1.0f, y + 0.25f), r * 0.05f, look.feature);
            }
            b.FillEllipse(at(0, 0.9f), r * 0.6f, r * 0.22f, Color::White());
            break;
        }
    }
    // Night side.
    b.FillCircle(centre, r,
                 Paint::Radial({centre.x - r * 0.55f, centre.y + r * 0.55f}, r * 2.0f,
                               Gradient({{pal::kNavy, 0.0f}, {pal::kNavy, 1.0f}},
                                        {{0.0f, 0.0f}, {0.0f, 0.55f}, {0.45f, 1.0f}})));
    // Has to follow the last stroke on the body, the night shading included, and come before the
    // copy to `out`; whatever overshoots the disc would otherwise show around the planet.
    MaskCircle(body, centre, r);
    PixelCanvas c(out);
    const float ringRx = r * 1.75f, ringRy = r * 0.42f;
    if (look.ring) {
        // The back half of the ring, behind the planet.
        StrokeArc(c, centre, ringRx, ringRy, 0, 180, 18, pal::kNavy);
        // Ten pixels of colour over eighteen of navy leave a 4-pixel dark border on either side of
        // the ring.
        StrokeArc(c, centre, ringRx, ringRy, 0, 180, 10, look.ringColor);
    }
    // Covers the part of the ring's back half that lies behind the disc. The front half is drawn
    // after this and so crosses the planet.
    Blit(body, out, 0, 0);
    // Stroked on `out` and not on the body, where the circular cut would take away the outer half
    // of the line.
    c.StrokeCircle(centre, r, 5.0f, pal::kNavy);
    if (look.ring) {
        StrokeArc(c, centre, ringRx, ringRy, 180, 360, 18, pal::kNavy);
        StrokeArc(c, centre, ringRx, ringRy, 180, 360, 10, look.ringColor);
    }
    StrokeArc(c, centre, r * 0.82f, r * 0.82f, 115, 150, r * 0.07f, Color(1, 1, 1, 0.55f));
}

}  // namespace

// Each block pairs a sprite's size and pivot with its painter. The painters use fixed pixel
// coordinates, so a new size here means new numbers there. When NewSprite yields nothing, that
// sprite is skipped and the others still go ahead.
void RegisterWorldSprites() {
    if (auto s = NewSprite(kRocketDefault, 160, 340)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintDefaultRocket(c, {0, 0}); });
    }
    if (auto s = NewSprite(kRocketBody, 80, 220)) {
        DeferCanvas(s, [=](PixelCanvas& c) {
            // The offset moves the composite's body from x 44 to 116 and y 60 to 258 into this
            // picture as 4 to 76 and 10 to 208. The window moves with it, from (80, 196) to (40,
            // 146).
            PaintBody(c, {-40, -50});
            PaintWindow(c, {40, 146}, 17);
        });
    }
    if (auto s = NewSprite(kRocketNose, 80, 80, {0.5f, 0.0f})) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintNose(c, {40, 4}, 34, 72, pal::kRed); });
    }
    if (auto s = NewSprite(kRocketFin, 50, 130)) {
        // These points repeat the left fin in PaintFins, so a change of shape belongs in both
        // places. The shift of (4, -22) puts the fin at x 8 to 44 and y 4 to 128.
        DeferCanvas(s, [=](PixelCanvas& c) {
            // The composite's left fin, moved into its own picture.
            OutlinedPolygon(c, Translate({{36, 150}, {8, 84}, {4, 30}, {12, 26}, {40, 62}}, {4, -22}),
                            Vertical(0, Darker(pal::kRed, 0.15f), 86, Lighter(pal::kRed, 0.1f)));
        });
    }
    if (auto s = NewSprite(kRocketWindow, 44, 44)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintWindow(c, {22, 22}, 13); });
    }
    if (auto s = NewSprite(kRocketNozzle, 56, 30, {0.5f, 1.0f})) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintNozzle(c, {28, 0}, 18, 24, 26, 5); });
    }
    if (auto s = NewSprite(kRocketUpperStage, 100, 260, {0.5f, 0.0f})) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintUpperStage(c); });
    }
    // The pivot is at the top while the upper stage has its own at the bottom, so the two stages
    // meet when placed at the same point.
    if (auto s = NewSprite(kRocketLowerStage, 150, 180, {0.5f, 1.0f})) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintLowerStage(c); });
    }
    if (auto s = NewSprite(kFlame, 80, 160, {0.5f, 1.0f})) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintFlame(c); });
    }
    if (auto s = NewSprite(kSmokePuff, 64, 64)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintPuff(c); });
    }
    if (auto s = NewSprite(kSpark, 32, 32)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintSpark(c); });
    }
    if (auto s = NewSprite(kStreak, 16, 128)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintStreak(c); });
    }
    if (auto s = NewSprite(kLaunchPad, 300, 120, {0.5f, 0.0f})) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintLaunchPad(c); });
    }
    if (auto s = NewSprite(kGroundStrip, 512, 160, {0.5f, 1.0f})) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintGround(c); });
    }
    if (auto s = NewSprite(kParachute, 260, 200, {0.5f, 0.0f})) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintParachute(c); });
    }
    if (auto s = NewSprite(kCloud1, 256, 128)) {
        // Each blob is x, y and radius. The edge adds 5 to the radius and must still fit the
        // sprite: the lowest blob here, at y = 36 with radius 30, ends at y = 1.
        DeferCanvas(s, [=](PixelCanvas& c) {
            PaintCloud(c, {{60, 46, 34}, {110, 66, 46}, {160, 58, 40}, {200, 44, 30}, {130, 36, 30}});
        });
    }
    if (auto s = NewSprite(kCloud2, 320, 140)) {
        DeferCanvas(s, [=](PixelCanvas& c) {
            PaintCloud(
                c, {{52, 44, 30}, {96, 62, 42}, {150, 80, 52}, {206, 66, 44}, {258, 46, 32}, {150, 40, 32}});
        });
    }
    if (auto s = NewSprite(kCloud3, 200, 110)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintCloud(c, {{56, 42, 30}, {100, 56, 40}, {146, 42, 30}}); });
    }
    if (auto s = NewSprite(kStar, 50, 50)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintSkyStar(c); });
    }
    if (auto s = NewSprite(kCoin, 80, 80)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintCoinFace(c, {40, 40}, 34, 4.5f); });
    }
    if (auto s = NewSprite(kFuelCanister, 90, 110)) {
        DeferCanvas(s, [=](PixelCanvas& c) { PaintFuelCanister(c); });
    }
    // The order matters: entry i is used for both kPlanets[i] and kSkyPlanets[i]. If kPlanetCount
    // grew without a new entry, the extra looks would be value-initialised, which means kind 0 and
    // no ring.
    const PlanetLook looks[kPlanetCount] = {
        {Color::Hex(0x3A9BE8),
         Color::Hex(0x8FD3FF),
         Color::Hex(0x1F5FA8),
         Color::Hex(0x5FCB6A),
         0,
         false,
         {}},
        {Color::Hex(0xE8603A),
         Color::Hex(0xFFA77A),
         Color::Hex(0xA8361F),
         Color::Hex(0xC94A2C),
         1,
         false,
         {}},
        {Color::Hex(0x8FE3F0),
         Color::Hex(0xE6FBFF),
         Color::Hex(0x4FAFC8),
         Color::Hex(0xC8F4FA),
         3,
         false,
         {}},
        {Color::Hex(0xF2A541),
         Color::Hex(0xFFD9A0),
         Color::Hex(0xC0632A),
         Color::Hex(0xE07A2E),
         2,
         false,
         {}},
        {Color::Hex(0x9B5DE5), Color::Hex(0xD2B0FF), Color::Hex(0x5A2EA0), Color::Hex(0xB88AF0), 2, true,
         Color::Hex(0xFFD23F)},
        {Color::Hex(0x7ED957),
         Color::Hex(0xC8F7A8),
         Color::Hex(0x3C9440),
         Color::Hex(0x4FAE4A),
         1,
         false,
         {}},
        {Color::Hex(0xF4D35E),
         Color::Hex(0xFFF0B0),
         Color::Hex(0xC79A2A),
         Color::Hex(0xDDB640),
         1,
         false,
         {}},
        {Color::Hex(0x2E5EAA), Color::Hex(0x7FA8F0), Color::Hex(0x16306A), Color::Hex(0x4D7FD1), 2, true,
         Color::Hex(0x9FE8F5)},
    };
    // The look is copied into the lambda, since `looks` is a local array and the painter must not
    // depend on it after this function returns.
    for (int i = 0; i < kPlanetCount; ++i)
        if (auto s = NewSprite(kPlanets[i], 256, 256))
            Defer(s, [look = looks[i]](eng::Sprite& sp) { PaintPlanet(sp, look); });
    // The sky's copies: the disc on top of the margin, so that their bounds come into view well
    // before the disc does.
    constexpr int kSkyHeight = 256 + kSkyPlanetMargin;
    // The pivot is the disc's centre, 128 pixels below the top, and not the middle of the sprite.
    // For a margin of 256, as an example, the height is 512 and the pivot's y is 384 / 512 = 0.75.
    for (int i = 0; i < kPlanetCount; ++i)
        if (auto s = NewSprite(kSkyPlanets[i], 256, kSkyHeight, {0.5f, (kSkyHeight - 128.0f) / kSkyHeight}))
            Defer(s, [look = looks[i]](eng::Sprite& sp) {
                // PaintPlanet takes its size and centre from the sprite's width, so it can't paint
                // straight into this taller one. The disc is made on a square and copied up above
                // the margin.
                eng::Sprite disc("planet", 256, 256);
                PaintPlanet(disc, look);
                Blit(disc, sp, 0, kSkyPlanetMargin);
            });
}

}  // namespace art
