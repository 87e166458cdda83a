/*
 * Remembers where objects have been and forgets the old places, which gives a ribbon its points.
 * One updater, hooked into the render modules by the first trail constructed, walks a static list
 * of trails that have been through Awake and advances the active, enabled ones. Advancing moves
 * the trail's own clock, drops expired points from the front and, while emitting, may add one at
 * the back, so the list stays in order of age.
 */
#include "engine/effects/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/render/RenderModules.h"

namespace eng {

namespace {
std::vector<TrailRenderer*>& Trails() {
    static std::vector<TrailRenderer*> list;
    return list;
}
}  // namespace

struct TrailRendererAccess {
    static void AdvanceAll(float scaledDelta) {
        for (TrailRenderer* t : Trails())
            if (t->isActiveAndEnabled()) t->Advance(scaledDelta);
    }
};

TrailRenderer::TrailRenderer() {
    // The static initialiser runs once per program, so later trails share this hook instead of
    // being advanced several times a frame.
    static const bool hooked = [] {
        RenderModules::AddUpdater("TrailRenderers", -10,
                                  [](float scaled, float) { TrailRendererAccess::AdvanceAll(scaled); });
        return true;
    }();
    (void)hooked;
}

TrailRenderer::~TrailRenderer() {
    if (!m_registered) return;
    auto& list = Trails();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TrailRenderer::Awake() {
    Renderer::Awake();
    if (m_registered) return;
    m_registered = true;
    Trails().push_back(this);
}

void TrailRenderer::OnDisable() {
    Clear();
    Renderer::OnDisable();
}

void TrailRenderer::SetTime(float seconds) {
    m_time = seconds > 0.0f ? seconds : 0.0f;
}

void TrailRenderer::SetWidths(float start, float end) {
    m_startWidth = start > 0.0f ? start : 0.0f;
    m_endWidth = end > 0.0f ? end : 0.0f;
}

Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return m_points[static_cast<size_t>(index)].position;
}

Bounds TrailRenderer::bounds() const {
    if (m_points.empty()) return Bounds(transform().position(), Vec3{});
    const float half = std::max(m_startWidth, m_endWidth) * 0.5f;
    Vec3 lo = m_points.front().position, hi = lo;
    for (const Point& p : m_points) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y), std::min(lo.z, p.position.z)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y), std::max(hi.z, p.position.z)};
    }
    return Bounds::FromMinMax(lo - Vec3{half, half, 0.0f}, hi + Vec3{half, half, 0.0f});
}

void TrailRenderer::Advance(float scaledDelta) {
    m_clock += scaledDelta;
    // With the clock at 7 and a lifetime of 5 the cutoff is 2: a point laid at 2 goes, one laid at
    // 2.5 stays. Points lie oldest first, so the first live one ends the expired run.
    const float cutoff = m_clock - m_time;
    auto firstLive =
        std::find_if(m_points.begin(), m_points.end(), [&](const Point& p) { return p.laid > cutoff; });
    m_points.erase(m_points.begin(), firstLive);
    if (!m_emitting) return;
    const Vec3 here = transform().position();
    if (m_points.empty() || (here - m_points.back().position).Magnitude() >= m_minVertexDistance)
        m_points.push_back({here, m_clock});
}

}  // namespace eng
