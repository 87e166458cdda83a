/*
 * The fixture sets the engine's screen to 108 by 192 and puts a software renderer on a surface of
 * the same size, then builds a FrameRenderer on both. Draw advances the engine by one frame and
 * pushes the result through to the surface. At then reads single pixels back, and IsColor compares
 * them within a tolerance, so a test draws first and reads afterwards.
 */
#pragma once
// Drawing tests for the window host without a window: SDL's software renderer into a surface the
// size of the engine's screen, and pixel reads from it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineTestSupport.h"
#include "engine/Screen.h"
#include "host/sdl/FrameRenderer.h"

namespace sdl_test {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class OffscreenTest : public eng::test::EngineTest {
protected:
    static constexpr int kW = 108, kH = 192;

    void SetUp() override {
        EngineTest::SetUp();
        eng::Engine::SetScreenSize(kW, kH);
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
        m_frame = std::make_unique<FrameRenderer>(m_renderer, m_surface);
    }
    void TearDown() override {
        // The frame goes first because it was built on the renderer and surface, and the renderer
        // goes before the surface it draws into.
        m_frame.reset();
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
        EngineTest::TearDown();
    }
    // One engine frame, then drawn.
    void Draw() {
        Frames(1);
        m_frame->Draw();
        m_frame->batch().Flush();
        // SDL may queue render commands, so without this flush At could read pixels from before
        // the draw.
        SDL_RenderFlush(m_renderer);
        m_frame->EndFrame();
    }
    // x, y in pixels from the top left.
    Rgb At(int x, int y) const {
        // Rows are stepped in bytes by the pitch, which may be wider than kW * 4.
        const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
        const uint32_t p = reinterpret_cast<const uint32_t*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff),
                static_cast<int>(p & 0xff)};
    }
    static bool Near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    std::unique_ptr<FrameRenderer> m_frame;
};

// The tolerance is inclusive per channel: with 12, a red of 212 passes for 200 and 213 fails.
inline ::testing::AssertionResult IsColor(Rgb got, Rgb want, int tolerance = 12) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
        std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want ("
                                         << want.r << ", " << want.g << ", " << want.b << ")";
}

}  // namespace sdl_test
