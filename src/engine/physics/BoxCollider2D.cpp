#include "engine/physics/BoxCollider2D.h"

#include <cmath>

namespace eng {

namespace {
// Below this a side collapses in Box2D's hull (its linear slop); such a box is left out of the world.
constexpr float kMinSide = 0.005f;
}  // namespace

ColliderGeometry BoxCollider2D::Geometry(const Affine2& m) const {
    ColliderGeometry g;
    const float hx = m_size.x * 0.5f, hy = m_size.y * 0.5f;
    const Vec2 o = offset();
    // Edge vectors of the mapped box; a zero scale or size gives a sliver Box2D cannot hull.
    const Vec2 ex{m.a * m_size.x, m.b * m_size.x}, ey{m.c * m_size.y, m.d * m_size.y};
    const float area = std::fabs(ex.x * ey.y - ex.y * ey.x);
    if (ex.Magnitude() < kMinSide || ey.Magnitude() < kMinSide || area < kMinSide * kMinSide) return g;
    g.kind = ColliderGeometry::Kind::Polygon;
    g.count = 4;
    g.points[0] = m.Apply({o.x - hx, o.y - hy});
    g.points[1] = m.Apply({o.x + hx, o.y - hy});
    g.points[2] = m.Apply({o.x + hx, o.y + hy});
    g.points[3] = m.Apply({o.x - hx, o.y + hy});
    return g;
}

}  // namespace eng
