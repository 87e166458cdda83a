#pragma once
// GPU (or software) textures of the engine's sprites, uploaded on first use and again whenever a
// sprite's pixels change. An entry keeps its sprite alive, so a sprite's address is never reused
// while its texture is cached; entries unused for a while are dropped.
#include <SDL.h>

#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.h"

class GeometryBatch;
struct RasterImage;

class SpriteTextures {
public:
    // `batch` (which outlives this) hears of textures that change or go.
    SpriteTextures(SDL_Renderer* renderer, GeometryBatch* batch) : m_renderer(renderer), m_batch(batch) {}
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of a sprite a renderer holds; nullptr when it cannot be made.
    SDL_Texture* Get(const std::shared_ptr<eng::Sprite>& sprite);
    // The texture of a registered sprite by name (UI images); nullptr for an unknown name.
    SDL_Texture* Get(std::string_view name, const eng::Sprite** sprite);
    // A 1x1 white texture for untextured shapes that still want the textured path.
    SDL_Texture* White();
    // The sprites a frame is about to draw: with our own raster, the texels of those drawn for the
    // first time (or painted anew) are made side by side on worker threads, so a screen that shows
    // many new sprites at once (a panel's first opening) waits for the slowest instead of the sum.
    void Prepare(const std::vector<std::shared_ptr<eng::Sprite>>& sprites);

    // Once a frame: forget what was not drawn for a few seconds.
    void EndFrame();
    size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        std::shared_ptr<const eng::Sprite> sprite;
        SDL_Texture* texture = nullptr;
        uint64_t revision = 0;
        uint64_t lastUsed = 0;
    };
    // `made`: the texels for our raster when they are made already.
    SDL_Texture* Upload(Entry& e, std::shared_ptr<const RasterImage> made = nullptr);
    // Tells the batch where the texture is one opaque colour (from the pixels just converted).
    void MarkSolid(SDL_Texture* texture, const eng::Sprite& s);

    SDL_Renderer* m_renderer;
    GeometryBatch* m_batch;
    std::unordered_map<const eng::Sprite*, Entry> m_entries;
    SDL_Texture* m_white = nullptr;
    uint64_t m_frame = 0;
    std::vector<uint8_t> m_scratch, m_converted;
};
