#pragma once
// Collects textured, coloured triangles and hands them on in as few calls as the draw order
// allows: a new call only when the texture, the blend mode or the clip changes. Positions are
// pixels of the viewport with the origin at its top left (SDL's convention). With the raster on
// (the software renderer), the calls are drawn by our own SpanRaster straight into the target
// surface, from pixels the batch is given per texture; otherwise they go to SDL_RenderGeometry.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "host/sdl/SpanRaster.h"

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : m_renderer(renderer) {
        m_vertices.reserve(4096);
        m_indices.reserve(6144);
    }
    ~GeometryBatch();
    GeometryBatch(const GeometryBatch&) = delete;
    GeometryBatch& operator=(const GeometryBatch&) = delete;

    // One quad, corners in order around it (p0 p1 p2 p3), each with its texture coordinate and colour.
    void Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint p[4], const SDL_FPoint uv[4],
              const SDL_Color c[4]);
    void Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint p[4], const SDL_FPoint uv[4],
              SDL_Color c) {
        const SDL_Color cs[4] = {c, c, c, c};
        Quad(texture, blend, p, uv, cs);
    }
    // A fan of triangles around p[0] (convex polygons).
    void Fan(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint* p, const SDL_FPoint* uv, int count,
             SDL_Color c);
    // The render target's size: quads wholly outside it are dropped before they cost anything.
    void SetTargetSize(int w, int h) {
        m_targetW = static_cast<float>(w);
        m_targetH = static_cast<float>(h);
    }
    // Clip rectangle for what follows (nullptr: none).
    void SetClip(const SDL_Rect* clip);
    // Sends what is collected: its pixels are on the render target afterwards.
    void Flush();

    // Draws with our own raster into the window's surface (`window`, looked up at each flush since
    // it changes with the window's size) or into `surface`. For the software renderer only: SDL
    // must draw into the same pixels.
    void UseRaster(SDL_Window* window, SDL_Surface* surface);
    bool rastering() const { return m_raster != nullptr; }
    // The pixels the raster draws a texture with (until the texture is forgotten or given others).
    void SetPixels(SDL_Texture* texture, std::shared_ptr<const RasterImage> image);
    // Bands the raster splits the target into, one thread each.
    void SetBands(int bands) {
        if (m_raster) m_raster->SetBands(bands);
    }
    int drawCalls() const { return m_drawCalls; }
    void ResetStats() { m_drawCalls = 0; }

    // The software renderer copies a texture 1:1 several times faster than it scales one while
    // blending. With prescaling on, an unrotated quad that would scale its texture, asked for at
    // the same size and tint before (in this frame or the last), draws a copy scaled once to the quad's size
    // instead (kept while it is in use).
    void SetPrescale(bool on) { m_prescale = on; }
    // The texture's pixels changed or it is about to be destroyed: its scaled copies go.
    void ForgetTexture(SDL_Texture* texture);
    // Texels `region` of the texture are all one opaque colour (a plain square, the body of a
    // panel): a quad that would be drawn scaled from texels wholly inside it is filled instead,
    // which gives the same pixels several times faster. Until the texture is forgotten.
    void SetSolidRegion(SDL_Texture* texture, SDL_Rect region, SDL_Color color) {
        m_solid[texture] = {region, color};
    }
    // Once a frame: drops scaled copies not drawn for a while.
    void EndFrame();
    size_t scaledCopies() const;

    // For the benchmarks' floor: each draw call sent while a capture is set is also kept here, so
    // the very same triangles can be drawn again without the work that produced them.
    struct SentCall {
        SDL_Texture* texture = nullptr;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        bool clipped = false;
        SDL_Rect clip{};
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };
    void SetCapture(std::vector<SentCall>* out) { m_capture = out; }
    // Draws captured calls again, as they were sent, and flushes.
    void Replay(const std::vector<SentCall>& calls);

private:
    // Hands what is collected on (to SDL, or to the raster's list for the next flush).
    void Submit();
    void Send(SDL_Texture* texture, SDL_BlendMode blend, bool clipped, const SDL_Rect& clip,
              const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
    SDL_Surface* RasterTarget() const;
    void Switch(SDL_Texture* texture, SDL_BlendMode blend);
    // The scaled copy for an unrotated quad, or nullptr when the quad draws its texture as it is.
    // `color` is baked into the copy too (in 32 steps a channel) and comes back white.
    // `*waiting` says the quad qualifies but has not been asked for often enough for a copy yet;
    // `*source` is then the texels it draws from.
    SDL_Texture* Prescaled(SDL_Texture* texture, const SDL_FPoint p[4], const SDL_FPoint uv[4],
                           SDL_FRect* dst, SDL_Color* color, bool* waiting, SDL_Rect* source);
    // Fills the quad when `source` lies in the texture's solid region; false when it does not.
    bool FillSolid(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint p[4], SDL_Color c,
                   SDL_Rect source);
    struct ScaledKey {
        SDL_Texture* source;
        int16_t sx, sy, sw, sh;  // source texels
        int16_t w, h;            // destination pixels
        uint8_t flip;
        uint32_t color;  // the baked tint, RGBA
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        size_t operator()(const ScaledKey& k) const {
            size_t h = std::hash<const void*>()(k.source);
            for (int v :
                 {int(k.sx), int(k.sy), int(k.sw), int(k.sh), int(k.w), int(k.h), int(k.flip), int(k.color)})
                h = h * 1000003u ^ static_cast<size_t>(v);
            return h;
        }
    };
    struct Scaled {
        SDL_Texture* texture = nullptr;  // none until the quad is asked for again
        int asks = 0;                    // times asked for, with no frame between them left out
        size_t bytes = 0;                // of the copy
        uint64_t lastUsed = 0;
    };
    using ScaledMap = std::unordered_map<ScaledKey, Scaled, ScaledKeyHash>;
    // Drops an entry (and its copy), keeping the count per source.
    ScaledMap::iterator EraseScaled(ScaledMap::iterator it);

    bool m_prescale = false;
    float m_targetW = 0.0f, m_targetH = 0.0f;
    ScaledMap m_scaled;
    size_t m_copyBytes = 0;
    // Entries per source texture, so that forgetting a texture without any costs nothing.
    std::unordered_map<SDL_Texture*, int> m_scaledOf;
    struct Solid {
        SDL_Rect region;
        SDL_Color color;
    };
    std::unordered_map<SDL_Texture*, Solid> m_solid;
    uint64_t m_frame = 0;

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
    bool m_clipped = false;
    SDL_Rect m_clip{};
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
    std::vector<SentCall>* m_capture = nullptr;

    std::unique_ptr<SpanRaster> m_raster;
    SDL_Window* m_rasterWindow = nullptr;
    SDL_Surface* m_rasterSurface = nullptr;
    std::unordered_map<SDL_Texture*, std::shared_ptr<const RasterImage>> m_pixels;
};
