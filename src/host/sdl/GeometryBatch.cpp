#include "host/sdl/GeometryBatch.h"

void GeometryBatch::Switch(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture == m_texture && blend == m_blend) return;
    Flush();
    m_texture = texture;
    m_blend = blend;
}

void GeometryBatch::Quad(SDL_Texture* texture, SDL_BlendMode blend, const SDL_FPoint p[4],
                         const SDL_FPoint uv[4], const SDL_Color c[4]) {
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
    Flush();
    m_clipped = clip != nullptr;
    if (clip) m_clip = *clip;
    SDL_RenderSetClipRect(m_renderer, clip);
}

void GeometryBatch::Flush() {
    if (m_indices.empty()) return;
    if (m_texture) {
        SDL_SetTextureBlendMode(m_texture, m_blend);
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, m_blend);
    }
    SDL_RenderGeometry(m_renderer, m_texture, m_vertices.data(), static_cast<int>(m_vertices.size()),
                       m_indices.data(), static_cast<int>(m_indices.size()));
    ++m_drawCalls;
    m_vertices.clear();
    m_indices.clear();
}
