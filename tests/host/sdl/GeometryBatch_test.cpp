// Scaled copies in the software renderer: a quad whose size changes every frame is drawn scaled as
// it is, and a copy is made only for a size that is asked for again (it holds still, or several
// quads share it).
#include "host/sdl/GeometryBatch.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GeometryBatchTest : public ::testing::Test {
protected:
    static constexpr int kW = 64, kH = 64;
    void SetUp() override {
        m_surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        m_renderer = SDL_CreateSoftwareRenderer(m_surface);
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 8, 8);
        const std::vector<uint32_t> red(64, 0xffff0000u);
        SDL_UpdateTexture(m_texture, nullptr, red.data(), 8 * 4);
        SDL_SetTextureBlendMode(m_texture, SDL_BLENDMODE_BLEND);
        m_batch = std::make_unique<GeometryBatch>(m_renderer);
        m_batch->SetPrescale(true);
        m_batch->SetTargetSize(kW, kH);
    }
    void TearDown() override {
        m_batch.reset();
        SDL_DestroyTexture(m_texture);
        SDL_DestroyRenderer(m_renderer);
        SDL_FreeSurface(m_surface);
    }
    // One frame: a clear and the texture stretched over a square of `size` pixels at the top left
    // (`quads` times).
    void Frame(int size, SDL_Color tint = {255, 255, 255, 255}, int quads = 1) {
        SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
        SDL_RenderClear(m_renderer);
        const float s = static_cast<float>(size);
        const SDL_FPoint p[4] = {{0, 0}, {s, 0}, {s, s}, {0, s}};
        const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int i = 0; i < quads; ++i) m_batch->Quad(m_texture, SDL_BLENDMODE_BLEND, p, uv, tint);
        m_batch->Flush();
        SDL_RenderFlush(m_renderer);
        m_batch->EndFrame();
    }
    uint32_t At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(m_surface->pixels) + y * m_surface->pitch;
        return reinterpret_cast<const uint32_t*>(row)[x] & 0xffffffu;
    }

    SDL_Surface* m_surface = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::unique_ptr<GeometryBatch> m_batch;
};

TEST_F(GeometryBatchTest, ASizeThatChangesEveryFrameIsDrawnScaledAndOneThatHoldsStillGetsACopy) {
    // A window popping in: a new size each frame, never a copy, and every frame still drawn.
    for (int size = 20; size <= 40; size += 4) {
        Frame(size);
        EXPECT_EQ(m_batch->scaledCopies(), 0u) << "size " << size;
        EXPECT_EQ(At(size / 2, size / 2), 0xff0000u) << "size " << size;
        EXPECT_EQ(At(size + 2, size / 2), 0u) << "size " << size;
    }
    // The last size again in the next frame: now it holds still, and one copy serves it.
    Frame(40);
    EXPECT_EQ(m_batch->scaledCopies(), 1u);
    EXPECT_EQ(At(20, 20), 0xff0000u);
    EXPECT_EQ(At(42, 20), 0u);
    Frame(40);
    EXPECT_EQ(m_batch->scaledCopies(), 1u);
    // A size that comes back now and then, never two frames running, gets no copy either.
    for (int i = 0; i < 6; ++i) Frame(i % 2 ? 24 : 28);
    EXPECT_EQ(m_batch->scaledCopies(), 1u);
    // A fade changes the tint every frame: drawn tinted as it is, no copy per step.
    for (int a = 250; a >= 130; a -= 40) Frame(40, {255, 255, 255, static_cast<Uint8>(a)});
    EXPECT_EQ(m_batch->scaledCopies(), 1u);
    EXPECT_GT(At(20, 20) >> 16, 100u);
    EXPECT_LT(At(20, 20) >> 16, 200u);
    // Puffs of smoke sharing a new size in one frame share one copy at once.
    Frame(52, {255, 255, 255, 255}, 3);
    EXPECT_EQ(m_batch->scaledCopies(), 2u);
    // A copy past the memory copies may hold is not made: the quad is drawn scaled all the same.
    Frame(2100);
    Frame(2100);
    EXPECT_EQ(m_batch->scaledCopies(), 2u);
    EXPECT_EQ(At(20, 20), 0xff0000u);
}

TEST_F(GeometryBatchTest, APlainSquareOrAPanelsPlainMiddleFadingInIsFilledWithTheSamePixels) {
    // A texture with a one-colour middle in a ring of another colour, its middle (or all of it,
    // when it is one colour) fading and growing, at fractional places and sizes down to under a
    // pixel: once as a texture, once with the plain part marked. The pictures must be the same.
    struct Case {
        const char* what;
        uint32_t ring;
        SDL_Rect region;
        float u0, u1;
    };
    const std::vector<Case> cases = {{"a plain square", 0xffc08040u, {0, 0, 8, 8}, 0.0f, 1.0f},
                                     {"a panel's middle", 0xff202040u, {1, 1, 6, 6}, 0.375f, 0.625f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> texels(64, c.ring);
        for (int y = 1; y < 7; ++y)
            for (int x = 1; x < 7; ++x) texels[y * 8 + x] = 0xffc08040u;
        SDL_UpdateTexture(m_texture, nullptr, texels.data(), 8 * 4);
        std::vector<std::vector<uint32_t>> pictures;
        for (bool solid : {false, true}) {
            m_batch = std::make_unique<GeometryBatch>(m_renderer);
            m_batch->SetPrescale(true);
            m_batch->SetTargetSize(kW, kH);
            if (solid) m_batch->SetSolidRegion(m_texture, c.region, {0xc0, 0x80, 0x40, 255});
            std::vector<uint32_t> picture;
            for (int i = 0; i < 8; ++i) {
                // A backdrop with every shade in it, then the quad over it.
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) {
                        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(m_surface->pixels) +
                                                                y * m_surface->pitch);
                        row[x] = 0xff000000u | ((x * 4) << 16) | ((y * 4) << 8) | ((x + y) * 2);
                    }
                const float x0 = 1.5f + 0.3f * i, y0 = 2.25f + 0.7f * i, s = 0.6f + 7.3f * i;
                const SDL_FPoint p[4] = {
                    {x0, y0}, {x0 + s, y0}, {x0 + s, y0 + s * 0.8f}, {x0, y0 + s * 0.8f}};
                const SDL_FPoint uv[4] = {{c.u0, c.u0}, {c.u1, c.u0}, {c.u1, c.u1}, {c.u0, c.u1}};
                m_batch->Quad(m_texture, SDL_BLENDMODE_BLEND, p, uv,
                              SDL_Color{200, 220, 255, static_cast<Uint8>(30 + 30 * i)});
                m_batch->Flush();
                SDL_RenderFlush(m_renderer);
                m_batch->EndFrame();
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x) picture.push_back(At(x, y));
            }
            EXPECT_EQ(m_batch->scaledCopies(), 0u);
            pictures.push_back(picture);
        }
        EXPECT_EQ(pictures[0], pictures[1]);
    }
}

}  // namespace
