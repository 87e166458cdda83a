/*
 * Supplies the affine arithmetic and exact shape comparison used to place colliders, and enters or
 * removes a collider from the physics world as it is enabled, disabled or destroyed.
 */
#include "engine/physics/Collider2D.h"

#include <cmath>

#include "engine/physics/PhysicsWorld.h"

namespace eng {

Affine2 Affine2::Then(const Affine2& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b,        a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
}

Affine2 Affine2::TRS(Vec2 t, float degrees, Vec2 s) {
    const float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

bool ColliderGeometry::operator==(const ColliderGeometry& o) const {
    // Floats are compared exactly, so a mere rounding difference makes two shapes unequal.
    if (kind != o.kind || count != o.count || !(center == o.center) || radius != o.radius) return false;
    for (int i = 0; i < count; ++i)
        if (!(points[i] == o.points[i])) return false;
    return true;
}

Collider2D::~Collider2D() {
    // The world keeps a raw pointer, so a registered collider must leave before it is freed.
    if (m_registryIndex >= 0) detail::PhysicsWorld::Get().RemoveCollider(this);
}

void Collider2D::OnEnable() {
    detail::PhysicsWorld::Get().AddCollider(this);
}
void Collider2D::OnDisable() {
    detail::PhysicsWorld::Get().RemoveCollider(this);
}

}  // namespace eng
