#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>
#include <utility>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace eng {

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_sprite = std::move(sprite);
    m_hasCache = false;
    if (m_sprite && m_drawMode == SpriteDrawMode::Simple) m_size = m_sprite->size();
}

void SpriteRenderer::SetSprite(std::string_view name) {
    auto s = Sprites::Find(name);
    if (!s) Log::Error("Unknown sprite '" + std::string(name) + "'", this);
    SetSprite(std::move(s));
}

void SpriteRenderer::SetDrawMode(SpriteDrawMode mode) {
    if (mode == SpriteDrawMode::Sliced && m_drawMode != mode && m_size == Vec2{} && m_sprite)
        m_size = m_sprite->size();
    m_drawMode = mode;
    m_hasCache = false;
}

Rect SpriteRenderer::localRect() const {
    if (!m_sprite) return {};
    Rect r = m_sprite->localRect();
    if (m_drawMode == SpriteDrawMode::Sliced) {
        const Vec2 p = m_sprite->pivot();
        r = {-p.x * m_size.x, -p.y * m_size.y, m_size.x, m_size.y};
    }
    // Flipping mirrors about the pivot, as the quads do.
    if (m_flipX) r.x = -r.xMax();
    if (m_flipY) r.y = -r.yMax();
    return r;
}

Bounds SpriteRenderer::bounds() const {
    // Every setter of this renderer that reshapes it drops the kept bounds; the shared sprite can
    // only move its pivot (its size never changes). The pivot is compared bitwise, so the kept
    // bounds are exactly what working them out again would give.
    if (m_hasCache && m_sprite && gameObject()) {
        const Vec2 pivot = m_sprite->pivot();
        if (std::memcmp(&pivot, &m_cachedPivot, sizeof(Vec2)) == 0 && transform().UnchangedSince(m_cachedAt))
            return m_cachedBounds;
    }
    const Rect r = localRect();
    if (!gameObject()) return Bounds::FromMinMax({r.x, r.y, 0}, {r.xMax(), r.yMax(), 0});
    const Transform& t = transform();
    m_cachedAt = Transform::Now();
    const Mat4 m = t.LocalToWorld();
    Bounds b(m.MultiplyPoint({r.x, r.y, 0}), {});
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.y, 0}));
    b.Encapsulate(m.MultiplyPoint({r.x, r.yMax(), 0}));
    b.Encapsulate(m.MultiplyPoint({r.xMax(), r.yMax(), 0}));
    m_cachedBounds = b;
    m_cachedPivot = m_sprite ? m_sprite->pivot() : Vec2{};
    m_hasCache = m_sprite != nullptr;
    return b;
}

namespace {
// Splits one axis into up to three spans (position, uv), keeping the border sizes unless they do
// not fit, in which case both borders shrink by the same factor and the middle vanishes.
struct Span {
    float p0, p1, u0, u1;
};
int SplitAxis(float origin, float length, float texels, float ppu, float lo, float hi, Span out[3]) {
    float loW = lo / ppu, hiW = hi / ppu;
    const float sign = length < 0.0f ? -1.0f : 1.0f;
    const float len = std::fabs(length);
    if (loW + hiW > len && loW + hiW > 0.0f) {
        const float k = len / (loW + hiW);
        loW *= k;
        hiW *= k;
    }
    const float uLo = texels > 0.0f ? lo / texels : 0.0f;
    const float uHi = texels > 0.0f ? 1.0f - hi / texels : 1.0f;
    int n = 0;
    float at = origin;
    auto push = [&](float w, float u0, float u1) {
        if (w <= 0.0f) return;
        out[n++] = {at, at + sign * w, u0, u1};
        at += sign * w;
    };
    push(loW, 0.0f, uLo);
    push(len - loW - hiW, uLo, uHi);
    push(hiW, uHi, 1.0f);
    return n;
}
}  // namespace

void SpriteRenderer::BuildQuads(std::vector<SpriteQuad>& out) const {
    out.clear();
    if (!m_sprite) return;
    const Sprite& s = *m_sprite;
    Rect r = m_sprite->localRect();
    if (m_drawMode == SpriteDrawMode::Sliced) {
        const Vec2 p = s.pivot();
        r = {-p.x * m_size.x, -p.y * m_size.y, m_size.x, m_size.y};
    }
    const SpriteBorder& b = s.border();
    const bool sliced = m_drawMode == SpriteDrawMode::Sliced && !b.IsZero();
    Span xs[3], ys[3];
    int nx, ny;
    if (sliced) {
        nx = SplitAxis(r.x, r.width, float(s.width()), s.pixelsPerUnit(), b.left, b.right, xs);
        ny = SplitAxis(r.y, r.height, float(s.height()), s.pixelsPerUnit(), b.bottom, b.top, ys);
    } else {
        xs[0] = {r.x, r.xMax(), 0.0f, 1.0f};
        ys[0] = {r.y, r.yMax(), 0.0f, 1.0f};
        nx = ny = 1;
    }
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            float x0 = xs[i].p0, x1 = xs[i].p1, y0 = ys[j].p0, y1 = ys[j].p1;
            if (m_flipX) std::tie(x0, x1) = std::pair(-x1, -x0);
            if (m_flipY) std::tie(y0, y1) = std::pair(-y1, -y0);
            Rect uv{xs[i].u0, ys[j].u0, xs[i].u1 - xs[i].u0, ys[j].u1 - ys[j].u0};
            // A flipped quad shows its texels mirrored: the uv rectangle runs backwards.
            if (m_flipX) uv = {uv.xMax(), uv.y, -uv.width, uv.height};
            if (m_flipY) uv = {uv.x, uv.yMax(), uv.width, -uv.height};
            out.push_back({{x0, y0, x1 - x0, y1 - y0}, uv});
        }
}

}  // namespace eng
