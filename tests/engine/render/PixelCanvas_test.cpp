/*
 * Checks drawing shapes into a sprite's pixels: coverage at edges, paints, blending, and the
 * limits a sprite puts on its own size and borders. A PixelCanvas draws straight into the sprite
 * it was made with, so the tests draw through the canvas and read back through the sprite.
 * Coordinates run upwards from the lower left, and pixel (x, y) has its centre at (x + 0.5, y +
 * 0.5), which is what most expected values rest on.
 */
#include "engine/render/PixelCanvas.h"

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"

namespace eng {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};

TEST(PixelCanvasTest, FlatShapesCoverWhatTheySayWithSoftEdges) {
    Sprite s("t", 32, 32, 100.0f);
    PixelCanvas c(s);
    // The rectangle runs from x 4 to 12 and y 4 to 10, so the last pixels inside are 11 and 9.
    c.FillRect({4, 4, 8, 6}, kRed);
    EXPECT_EQ(s.GetPixel(4, 4), (Color32{255, 0, 0, 255})) << "lower left pixel of the rectangle";
    EXPECT_EQ(s.GetPixel(11, 9), (Color32{255, 0, 0, 255})) << "upper right pixel";
    EXPECT_EQ(s.GetPixel(12, 9).a, 0) << "just right of it";
    EXPECT_EQ(s.GetPixel(11, 10).a, 0) << "just above it";
    // y runs up: the rectangle sits in the lower rows of the top-first buffer.
    EXPECT_EQ(s.pixels()[s.ByteOffset(4, 4) + 3], 255);
    EXPECT_EQ(s.ByteOffset(0, 31), 0u);

    // A half-pixel edge gives a half-covered pixel.
    c.FillRect({20, 0, 2.5f, 2}, kBlue);
    EXPECT_EQ(s.GetPixel(21, 0).a, 255);
    // The rectangle ends at x 22.5, half way through pixel 22: 0.5 * 255 = 127.5, hence the
    // tolerance of 1.
    EXPECT_NEAR(s.GetPixel(22, 0).a, 128, 1);

    c.Clear();
    c.FillCircle({16.5f, 16.5f}, 6, kBlue);  // centred on pixel (16, 16)
    EXPECT_EQ(s.GetPixel(16, 16), (Color32{0, 0, 255, 255}));
    // This pixel's centre is 5 from the circle's centre, one pixel inside the rim at 6; the next
    // one checked is 7 away.
    EXPECT_EQ(s.GetPixel(16, 21).a, 255) << "inside near the top";
    EXPECT_EQ(s.GetPixel(16, 23).a, 0) << "outside";
    // 5 across and 5 up is about 7.07 from the centre, outside the radius of 6.
    EXPECT_EQ(s.GetPixel(21, 21).a, 0) << "the square's corner is outside the circle";
    EXPECT_NEAR(s.GetPixel(22, 16).a, 128, 1) << "a centre on the rim is half covered";

    c.SetAntiAlias(false);
    c.Clear();
    c.FillCircle({16.5f, 16.5f}, 6, kBlue);
    EXPECT_EQ(s.GetPixel(22, 16).a, 255) << "hard edges: a centre on the rim counts as in";
    EXPECT_EQ(s.GetPixel(23, 16).a, 0);
}

TEST(PixelCanvasTest, PolygonsOutlinesAndGradients) {
    Sprite s("t", 20, 20, 100.0f);
    PixelCanvas c(s);
    c.FillPolygon({{0, 0}, {20, 0}, {0, 20}}, kRed);  // lower left half
    EXPECT_EQ(s.GetPixel(2, 2).a, 255);
    EXPECT_EQ(s.GetPixel(17, 17).a, 0);
    EXPECT_EQ(s.GetPixel(12, 12).a, 0);
    // The centre (9.5, 10.5) lies on the line x + y = 20, so about half is covered; the range
    // leaves room for how a slanted edge is measured.
    const uint8_t diagonal = s.GetPixel(9, 10).a;  // its centre lies on the edge
    EXPECT_GT(diagonal, 100);
    EXPECT_LT(diagonal, 160);

    c.Clear();
    c.StrokeRect({2, 2, 16, 16}, 2, kBlue);
    EXPECT_EQ(s.GetPixel(1, 10).a, 255) << "the line straddles the edge";
    EXPECT_EQ(s.GetPixel(2, 10).a, 255);
    EXPECT_EQ(s.GetPixel(10, 10).a, 0) << "the inside stays empty";
    EXPECT_EQ(s.GetPixel(10, 17).a, 255);

    c.Clear();
    c.Fill(Paint::Linear({0, 0}, {0, 20}, Gradient::TwoColors(kRed, kBlue)));
    // The row's centre is at y 0.5, so t is 0.5 / 20 = 0.025 and red is 0.975 * 255, about 249.
    EXPECT_NEAR(s.GetPixel(5, 0).r, 249, 1) << "bottom row is nearly red";
    EXPECT_NEAR(s.GetPixel(5, 19).b, 249, 1) << "top row is nearly blue";
    EXPECT_EQ(s.GetPixel(0, 10), s.GetPixel(19, 10)) << "a vertical gradient is flat across";

    // Blending over what is there.
    c.Clear(Color::White());
    c.FillRect({0, 0, 20, 20}, kBlue.WithAlpha(0.5f));
    EXPECT_EQ(s.GetPixel(3, 3), (Color32{128, 128, 255, 255}));
    c.Clear();
    c.FillRect({0, 0, 20, 20}, kBlue.WithAlpha(0.5f));
    EXPECT_EQ(s.GetPixel(3, 3), (Color32{0, 0, 255, 128})) << "over transparency the colour stays pure";
}

TEST(PixelCanvasTest, BadSizesAreClampedAndRevisionsGrow) {
    Sprite s("big", 0, 99999, -1.0f);
    EXPECT_EQ(s.width(), 1);
    EXPECT_EQ(s.height(), Sprite::kMaxSide);
    EXPECT_FLOAT_EQ(s.pixelsPerUnit(), 100.0f);
    Sprite t("t", 4, 4, 100.0f);
    const uint64_t before = t.revision();
    PixelCanvas(t).FillCircle({2, 2}, 1, kRed);
    EXPECT_GT(t.revision(), before);
    t.SetPixel(-1, 0, {1, 2, 3, 4});  // outside: ignored
    EXPECT_EQ(t.GetPixel(-1, 0), Color32{});
    t.SetBorder({3, 0, 3, 9});
    // The sprite is 4 wide and 4 high. A left border of 3 leaves 1 for the right, and a bottom of
    // 0 lets the top have 4 of the 9 asked for.
    EXPECT_EQ(t.border(), (SpriteBorder{3, 0, 1, 4})) << "opposite borders never overlap";
}

}  // namespace
}  // namespace eng
