#include "host/sdl/GeometryBatch.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace {
// Scaled copies not drawn for this many frames are dropped.
constexpr uint64_t kKeepScaledFrames = 45;
// Asks for the same size and tint, in this frame and the one before, that make a scaled copy.
constexpr int kAsksForACopy = 2;
// The most memory that scaled copies may hold at once.
constexpr size_t kCopyBudgetBytes = 16u << 20;
// Bands (threads) the raster splits a frame into.
constexpr unsigned kRasterBands = 4;

bool Near(float a, float b) {
    return std::fabs(a - b) < 0.01f;
}
bool SameColor(const SDL_Color* c) {
    for (int i = 1; i < 4; ++i)
        if (c[i].r != c[0].r || c[i].g != c[0].g || c[i].b != c[0].b || c[i].a != c[0].a) return false;
    return true;
}
}  // namespace

SDL_Texture* GeometryBatch::Prescaled(SDL_Texture* texture, const SDL_FPoint p[4], const SDL_FPoint uv[4],
                                      SDL_FRect* dst, SDL_Color* color, bool* waiting, SDL_Rect* source) {
    // Only rectangles drawn corner to corner (p0 p1 p2 p3 around), with their uv rectangle the same way.
    if (!(Near(p[0].y, p[1].y) && Near(p[2].y, p[3].y) && Near(p[0].x, p[3].x) && Near(p[1].x, p[2].x)))
        return nullptr;
    if (!(Near(uv[0].y, uv[1].y) && Near(uv[2].y, uv[3].y) && Near(uv[0].x, uv[3].x) &&
          Near(uv[1].x, uv[2].x)))
        return nullptr;
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return nullptr;
    const int x0 = static_cast<int>(std::lround(std::min(p[0].x, p[1].x)));
    const int x1 = static_cast<int>(std::lround(std::max(p[0].x, p[1].x)));
    const int y0 = static_cast<int>(std::lround(std::min(p[0].y, p[3].y)));
    const int y1 = static_cast<int>(std::lround(std::max(p[0].y, p[3].y)));
    const int w = x1 - x0, h = y1 - y0;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return nullptr;
    uint8_t flip = 0;
    if ((p[1].x < p[0].x) != (uv[1].x < uv[0].x)) flip |= SDL_FLIP_HORIZONTAL;
    if ((p[3].y < p[0].y) != (uv[3].y < uv[0].y)) flip |= SDL_FLIP_VERTICAL;
    const float u0 = std::min(uv[0].x, uv[1].x) * tw, u1 = std::max(uv[0].x, uv[1].x) * tw;
    const float v0 = std::min(uv[0].y, uv[3].y) * th, v1 = std::max(uv[0].y, uv[3].y) * th;
    ScaledKey key{texture,
                  static_cast<int16_t>(std::lround(u0)),
                  static_cast<int16_t>(std::lround(v0)),
                  static_cast<int16_t>(std::lround(u1 - u0)),
                  static_cast<int16_t>(std::lround(v1 - v0)),
                  static_cast<int16_t>(w),
                  static_cast<int16_t>(h),
                  flip,
                  0};
    // The tint in 32 steps a channel: a fading or tinted quad then shares a handful of copies, and
    // the copy draws untinted, which the software renderer does on its fast path.
    auto step = [](Uint8 v) {
        return static_cast<Uint8>(std::lround(std::lround(v * 31.0 / 255.0) * 255.0 / 31.0));
    };
    const SDL_Color tint{step(color->r), step(color->g), step(color->b), step(color->a)};
    key.color = (uint32_t(tint.r) << 24) | (uint32_t(tint.g) << 16) | (uint32_t(tint.b) << 8) | tint.a;
    if (key.sw <= 0 || key.sh <= 0) return nullptr;
    if (key.sw == w && key.sh == h && flip == 0) return nullptr;  // already 1:1
    if (tint.a == 0) return nullptr;
    auto [found, added] = m_scaled.try_emplace(key);
    Scaled& s = found->second;
    if (added) ++m_scaledOf[texture];
    // Asks count while they come in this frame or the one before; a gap starts the count again.
    s.asks = added || s.lastUsed + 1 < m_frame ? 1 : s.asks + 1;
    s.lastUsed = m_frame;
    // A quad whose size or tint changes every frame (a window popping in, a fade) is drawn scaled
    // as it is: a copy for it would be made, drawn once and thrown away. A copy is made only once
    // the same size and tint is asked for again: a sprite that holds still, or puffs of smoke
    // that share a size.
    // Past the budget for copies a quad is drawn scaled as it is until older copies go.
    const size_t bytes = static_cast<size_t>(w) * h * 4;
    if (!s.texture && (s.asks < kAsksForACopy || m_copyBytes + bytes > kCopyBudgetBytes)) {
        *waiting = true;
        *source = {key.sx, key.sy, key.sw, key.sh};
        return nullptr;
    }
    *dst = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(w), static_cast<float>(h)};
    *color = SDL_Color{255, 255, 255, 255};
    if (s.texture) return s.texture;
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    s.texture = SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!s.texture) {
        EraseScaled(found);
        return nullptr;
    }
    s.bytes = bytes;
    m_copyBytes += bytes;
    Flush();
    SDL_Texture* previous = SDL_GetRenderTarget(m_renderer);
    SDL_BlendMode sourceBlend;
    SDL_GetTextureBlendMode(texture, &sourceBlend);
    Uint8 mr, mg, mb, ma;
    SDL_GetTextureColorMod(texture, &mr, &mg, &mb);
    SDL_GetTextureAlphaMod(texture, &ma);
    SDL_SetRenderTarget(m_renderer, s.texture);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 0);
    SDL_RenderClear(m_renderer);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(texture, tint.a);
    const SDL_Rect src{key.sx, key.sy, key.sw, key.sh};
    SDL_RenderCopyEx(m_renderer, texture, &src, nullptr, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetRenderTarget(m_renderer, previous);
    SDL_SetTextureBlendMode(texture, sourceBlend);
    SDL_SetTextureColorMod(texture, mr, mg, mb);
    SDL_SetTextureAlphaMod(texture, ma);
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    // A new target resets the clip; put ours back.
    SDL_RenderSetClipRect(m_renderer, m_clipped ? &m_clip : nullptr);
    return s.texture;
}

GeometryBatch::ScaledMap::iterator GeometryBatch::EraseScaled(ScaledMap::iterator it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    m_copyBytes -= it->second.bytes;
    auto of = m_scaledOf.find(it->first.source);
    if (of != m_scaledOf.end() && --of->second <= 0) m_scaledOf.erase(of);
    return m_scaled.erase(it);
}

void GeometryBatch::ForgetTexture(SDL_Texture* texture) {
    // What is collected for it is drawn with the pixels it had.
    if (m_raster && texture == m_texture) Submit();
    m_solid.erase(texture);
    // A list waiting to be drawn keeps its own hold on the pixels.
    m_pixels.erase(texture);
    // Labels change their textures every frame or so; most have no scaled copies to look for.
    if (m_scaledOf.find(texture) == m_scaledOf.end()) return;
    Flush();
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (it->first.source == texture) {
            it = EraseScaled(it);
        } else {
            ++it;
        }
    }
}

void GeometryBatch::EndFrame() {
    ++m_frame;
    if (m_frame % 15 != 0) return;
    for (auto it = m_scaled.begin(); it != m_scaled.end();) {
        if (m_frame - it->second.lastUsed > kKeepScaledFrames) {
            it = EraseScaled(it);
        } else {
            ++it;
        }
    }
}

size_t GeometryBatch::scaledCopies() const {
    return static_cast<size_t>(std::count_if(m_scaled.begin(), m_scaled.end(),
                                             [](const auto& kv) { return kv.second.texture != nullptr; }));
}

GeometryBatch::~GeometryBatch() {
    for (auto& [key, s] : m_scaled)
        if (s.texture) SDL_DestroyTexture(s.texture);
}

bool GeometryBatch::FillSolid(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint p[4], SDL_Color c,
                              SDL_Rect source) {
    auto it = m_solid.find(texture);
    if (it == m_solid.end()) return false;
    // Linear filtering reads a texel around the source, which SDL may place a texel off ours (never
    // past the texture's edge): all of that must be the one colour for a fill to give the same pixels.
    int tw = 0, th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    const int x0 = std::max(0, source.x - 2), y0 = std::max(0, source.y - 2);
    const int x1 = std::min(tw, source.x + source.w + 2), y1 = std::min(th, source.y + source.h + 2);
    const SDL_Rect& r = it->second.region;
    if (x0 < r.x || y0 < r.y || x1 > r.x + r.w || y1 > r.y + r.h) return false;
    // SDL draws a stretched quad under a pixel wide or tall as nothing, but fills it a pixel wide.
    if (std::fabs(p[1].x - p[0].x) < 1.0f || std::fabs(p[3].y - p[0].y) < 1.0f) return false;
    const SDL_Color k = it->second.color;
    auto mod = [](Uint8 a, Uint8 b) { return static_cast<Uint8>(a * b / 255); };
    const SDL_Color fill{mod(c.r, k.r), mod(c.g, k.g), mod(c.b, k.b), c.a};
    Switch(nullptr, blend);
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) m_vertices.push_back({p[i], fill, {0, 0}});
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
    return true;
}

void GeometryBatch::Switch(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture == m_texture && blend == m_blend) return;
    Submit();
    m_texture = texture;
    m_blend = blend;
}

void GeometryBatch::Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint p[4],
                         const SDL_FPoint uv[4], const SDL_Color c[4]) {
    if (m_targetW > 0.0f) {
        float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (int i = 1; i < 4; ++i) {
            x0 = std::min(x0, p[i].x);
            x1 = std::max(x1, p[i].x);
            y0 = std::min(y0, p[i].y);
            y1 = std::max(y1, p[i].y);
        }
        if (x1 < 0.0f || y1 < 0.0f || x0 > m_targetW || y0 > m_targetH || x1 <= x0 || y1 <= y0) return;
    }
    if (m_prescale && texture && SameColor(c)) {
        SDL_FRect d;
        SDL_Color tint = c[0];
        bool waiting = false;
        SDL_Rect source{};
        SDL_Texture* scaled = Prescaled(texture, p, uv, &d, &tint, &waiting, &source);
        // A plain square fading or growing (a dimmer coming up), a panel's body as it pops in.
        if (waiting && FillSolid(texture, blend, p, c[0], source)) return;
        if (scaled) {
            const SDL_FPoint q[4] = {{d.x, d.y}, {d.x + d.w, d.y}, {d.x + d.w, d.y + d.h}, {d.x, d.y + d.h}};
            const SDL_FPoint quv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            Switch(scaled, blend);
            const int base = static_cast<int>(m_vertices.size());
            for (int i = 0; i < 4; ++i) m_vertices.push_back({q[i], tint, quv[i]});
            for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
            return;
        }
    }
    Switch(texture, blend);
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < 4; ++i) m_vertices.push_back({p[i], c[i], uv[i]});
    for (int i : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + i);
}

void GeometryBatch::Fan(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint* p, const SDL_FPoint* uv,
                        int count, SDL_Color c) {
    if (count < 3) return;
    Switch(texture, blend);
    const int base = static_cast<int>(m_vertices.size());
    for (int i = 0; i < count; ++i) m_vertices.push_back({p[i], c, uv[i]});
    for (int i = 1; i + 1 < count; ++i) {
        m_indices.push_back(base);
        m_indices.push_back(base + i);
        m_indices.push_back(base + i + 1);
    }
}

void GeometryBatch::SetClip(const SDL_Rect* clip) {
    const bool same = clip ? (m_clipped && clip->x == m_clip.x && clip->y == m_clip.y &&
                              clip->w == m_clip.w && clip->h == m_clip.h)
                           : !m_clipped;
    if (same) return;
    Submit();
    m_clipped = clip != nullptr;
    if (clip) m_clip = *clip;
    SDL_RenderSetClipRect(m_renderer, clip);
}

void GeometryBatch::UseRaster(SDL_Window* window, SDL_Surface* surface) {
    m_raster = std::make_unique<SpanRaster>();
    // Bands of rows side by side on a few threads (the machine may be busy with other work: a
    // few threads take most of the gain).
    m_raster->SetBands(static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kRasterBands)));
    m_rasterWindow = window;
    m_rasterSurface = surface;
    // Every texture's pixels come with SetPixels from here on: no scaled copies.
    m_prescale = false;
}

void GeometryBatch::SetPixels(SDL_Texture* texture, std::shared_ptr<const RasterImage> image) {
    if (texture == m_texture) Submit();
    if (image) {
        m_pixels[texture] = std::move(image);
    } else {
        m_pixels.erase(texture);
    }
}

SDL_Surface* GeometryBatch::RasterTarget() const {
    return m_rasterWindow ? SDL_GetWindowSurface(m_rasterWindow) : m_rasterSurface;
}

void GeometryBatch::Send(SDL_Texture* texture, SDL_BlendMode blend, bool clipped, const SDL_Rect& clip,
                         const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
    ++m_drawCalls;
    if (!m_raster) {
        if (texture) {
            SDL_SetTextureBlendMode(texture, blend);
        } else {
            SDL_SetRenderDrawBlendMode(m_renderer, blend);
        }
        SDL_RenderGeometry(m_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        return;
    }
    // As SDL: positions and the clip are the viewport's, and nothing is drawn outside it.
    SDL_Rect viewport{};
    SDL_RenderGetViewport(m_renderer, &viewport);
    SDL_Rect area = viewport;
    if (clipped) {
        const SDL_Rect c{clip.x + viewport.x, clip.y + viewport.y, clip.w, clip.h};
        if (!SDL_IntersectRect(&c, &viewport, &area)) return;
    }
    std::shared_ptr<const RasterImage> image;
    if (texture) {
        auto it = m_pixels.find(texture);
        // A texture without pixels of ours draws nothing rather than a plain fill.
        if (it == m_pixels.end()) return;
        image = it->second;
    }
    m_raster->Add(std::move(image), blend, area, vertices.data(), static_cast<int>(vertices.size()),
                  indices.data(), static_cast<int>(indices.size()),
                  {static_cast<float>(viewport.x), static_cast<float>(viewport.y)});
}

void GeometryBatch::Submit() {
    if (m_indices.empty()) return;
    Send(m_texture, m_blend, m_clipped, m_clip, m_vertices, m_indices);
    if (m_capture) m_capture->push_back({m_texture, m_blend, m_clipped, m_clip, m_vertices, m_indices});
    m_vertices.clear();
    m_indices.clear();
}

void GeometryBatch::Flush() {
    Submit();
    if (!m_raster || m_raster->empty()) return;
    // What SDL was asked to draw before (a clear, the sky's bands) lands first.
    SDL_RenderFlush(m_renderer);
    m_raster->Render(RasterTarget());
}

void GeometryBatch::Replay(const std::vector<SentCall>& calls) {
    Submit();
    for (const SentCall& c : calls) {
        if (!m_raster) SDL_RenderSetClipRect(m_renderer, c.clipped ? &c.clip : nullptr);
        Send(c.texture, c.blend, c.clipped, c.clip, c.vertices, c.indices);
    }
    if (!m_raster) SDL_RenderSetClipRect(m_renderer, m_clipped ? &m_clip : nullptr);
    Flush();
}
