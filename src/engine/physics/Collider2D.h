#pragma once
// Base of the 2D colliders. A collider joins the world while it is enabled and its object is active.
// It belongs to the nearest enabled Rigidbody2D on its object or an ancestor; without one it is static.
// Its shape follows the object's scale; rotations about x and y are ignored, as 2D physics works in
// the xy plane. A trigger collider reports overlaps instead of colliding; an overlap is reported only
// when at least one of the two colliders belongs to a dynamic or kinematic body.
#include <cstdint>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class b2Body;
class b2Fixture;

namespace eng {

class Rigidbody2D;

namespace detail {
class PhysicsWorld;
}

// 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // This map after `inner`: Apply(inner.Apply(p)).
    Affine2 Then(const Affine2& inner) const;
    static Affine2 Scale(float sx, float sy) { return {sx, 0.0f, 0.0f, sy, 0.0f, 0.0f}; }
    static Affine2 TRS(Vec2 t, float degrees, Vec2 s);
};

// A collider's shape in the frame of the body that carries it.
struct ColliderGeometry {
    enum class Kind : uint8_t { None, Polygon, Circle };
    Kind kind = Kind::None;
    int count = 0;
    Vec2 points[4];
    Vec2 center;
    float radius = 0.0f;
    bool operator==(const ColliderGeometry& o) const;
};

class Collider2D : public Component {
public:
    ~Collider2D() override;

    bool isTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool on) { m_isTrigger = on; }
    // Shape centre relative to the object, in the object's unscaled local units.
    Vec2 offset() const { return m_offset; }
    void SetOffset(Vec2 o) { m_offset = o; }

    // The body this collider moved with at the last physics step; nullptr for a static collider.
    Rigidbody2D* attachedRigidbody() const { return m_attachedBody; }

    void OnEnable() override;
    void OnDisable() override;

protected:
    // The shape mapped into the body's frame by `toBody`; Kind::None when it is too small to simulate.
    virtual ColliderGeometry Geometry(const Affine2& toBody) const = 0;

private:
    friend class detail::PhysicsWorld;

    Vec2 m_offset;
    bool m_isTrigger = false;

    // World state, owned by the physics world.
    b2Body* m_staticBody = nullptr;  // own body of a static solid collider
    b2Fixture* m_fixture = nullptr;
    int m_triggerSlot = -1;  // a static trigger's entry in the world's own list
    Rigidbody2D* m_attachedBody = nullptr;
    ColliderGeometry m_builtGeometry;
    bool m_builtTrigger = false;
    bool m_built = false;
    Vec2 m_syncedPosition;  // static colliders: pose of the own body
    float m_syncedAngle = 0.0f;
    int m_registryIndex = -1;
};

}  // namespace eng
