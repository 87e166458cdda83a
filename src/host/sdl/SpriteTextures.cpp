#include "host/sdl/SpriteTextures.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/SideBySide.h"
#include "host/sdl/GeometryBatch.h"

namespace {
// Textures not drawn for this many frames are dropped (a few seconds at 60 frames per second).
constexpr uint64_t kKeepFrames = 600;
// New texels to make in one frame past which they are made on worker threads, and how many.
constexpr size_t kTexelsWorthThreads = 64 * 1024;
constexpr size_t kPrepareThreads = 4;
// Texels a thread makes at a time: large sprites are shared out in bands of about this many.
constexpr size_t kTexelsABand = 32 * 1024;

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

SDL_Texture* SpriteTextures::Upload(Entry& e, std::shared_ptr<const RasterImage> made) {
    const eng::Sprite& s = *e.sprite;
    // With our own raster the texels live in the batch only; SDL's texture is a 1x1 handle.
    const bool raster = m_batch && m_batch->rastering();
    if (!e.texture) {
        // ARGB8888 is what windows on the common desktops and the software renderer use, so
        // blits need no conversion (several times faster in software).
        e.texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                      raster ? 1 : s.width(), raster ? 1 : s.height());
        if (!e.texture) {
            eng::Log::Error("Cannot make a texture for the sprite '" + s.name() + "': " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
    }
    if (e.revision != 0 && m_batch) m_batch->ForgetTexture(e.texture);
    e.revision = s.revision();
    if (raster) {
        // Premultiplied texels filter without dark fringes: no bleeding of edges needed.
        if (!made) made = RasterImage::FromRgba(s.pixels().data(), s.width(), s.height(), s.width() * 4);
        m_batch->SetPixels(e.texture, std::move(made));
        return e.texture;
    }
    m_scratch = s.pixels();
    BleedEdges(m_scratch, s.width(), s.height());
    m_converted.resize(m_scratch.size());
    SDL_ConvertPixels(s.width(), s.height(), SDL_PIXELFORMAT_RGBA32, m_scratch.data(), s.width() * 4,
                      SDL_PIXELFORMAT_ARGB8888, m_converted.data(), s.width() * 4);
    SDL_UpdateTexture(e.texture, nullptr, m_converted.data(), s.width() * 4);
    if (m_batch) MarkSolid(e.texture, s);
    return e.texture;
}

void SpriteTextures::MarkSolid(SDL_Texture* texture, const eng::Sprite& s) {
    // The whole texture, or else a 9-slice sprite's middle: one opaque colour there lets the batch
    // fill what it would otherwise stretch (a plain square dimming the screen, a panel's body).
    const int w = s.width(), h = s.height();
    auto uniform = [&](SDL_Rect r, uint32_t* colour) {
        if (r.w <= 0 || r.h <= 0) return false;
        std::memcpy(colour, &m_converted[(static_cast<size_t>(r.y) * w + r.x) * 4], 4);
        if ((*colour >> 24) != 0xff) return false;
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (std::memcmp(colour, &m_converted[(static_cast<size_t>(y) * w + x) * 4], 4) != 0)
                    return false;
        return true;
    };
    SDL_Rect region{0, 0, w, h};
    uint32_t c = 0;
    bool solid = uniform(region, &c);
    const eng::SpriteBorder& b = s.border();
    if (!solid && !b.IsZero()) {
        const int x0 = static_cast<int>(std::ceil(b.left)), x1 = w - static_cast<int>(std::ceil(b.right));
        const int y0 = static_cast<int>(std::ceil(b.top)), y1 = h - static_cast<int>(std::ceil(b.bottom));
        region = {x0, y0, x1 - x0, y1 - y0};
        solid = x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h && uniform(region, &c);
        // The middle's own quad reads a texel or two around it when filtered: grow the region
        // over what is still the same colour, a side at a time.
        for (int step = 0; solid && step < 3; ++step) {
            for (int side = 0; side < 4; ++side) {
                // The row or column just outside this side of the region as it is now.
                const SDL_Rect r = side == 0   ? SDL_Rect{region.x - 1, region.y, 1, region.h}
                                   : side == 1 ? SDL_Rect{region.x + region.w, region.y, 1, region.h}
                                   : side == 2 ? SDL_Rect{region.x, region.y - 1, region.w, 1}
                                               : SDL_Rect{region.x, region.y + region.h, region.w, 1};
                uint32_t k = 0;
                if (r.x < 0 || r.y < 0 || r.x + r.w > w || r.y + r.h > h || !uniform(r, &k) || k != c)
                    continue;
                SDL_UnionRect(&region, &r, &region);
            }
        }
    }
    if (solid)
        m_batch->SetSolidRegion(
            texture, region,
            SDL_Color{static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c), 255});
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

void SpriteTextures::Prepare(const std::vector<std::shared_ptr<eng::Sprite>>& sprites) {
    if (!m_batch || !m_batch->rastering()) return;
    struct Job {
        std::shared_ptr<eng::Sprite> sprite;
        const uint8_t* pixels = nullptr;
        std::shared_ptr<RasterImage> image;
    };
    std::vector<Job> jobs;
    size_t texels = 0;
    for (const std::shared_ptr<eng::Sprite>& sprite : sprites) {
        if (!sprite) continue;
        auto it = m_entries.find(sprite.get());
        if (it != m_entries.end() && it->second.texture && it->second.revision == sprite->revision())
            continue;
        if (std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) { return j.sprite == sprite; })) continue;
        eng::Sprites::PaintIfDue(*sprite);
        // The pixels are read here, on the game's thread (a sprite makes its buffer on first read).
        jobs.push_back({sprite, sprite->pixels().data(), nullptr});
        texels += static_cast<size_t>(sprite->width()) * sprite->height();
    }
    // A sprite or two, or small ones, are made as they are drawn: threads would cost more.
    if (jobs.size() < 2 || texels < kTexelsWorthThreads) return;
    // Large sprites are cut into bands of rows, so one big one does not keep a thread busy while
    // the others wait; whichever thread writes an image's last band describes it.
    struct Band {
        size_t job;
        int y0, y1;
    };
    std::vector<Band> bands;
    std::vector<std::atomic<int>> bandsLeft(jobs.size());
    for (size_t j = 0; j < jobs.size(); ++j) {
        const eng::Sprite& s = *jobs[j].sprite;
        jobs[j].image = RasterImage::Unwritten(s.width(), s.height());
        const int rows =
            std::max(1, static_cast<int>(kTexelsABand / static_cast<size_t>(std::max(1, s.width()))));
        int count = 0;
        for (int y = 0; y < s.height() || count == 0; y += rows, ++count) bands.push_back({j, y, y + rows});
        bandsLeft[j].store(count, std::memory_order_relaxed);
    }
    eng::SideBySide(bands.size(), kPrepareThreads, [&](size_t i) {
        const Band& b = bands[i];
        Job& job = jobs[b.job];
        job.image->WriteRowsFromRgba(job.pixels, job.sprite->width() * 4, b.y0, b.y1);
        if (bandsLeft[b.job].fetch_sub(1, std::memory_order_acq_rel) == 1) job.image->Describe();
    });
    for (Job& job : jobs) {
        Entry& e = m_entries[job.sprite.get()];
        e.lastUsed = m_frame;
        if (!e.sprite) e.sprite = job.sprite;
        Upload(e, std::move(job.image));
    }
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
            if (m_batch && m_batch->rastering())
                m_batch->SetPixels(m_white, RasterImage::FromRgba(px, 1, 1, 4));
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
