#pragma once
// Our own rasterizer for the software renderer: it draws a frame's textured, coloured triangles
// straight into a 32-bit ARGB surface, so that SDL only presents. SDL's software path stretches a
// scaled, blended, tinted quad into a temporary surface before blitting it, several times the cost
// of a plain copy, and it works on one thread; here unrotated quads (nearly everything the game
// draws) run on a span path with bilinear filtering and the rest on a general triangle path, and
// the frame's list is drawn in horizontal bands side by side.
//
// Conventions, as SDL's: a pixel belongs to a shape when its centre lies inside (left and top
// edges in, right and bottom edges out), so quads sharing an edge neither overlap nor leave a seam.
// BLEND: dstRGB = srcRGB*srcA + dstRGB*(1-srcA), dstA = srcA + dstA*(1-srcA); ADD: dstRGB =
// srcRGB*srcA + dstRGB; NONE: dst = src. Texels are kept premultiplied by their alpha, so that
// filtering between a shape's edge and the clear texels beside it does not darken the edge.
#include <SDL.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// A texture's pixels as the raster reads them: premultiplied ARGB, one uint32_t a texel, rows
// packed. Immutable once made (a changed texture gets a new image), so a frame's list may keep
// one past the texture's own lifetime.
// Texels are written once, as they are converted: a new image's are not cleared first.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnclearedAllocator<U>;
    };
    UnclearedAllocator() = default;
    template <class U>
    UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};

struct RasterImage {
    int w = 0, h = 0;
    std::vector<uint32_t, UnclearedAllocator<uint32_t>> px;
    // Every texel the same (a plain square, the white texel): drawn as a fill.
    bool uniform = false;
    // Per texel row, the first texel that is not clear and one past the last (equal when none).
    std::vector<int> rowStart, rowEnd;
    // Texels x0..x1, y0..y1 (inclusive) all one value, which goes to `texel`.
    bool Uniform(int x0, int y0, int x1, int y1, uint32_t* texel) const;
    // Fills `uniform` and the row spans from the texels.
    void Describe();
    // Made from straight (not premultiplied) RGBA bytes, as sprites and surfaces hold them.
    static std::shared_ptr<const RasterImage> FromRgba(const uint8_t* rgba, int w, int h, int pitch);
    // Made from straight ARGB8888 pixels (an SDL surface's).
    static std::shared_ptr<const RasterImage> FromArgb(const uint32_t* argb, int w, int h, int pitchPixels);
    // The same as FromRgba in pieces, so one large image can be made on several threads: an image
    // whose texels are not written yet, its rows y0..y1-1 written from straight RGBA (any rows on
    // any thread, each row once), then Describe once all rows are.
    static std::shared_ptr<RasterImage> Unwritten(int w, int h);
    void WriteRowsFromRgba(const uint8_t* rgba, int pitch, int y0, int y1);
};

class SpanRaster {
public:
    SpanRaster() = default;
    ~SpanRaster();
    SpanRaster(const SpanRaster&) = delete;
    SpanRaster& operator=(const SpanRaster&) = delete;

    // Surfaces the raster can draw into (32-bit, blue in the lowest byte, alpha or padding on top).
    static bool CanDrawInto(const SDL_Surface* surface);

    // Adds a draw call to the frame's list: `indices` into `vertices` in threes. Positions are
    // target pixels; `clip` (target pixels, already cut to the viewport) bounds what it may touch.
    // A null image fills with the vertex colours. Nothing is drawn until Render.
    void Add(std::shared_ptr<const RasterImage> image, SDL_BlendMode blend, SDL_Rect clip,
             const SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount,
             SDL_FPoint offset);
    bool empty() const { return m_prims.empty(); }
    // Draws the list in order into `target` (which CanDrawInto) and empties it.
    void Render(SDL_Surface* target);
    // Bands the target is split into, one thread each (1: all on the caller's thread).
    void SetBands(int bands);
    int bands() const { return m_bands; }

private:
    // An unrotated quad with one colour (span path) or a triangle (general path).
    struct Prim {
        bool rect = false;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        int image = -1;  // index into m_images, -1 for a fill
        SDL_Rect clip{};
        // rect: x0 y0 x1 y1 edges and the texel coordinates u0 v0 (at x0, y0) u1 v1 (at x1, y1)
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0, u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        SDL_Color color{};
        uint32_t fill = 0;  // rect without an image: the premultiplied colour it fills with
        int vertex = 0;     // triangle: its first of three vertices in m_tri
    };
    struct TriVertex {
        float x, y, u, v, r, g, b, a;
    };
    void DrawBand(uint32_t* pixels, int pitchPixels, int y0, int y1) const;
    void DrawRect(const Prim& p, uint32_t* pixels, int pitchPixels, int y0, int y1) const;
    void DrawTriangle(const Prim& p, uint32_t* pixels, int pitchPixels, int y0, int y1) const;
    void Worker();
    // Draws strips of the Render numbered `generation` while any are left unclaimed.
    void DrawStrips(uint32_t generation);
    static constexpr int kStripRows = 32;

    std::vector<Prim> m_prims;
    std::vector<TriVertex> m_tri;
    std::vector<std::shared_ptr<const RasterImage>> m_images;

    int m_bands = 1;
    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    uint32_t m_generation = 0;  // one a Render; under m_mutex
    bool m_quit = false;
    // The job the workers share while a Render runs. Strips are claimed from `m_claim`: the
    // Render's generation in the high half, then its strip count and the next strip (16 bits
    // each), so a worker that wakes late (after its Render is over, or into the next) can never
    // claim a strip it was not handed. The Render waits for the strips drawn, not for every worker
    // to turn up: one the machine has not run yet costs the frame nothing.
    uint32_t* m_jobPixels = nullptr;
    int m_jobPitch = 0, m_jobHeight = 0;
    std::atomic<uint64_t> m_claim{0};
    std::atomic<int> m_stripsDone{0};
};
