/*
 * Maps a circle into the body's frame, scaling its radius by the map's longer axis.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

namespace eng {

ColliderGeometry CircleCollider2D::Geometry(const Affine2& m) const {
    ColliderGeometry g;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    const float r = m_radius * std::max(sx, sy);
    // The negated test also turns away a NaN radius.
    if (!(r > 0.0f)) return g;
    g.kind = ColliderGeometry::Kind::Circle;
    g.center = m.Apply(offset());
    g.radius = r;
    return g;
}

}  // namespace eng
