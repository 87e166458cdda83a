// Our rasterizer for the software renderer: which pixels a shape covers, how it filters, tints and
// blends, and that drawing in bands on several threads gives the same pixels as one.
#include "host/sdl/SpanRaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct Px {
    int r, g, b, a;
};

class SpanRasterTest : public ::testing::Test {
protected:
    static constexpr int kW = 48, kH = 48;
    void SetUp() override {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(m_surface, nullptr);
        Clear(0xff000000u);
    }
    void TearDown() override { SDL_FreeSurface(m_surface); }

    void Clear(uint32_t argb) { SDL_FillRect(m_surface, nullptr, argb); }
    Px At(int x, int y) const {
        const uint32_t p = static_cast<const uint32_t*>(m_surface->pixels)[y * (m_surface->pitch / 4) + x];
        return {int(p >> 16 & 0xff), int(p >> 8 & 0xff), int(p & 0xff), int(p >> 24)};
    }
    // A quad p0 p1 p2 p3 (around), drawn as the batch sends it: triangles 0 1 2 and 0 2 3.
    void Quad(std::shared_ptr<const RasterImage> image, SDL_BlendMode blend, const SDL_FPoint p[4],
              const SDL_FPoint uv[4], const SDL_Color c[4], SDL_Rect clip = {0, 0, kW, kH}) {
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) v[i] = {p[i], c[i], uv[i]};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        m_raster.Add(std::move(image), blend, clip, v, 4, idx, 6, {0, 0});
    }
    void Rect(std::shared_ptr<const RasterImage> image, SDL_BlendMode blend, SDL_FRect r, SDL_Color c,
              SDL_FRect uvr = {0, 0, 1, 1}, SDL_Rect clip = {0, 0, kW, kH}) {
        const SDL_FPoint p[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
        const SDL_FPoint uv[4] = {
            {uvr.x, uvr.y}, {uvr.x + uvr.w, uvr.y}, {uvr.x + uvr.w, uvr.y + uvr.h}, {uvr.x, uvr.y + uvr.h}};
        const SDL_Color cs[4] = {c, c, c, c};
        Quad(std::move(image), blend, p, uv, cs, clip);
    }
    void Render() { m_raster.Render(m_surface); }
    static std::shared_ptr<const RasterImage> Image(int w, int h, std::vector<uint32_t> rgba) {
        std::vector<uint8_t> bytes;
        for (uint32_t v : rgba)
            for (int s : {24, 16, 8, 0}) bytes.push_back(static_cast<uint8_t>(v >> s));
        return RasterImage::FromRgba(bytes.data(), w, h, w * 4);
    }

    SDL_Surface* m_surface = nullptr;
    SpanRaster m_raster;
};

::testing::AssertionResult Near(Px got, Px want, int tolerance = 3) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

TEST_F(SpanRasterTest, ARectCoversThePixelsWhoseCentresLieInsideLeftAndTopEdgesIn) {
    // Edges on pixel centres and between them, on the span path (a plain fill, a stretched
    // texture) and the triangle path (the same rect with a colour per corner).
    struct Case {
        const char* what;
        SDL_FRect r;
        int x0, x1, y0, y1;  // covered pixels, inclusive
    };
    const Case cases[] = {
        {"whole pixels", {4, 6, 10, 5}, 4, 13, 6, 10},
        {"edges through centres", {2.5f, 3.5f, 5, 6}, 2, 6, 3, 8},
        {"edges short of centres", {2.6f, 3.4f, 4.8f, 6.2f}, 3, 6, 3, 9},
        {"thinner than a pixel, no centre", {20.1f, 20.1f, 0.3f, 0.3f}, 0, -1, 0, -1},
        {"partly off the target", {-3.2f, 40.0f, 6, 20}, 0, 2, 40, 47},
    };
    const auto white = Image(2, 2, {0xffffffffu, 0xffffffffu, 0xffffffffu, 0xfffffffeu});
    for (const Case& c : cases) {
        for (int path = 0; path < 3; ++path) {
            Clear(0xff000000u);
            const SDL_Color red{255, 0, 0, 255};
            if (path == 0) Rect(nullptr, SDL_BLENDMODE_BLEND, c.r, red);
            if (path == 1) Rect(white, SDL_BLENDMODE_BLEND, c.r, red);
            if (path == 2) {
                const SDL_FPoint p[4] = {{c.r.x, c.r.y},
                                         {c.r.x + c.r.w, c.r.y},
                                         {c.r.x + c.r.w, c.r.y + c.r.h},
                                         {c.r.x, c.r.y + c.r.h}};
                const SDL_FPoint uv[4] = {};
                const SDL_Color cs[4] = {red, red, red, {255, 0, 0, 254}};
                Quad(nullptr, SDL_BLENDMODE_BLEND, p, uv, cs);
            }
            Render();
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const bool in = x >= c.x0 && x <= c.x1 && y >= c.y0 && y <= c.y1;
                    ASSERT_EQ(At(x, y).r > 128, in)
                        << c.what << ", path " << path << ", pixel " << x << "," << y;
                }
        }
    }
}

TEST_F(SpanRasterTest, QuadsSharingAnEdgeBlendEachPixelOnceAndClipsHoldTheirEdges) {
    // Tiles side by side and the two triangles of a rotated quad: a pixel drawn twice would show
    // darker, one skipped would show the background.
    const SDL_Color half{255, 255, 255, 128};
    Clear(0xff000000u);
    Rect(nullptr, SDL_BLENDMODE_BLEND, {3, 3, 10.3f, 20}, half);
    Rect(nullptr, SDL_BLENDMODE_BLEND, {13.3f, 3, 9.7f, 20}, half);
    Render();
    for (int x = 3; x < 23; ++x) EXPECT_TRUE(Near(At(x, 10), {128, 128, 128, 255})) << "x " << x;

    Clear(0xff000000u);
    const SDL_FPoint p[4] = {{24, 4}, {44, 24}, {24, 44}, {4, 24}};
    const SDL_FPoint uv[4] = {};
    const SDL_Color cs[4] = {half, half, half, half};
    Quad(nullptr, SDL_BLENDMODE_BLEND, p, uv, cs);
    Render();
    for (int y = 8; y < 40; ++y) EXPECT_TRUE(Near(At(24, y), {128, 128, 128, 255})) << "y " << y;
    EXPECT_EQ(At(6, 6).r, 0);
    EXPECT_EQ(At(41, 41).r, 0);

    Clear(0xff000000u);
    Rect(nullptr, SDL_BLENDMODE_BLEND, {0, 0, kW, kH}, {255, 255, 255, 255}, {0, 0, 1, 1}, {10, 12, 5, 7});
    Quad(nullptr, SDL_BLENDMODE_BLEND, p, uv, cs, {30, 30, 4, 4});
    Render();
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool inFirst = x >= 10 && x < 15 && y >= 12 && y < 19;
            const bool inSecond = x >= 30 && x < 34 && y >= 30 && y < 34;
            ASSERT_EQ(At(x, y).r > 0, inFirst || inSecond) << x << "," << y;
        }

    // A clip larger than the target (a viewport past its edge) still keeps every write inside it.
    Clear(0xff000000u);
    Rect(nullptr, SDL_BLENDMODE_BLEND, {-6, -6, kW + 12, kH + 12}, {255, 255, 255, 255}, {0, 0, 1, 1},
         {-8, -8, kW + 16, kH + 16});
    Quad(nullptr, SDL_BLENDMODE_ADD, p, uv, cs, {-8, -8, kW + 16, kH + 16});
    Render();
    EXPECT_TRUE(Near(At(0, 0), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(kW - 1, kH - 1), {255, 255, 255, 255}));
}

TEST_F(SpanRasterTest, AStretchedTextureIsFilteredBetweenItsTexelsAndKeepsToItsOwnPart) {
    // 2x2 texels stretched over 40x40: the corners are the texels, the centre their mean.
    const auto four = Image(4, 2,
                            {0xff0000ffu, 0x00ff00ffu, 0x0000ffffu, 0x0000ffffu,  //
                             0x0000ffffu, 0xffffffffu, 0x0000ffffu, 0x0000ffffu});
    Rect(four, SDL_BLENDMODE_BLEND, {4, 4, 40, 40}, {255, 255, 255, 255}, {0, 0, 0.5f, 1});
    Render();
    EXPECT_TRUE(Near(At(4, 4), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(43, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(4, 43), {0, 0, 255, 255}));
    // The right edge reads only its own part: the blue texels beside it never bleed in.
    EXPECT_TRUE(Near(At(43, 43), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(At(24, 24), {128, 128, 128, 255}, 8));

    // Mirrored: the texture's right texel comes first.
    Clear(0xff000000u);
    Rect(four, SDL_BLENDMODE_BLEND, {4, 4, 40, 40}, {255, 255, 255, 255}, {0.5f, 0, -0.5f, 1});
    Render();
    EXPECT_TRUE(Near(At(4, 4), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(At(43, 43), {0, 0, 255, 255}));

    // An opaque red texel beside a clear one, stretched over white: the edge fades to white,
    // never through a darker red (texels filter premultiplied).
    Clear(0xffffffffu);
    const auto edge = Image(2, 1, {0xff0000ffu, 0x00000000u});
    Rect(edge, SDL_BLENDMODE_BLEND, {0, 0, 40, 4}, {255, 255, 255, 255});
    Render();
    for (int x = 0; x < 40; ++x) {
        EXPECT_GE(At(x, 1).r, 253) << "x " << x;
        if (x > 0) {
            EXPECT_GE(At(x, 1).g, At(x - 1, 1).g) << "x " << x;
        }
    }
    EXPECT_LT(At(0, 1).g, 10);
    EXPECT_GT(At(39, 1).g, 245);
}

TEST_F(SpanRasterTest, BlendModesTintsAndVertexColoursFollowTheirFormulas) {
    struct Case {
        const char* what;
        uint32_t dst;  // ARGB
        SDL_BlendMode blend;
        bool textured;
        SDL_Color color;
        Px want;
    };
    const Case cases[] = {
        // dstRGB = srcRGB * srcA + dstRGB * (1 - srcA)
        {"blend", 0xff204060u, SDL_BLENDMODE_BLEND, false, {200, 100, 0, 64}, {74, 73, 72, 255}},
        {"blend, textured and tinted",
         0xff204060u,
         SDL_BLENDMODE_BLEND,
         true,
         {200, 100, 0, 64},
         {74, 73, 72, 255}},
        // dstRGB = srcRGB * srcA + dstRGB, capped
        {"add", 0xff204060u, SDL_BLENDMODE_ADD, false, {200, 100, 255, 128}, {132, 114, 224, 255}},
        {"add, textured and tinted",
         0xff204060u,
         SDL_BLENDMODE_ADD,
         true,
         {200, 100, 255, 128},
         {132, 114, 224, 255}},
        {"none", 0xff204060u, SDL_BLENDMODE_NONE, false, {200, 100, 0, 255}, {200, 100, 0, 255}},
        {"clear does nothing", 0xff204060u, SDL_BLENDMODE_BLEND, true, {200, 100, 0, 0}, {32, 64, 96, 255}},
    };
    // Texels that are not all one value, so that the textured cases take the filtering path.
    const auto white = Image(2, 1, {0xffffffffu, 0xfffffffeu});
    for (const Case& c : cases) {
        Clear(c.dst);
        Rect(c.textured ? white : nullptr, c.blend, {0, 0, 20, 20}, c.color);
        Render();
        EXPECT_TRUE(Near(At(10, 10), c.want)) << c.what;
    }
    // dstA = srcA + dstA * (1 - srcA)
    Clear(0x40000000u);
    Rect(nullptr, SDL_BLENDMODE_BLEND, {0, 0, 20, 20}, {0, 0, 0, 128});
    Render();
    EXPECT_NEAR(At(5, 5).a, 128 + 64 / 2, 2);

    // A colour per vertex: each corner of a triangle takes its own.
    Clear(0xff000000u);
    SDL_Vertex v[3] = {{{2, 2}, {255, 0, 0, 255}, {0, 0}},
                       {{46, 2}, {0, 255, 0, 255}, {0, 0}},
                       {{2, 46}, {0, 0, 255, 255}, {0, 0}}};
    const int idx[3] = {0, 1, 2};
    m_raster.Add(nullptr, SDL_BLENDMODE_BLEND, {0, 0, kW, kH}, v, 3, idx, 3, {0, 0});
    Render();
    EXPECT_TRUE(Near(At(2, 2), {255, 0, 0, 255}, 12));
    EXPECT_TRUE(Near(At(44, 2), {0, 255, 0, 255}, 12));
    EXPECT_TRUE(Near(At(2, 44), {0, 0, 255, 255}, 12));
    EXPECT_TRUE(Near(At(16, 16), {85, 85, 85, 255}, 12));
    EXPECT_EQ(At(40, 40).r + At(40, 40).g + At(40, 40).b, 0);
}

TEST_F(SpanRasterTest, AFanFillsItsPolygonAndATexturedFanSamplesItsTexels) {
    // A hexagon around (24, 24) of radius 16, the left half of its texture red, the right blue.
    const auto halves = Image(2, 1, {0xff0000ffu, 0x0000ffffu});
    std::vector<SDL_Vertex> v;
    v.push_back({{24, 24}, {255, 255, 255, 255}, {0.5f, 0.5f}});
    for (int i = 0; i <= 6; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 3.0f;
        const float x = std::cos(a), y = std::sin(a);
        v.push_back({{24 + 16 * x, 24 + 16 * y}, {255, 255, 255, 255}, {0.5f + 0.5f * x, 0.5f + 0.5f * y}});
    }
    std::vector<int> idx;
    for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
    m_raster.Add(halves, SDL_BLENDMODE_BLEND, {0, 0, kW, kH}, v.data(), static_cast<int>(v.size()),
                 idx.data(), static_cast<int>(idx.size()), {0, 0});
    Render();
    EXPECT_TRUE(Near(At(12, 24), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(At(36, 24), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(At(20, 12), {255, 0, 0, 255}));
    EXPECT_EQ(At(10, 10).r + At(10, 10).b, 0);  // outside, beyond the flat top's corner
    EXPECT_EQ(At(44, 24).b, 0);
}

TEST_F(SpanRasterTest, BandsOnSeveralThreadsGiveTheSamePixelsAsOne) {
    // A busy frame: overlapping stretched, tinted, rotated and plain shapes in every blend mode.
    std::mt19937 random(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); };
    std::vector<uint32_t> texels(16 * 16);
    for (uint32_t& t : texels) t = random();
    const auto image = Image(16, 16, texels);
    auto frame = [&](int bands, std::vector<uint32_t>* out) {
        m_raster.SetBands(bands);
        SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, 200, 300, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(big, nullptr, 0xff102030u);
        std::mt19937 shapes(11);
        random = shapes;
        for (int i = 0; i < 120; ++i) {
            const SDL_BlendMode blend = i % 3 == 0   ? SDL_BLENDMODE_ADD
                                        : i % 7 == 0 ? SDL_BLENDMODE_NONE
                                                     : SDL_BLENDMODE_BLEND;
            const SDL_Color c{static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                              static_cast<Uint8>(random()), static_cast<Uint8>(random())};
            const float x = uniform(-40, 200), y = uniform(-40, 300), w = uniform(1, 120),
                        h = uniform(1, 160);
            SDL_FPoint p[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
            if (i % 5 == 0) p[1].y += uniform(5, 30), p[3].x -= uniform(5, 30);
            const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            const SDL_Color cs[4] = {c, c, c, c};
            SDL_Vertex v[4];
            for (int k = 0; k < 4; ++k) v[k] = {p[k], cs[k], uv[k]};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            m_raster.Add(i % 4 == 0 ? nullptr : image, blend, {0, 0, 200, 300}, v, 4, idx, 6, {0, 0});
        }
        m_raster.Render(big);
        out->assign(static_cast<uint32_t*>(big->pixels), static_cast<uint32_t*>(big->pixels) + 200 * 300);
        SDL_FreeSurface(big);
    };
    std::vector<uint32_t> one, several;
    frame(1, &one);
    for (int bands : {2, 4}) {
        frame(bands, &several);
        EXPECT_TRUE(one == several) << bands << " bands";
    }
    // Frames back to back: a worker that wakes late, into the next frame, draws no strip twice
    // and none of the frame before.
    for (int repeat = 0; repeat < 40; ++repeat) {
        frame(4, &several);
        ASSERT_TRUE(one == several) << "frame " << repeat;
    }
}

}  // namespace

TEST(RasterImageTest, TexelsArePremultipliedWithRoundingForEveryColourAndAlpha) {
    // Every channel value under every alpha, in rows of 255 texels (not a multiple of four, so the
    // last texels of each row take the one-at-a-time path), from both byte orders; a pitch wider
    // than the row is skipped. Wanted: round(c * a / 255), the alpha kept, ARGB out.
    const int w = 255, h = 256, pitch = (w + 3) * 4;
    std::vector<uint8_t> rgba(static_cast<size_t>(pitch) * h, 0xee), bgra(rgba.size(), 0xee);
    auto want = [](int c, int a) { return static_cast<uint32_t>((c * a + 127) / 255); };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = y, r = x, g = 255 - x, b = (x * 7) & 255;
            uint8_t* p = &rgba[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4];
            p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b), p[3] = uint8_t(a);
            uint8_t* q = &bgra[static_cast<size_t>(y) * pitch + static_cast<size_t>(x) * 4];
            q[0] = uint8_t(b), q[1] = uint8_t(g), q[2] = uint8_t(r), q[3] = uint8_t(a);
        }
    const auto fromRgba = RasterImage::FromRgba(rgba.data(), w, h, pitch);
    const auto fromArgb =
        RasterImage::FromArgb(reinterpret_cast<const uint32_t*>(bgra.data()), w, h, pitch / 4);
    int wrong = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int a = y, r = x, g = 255 - x, b = (x * 7) & 255;
            const uint32_t expected = uint32_t(a) << 24 | want(r, a) << 16 | want(g, a) << 8 | want(b, a);
            const size_t i = static_cast<size_t>(y) * w + x;
            if (fromRgba->px[i] != expected || fromArgb->px[i] != expected) {
                if (++wrong <= 5)
                    ADD_FAILURE() << "texel (" << x << ", " << y << "): " << std::hex << fromRgba->px[i]
                                  << " / " << fromArgb->px[i] << ", want " << expected;
            }
        }
    EXPECT_EQ(wrong, 0);
    // The spare clear texel past the last is there, and the clear rows are seen as clear.
    ASSERT_EQ(fromRgba->px.size(), static_cast<size_t>(w) * h + 1);
    EXPECT_EQ(fromRgba->px.back(), 0u);
    EXPECT_EQ(fromRgba->rowStart[0], fromRgba->rowEnd[0]);
    EXPECT_EQ(fromRgba->rowStart[1], 0);
    EXPECT_EQ(fromRgba->rowEnd[1], w);
}
