#pragma once
// Collects textured, coloured triangles and hands them to SDL in as few SDL_RenderGeometry calls
// as the draw order allows: a new call only when the texture, the blend mode or the clip changes.
// Positions are render-target pixels with the origin at the top left (SDL's convention).
#include <SDL.h>

#include <vector>

class GeometryBatch {
public:
    explicit GeometryBatch(SDL_Renderer* renderer) : m_renderer(renderer) {
        m_vertices.reserve(4096);
        m_indices.reserve(6144);
    }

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
    // Clip rectangle for what follows (nullptr: none).
    void SetClip(const SDL_Rect* clip);
    // Sends what is collected.
    void Flush();
    int drawCalls() const { return m_drawCalls; }
    void ResetStats() { m_drawCalls = 0; }

private:
    void Switch(SDL_Texture* texture, SDL_BlendMode blend);

    SDL_Renderer* m_renderer;
    SDL_Texture* m_texture = nullptr;
    SDL_BlendMode m_blend = SDL_BLENDMODE_BLEND;
    bool m_clipped = false;
    SDL_Rect m_clip{};
    std::vector<SDL_Vertex> m_vertices;
    std::vector<int> m_indices;
    int m_drawCalls = 0;
};
