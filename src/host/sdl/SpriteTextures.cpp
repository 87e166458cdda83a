#include "host/sdl/SpriteTextures.h"

#include <cstring>

#include "engine/Log.h"
#include "host/sdl/GeometryBatch.h"

namespace {
// Textures not drawn for this many frames are dropped (a few seconds at 60 frames per second).
constexpr uint64_t kKeepFrames = 600;

// Fully transparent pixels take the colour of their opaque neighbours, so linear filtering at a
// shape's edge blends towards the shape's own colour instead of a dark fringe.
void BleedEdges(std::vector<uint8_t>& px, int w, int h) {
    std::vector<uint8_t> src = px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            if (p[3] != 0) continue;
            int r = 0, g = 0, b = 0, n = 0;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const uint8_t* q = &src[(static_cast<size_t>(ny) * w + nx) * 4];
                    if (q[3] == 0) continue;
                    r += q[0];
                    g += q[1];
                    b += q[2];
                    ++n;
                }
            if (n > 0) {
                p[0] = static_cast<uint8_t>(r / n);
                p[1] = static_cast<uint8_t>(g / n);
                p[2] = static_cast<uint8_t>(b / n);
            }
        }
}
}  // namespace

SpriteTextures::~SpriteTextures() {
    for (auto& [key, e] : m_entries)
        if (e.texture) {
            if (m_batch) m_batch->ForgetTexture(e.texture);
            SDL_DestroyTexture(e.texture);
        }
    if (m_white) SDL_DestroyTexture(m_white);
}

SDL_Texture* SpriteTextures::Upload(Entry& e) {
    const eng::Sprite& s = *e.sprite;
    if (!e.texture) {
        // ARGB8888 is what windows on the common desktops and the software renderer use, so
        // blits need no conversion (several times faster in software).
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      s.width(), s.height());
        if (!e.texture) {
            eng::Log::Error("Cannot make a texture for the sprite '" + s.name() + "': " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    if (e.revision != 0 && m_batch) m_batch->ForgetTexture(e.texture);
    m_scratch = s.pixels();
    BleedEdges(m_scratch, s.width(), s.height());
    m_converted.resize(m_scratch.size());
    SDL_ConvertPixels(s.width(), s.height(), SDL_PIXELFORMAT_RGBA32, m_scratch.data(), s.width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, m_converted.data(), s.width() * 4);
    SDL_UpdateTexture(e.texture, nullptr, m_converted.data(), s.width() * 4);
    if (m_batch && !m_converted.empty()) {
        // One opaque colour all over (the plain squares that dim and flash): the batch may fill it.
        uint32_t first;
        std::memcpy(&first, m_converted.data(), 4);
        bool solid = (first >> 24) == 0xff;
        for (size_t i = 4; solid && i < m_converted.size(); i += 4)
            solid = std::memcmp(&first, &m_converted[i], 4) == 0;
        if (solid)
            m_batch->SetSolidColor(e.texture,
                                   SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8),
                                             static_cast<Uint8>(first), 255});
    }
    e.revision = s.revision();
    return e.texture;
}

SDL_Texture* SpriteTextures::Get(const std::shared_ptr<eng::Sprite>& sprite) {
    if (!sprite) return nullptr;
    // Sprites painted on demand are painted when first needed; painting bumps their revision.
    eng::Sprites::PaintIfDue(*sprite);
    Entry& e = m_entries[sprite.get()];
    e.lastUsed = m_frame;
    if (!e.sprite) e.sprite = sprite;
    if (e.texture && e.revision == sprite->revision()) return e.texture;
    return Upload(e);
}

SDL_Texture* SpriteTextures::Get(std::string_view name, const eng::Sprite** out) {
    std::shared_ptr<eng::Sprite> sprite = eng::Sprites::Find(name);
    if (out) *out = sprite.get();
    return Get(sprite);
}

SDL_Texture* SpriteTextures::White() {
    if (!m_white) {
        m_white = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
        const uint8_t px[4] = {255, 255, 255, 255};
        if (m_white) {
            SDL_UpdateTexture(m_white, nullptr, px, 4);
            SDL_SetTextureBlendMode(m_white, SDL_BLENDMODE_BLEND);
        }
    }
    return m_white;
}

void SpriteTextures::EndFrame() {
    ++m_frame;
    if (m_frame % 120 != 0) return;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (m_frame - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) {
                if (m_batch) m_batch->ForgetTexture(it->second.texture);
                SDL_DestroyTexture(it->second.texture);
            }
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}
