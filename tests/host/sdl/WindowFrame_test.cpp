#include "host/sdl/WindowFrame.h"

#include <gtest/gtest.h>

namespace {

struct FrameCase {
    int w, h;
    SDL_Rect frame;
};

// Portrait windows down to the narrowest keep filling; anything wider than 3:4 gets a centred frame
// of the full height.
TEST(WindowFrame, FillsPortraitWindowsAndCentresAThreeByFourFrameInWiderOnes) {
    const FrameCase cases[] = {
        {540, 960, {0, 0, 540, 960}},      {720, 1280, {0, 0, 720, 1280}}, {480, 1040, {0, 0, 480, 1040}},
        {300, 1200, {0, 0, 300, 1200}},    {750, 1000, {0, 0, 750, 1000}},  // exactly 3:4
        {751, 1000, {0, 0, 750, 1000}},    {960, 540, {277, 0, 405, 540}}, {1920, 1080, {555, 0, 810, 1080}},
        {1000, 1000, {125, 0, 750, 1000}}, {961, 541, {278, 0, 405, 541}}, {0, 0, {0, 0, 0, 0}},
        {-5, 10, {0, 0, 0, 10}},
    };
    for (const FrameCase& c : cases) {
        WindowFrame f;
        f.Resize(c.w, c.h);
        const SDL_Rect& r = f.rect();
        const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
        EXPECT_EQ(r.x, c.frame.x) << what;
        EXPECT_EQ(r.y, c.frame.y) << what;
        EXPECT_EQ(r.w, c.frame.w) << what;
        EXPECT_EQ(r.h, c.frame.h) << what;
        EXPECT_EQ(f.hasBars(), c.frame.w < std::max(0, c.w)) << what;
        // Centred: the two bars differ by a pixel at most.
        const int right = f.windowWidth() - r.x - r.w;
        EXPECT_LE(right - r.x, 1) << what;
        EXPECT_GE(right - r.x, 0) << what;
    }
}

TEST(WindowFrame, PointsInTheBarsAreOutsideAndHeldPressesClampToTheEdge) {
    WindowFrame f;
    f.Resize(960, 540);
    EXPECT_FALSE(f.Contains({10.0f, 270.0f}));
    EXPECT_FALSE(f.Contains({276.9f, 270.0f}));
    EXPECT_TRUE(f.Contains({277.0f, 270.0f}));
    EXPECT_TRUE(f.Contains({681.9f, 0.0f}));
    EXPECT_FALSE(f.Contains({682.0f, 270.0f}));
    EXPECT_FALSE(f.Contains({500.0f, 540.0f}));

    const SDL_FPoint inside = f.ToFrameClamped({300.0f, 100.0f});
    EXPECT_FLOAT_EQ(inside.x, 23.0f);
    EXPECT_FLOAT_EQ(inside.y, 100.0f);
    const SDL_FPoint left = f.ToFrameClamped({5.0f, 600.0f}), right = f.ToFrameClamped({950.0f, -3.0f});
    EXPECT_FLOAT_EQ(left.x, 0.0f);
    EXPECT_FLOAT_EQ(left.y, 539.0f);
    EXPECT_FLOAT_EQ(right.x, 404.0f);
    EXPECT_FLOAT_EQ(right.y, 0.0f);

    // Back to the window: the round trip of a frame point is exact.
    const SDL_FPoint back = f.ToWindow(inside);
    EXPECT_FLOAT_EQ(back.x, 300.0f);
    EXPECT_FLOAT_EQ(back.y, 100.0f);
}

// The bars are filled over whatever the game left beside its frame (a clear covers the whole
// window), and the renderer is left drawing into the frame.
TEST(WindowFrame, DrawsPlainBarsAndLeavesTheViewportAsItWas) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 36, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr) << SDL_GetError();
    WindowFrame f;
    f.Resize(64, 36);
    ASSERT_TRUE(f.hasBars());
    SDL_RenderSetViewport(renderer, &f.rect());
    SDL_SetRenderDrawColor(renderer, 200, 220, 240, 255);
    SDL_RenderClear(renderer);
    f.DrawBars(renderer);
    SDL_Rect viewport;
    SDL_RenderGetViewport(renderer, &viewport);
    EXPECT_EQ(viewport.x, f.rect().x);
    EXPECT_EQ(viewport.w, f.rect().w);
    SDL_RenderFlush(renderer);
    const SDL_Color bar = WindowFrame::kBarColour;
    const uint32_t barPixel = (0xffu << 24) | (uint32_t(bar.r) << 16) | (uint32_t(bar.g) << 8) | bar.b;
    int wrong = 0;
    for (int y = 0; y < 36; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint32_t p = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch)[x];
            const bool inFrame = x >= f.rect().x && x < f.rect().x + f.rect().w;
            wrong += inFrame ? p != 0xffc8dcf0u : p != barPixel;
        }
    EXPECT_EQ(wrong, 0);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
