#pragma once
// A 2D physics body on an object. While it is enabled and its object is active it owns one Box2D body;
// colliders on its object and on children without a body of their own move with it (a compound body).
// The body follows its transform when code moves the transform, and writes its simulated position and
// z rotation back to the transform after every physics step. A body that leaves the world (disabled,
// its object deactivated) comes back at rest, as pooled objects expect.
#include <cstdint>
#include <optional>

#include "engine/Component.h"
#include "engine/MathTypes.h"

class b2Body;

namespace eng {

namespace detail {
class PhysicsWorld;
}

enum class RigidbodyType2D : uint8_t { Dynamic, Kinematic, Static };
enum class RigidbodySleepMode2D : uint8_t { NeverSleep, StartAwake, StartAsleep };
// Only the rotation can be frozen; positions are never locked by the engine.
enum class RigidbodyConstraints2D : uint8_t { None = 0, FreezeRotation = 4 };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return m_bodyType; }
    // Switching keeps the position; Dynamic <-> Kinematic keeps the velocity, Static zeroes it.
    void SetBodyType(RigidbodyType2D type);

    float gravityScale() const { return m_gravityScale; }
    void SetGravityScale(float scale);

    // World units per second.
    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's world position and z rotation (degrees). Setting them teleports the body and its
    // transform at once.
    Vec2 position() const;
    void SetPosition(Vec2 p);
    float rotation() const;
    void SetRotation(float degrees);

    // Moves the body to `p` during the next physics step, as a motion through the world (triggers on
    // the way see it). A kinematic body arrives exactly; a dynamic one may be stopped by contacts.
    // A later call before that step replaces the target. The body's own velocity is left as it was.
    void MovePosition(Vec2 p);
    // Same for the z rotation, in degrees.
    void MoveRotation(float degrees);

    // A body that is not simulated takes no part in the world: no motion, no contacts, no triggers.
    bool simulated() const { return m_simulated; }
    void SetSimulated(bool on);

    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }
    // Puts the body to sleep at once (its velocity becomes zero) until something wakes it.
    void Sleep();
    void WakeUp();
    RigidbodySleepMode2D sleepMode() const { return m_sleepMode; }
    void SetSleepMode(RigidbodySleepMode2D mode);

    // Total mass in mass units (1 by default), whatever the colliders' areas.
    float mass() const { return m_mass; }
    void SetMass(float m);
    // Linear and angular damping per second.
    float drag() const { return m_drag; }
    void SetDrag(float d);
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float d);

    RigidbodyConstraints2D constraints() const { return m_constraints; }
    void SetConstraints(RigidbodyConstraints2D c);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;

    b2Body* m_body = nullptr;
    RigidbodyType2D m_bodyType = RigidbodyType2D::Dynamic;
    RigidbodySleepMode2D m_sleepMode = RigidbodySleepMode2D::StartAwake;
    RigidbodyConstraints2D m_constraints = RigidbodyConstraints2D::None;
    float m_gravityScale = 1.0f;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_simulated = true;
    // Values set while the body is out of the world; applied when it enters.
    Vec2 m_velocity;
    float m_angularVelocity = 0.0f;  // degrees per second
    bool m_startAsleep = false;
    // Pending move-to targets, consumed by the next step.
    std::optional<Vec2> m_moveTarget;
    std::optional<float> m_rotateTarget;  // degrees
    // Pose on which body and transform last agreed; a transform that differs was moved by code.
    Vec2 m_syncedPosition;
    float m_syncedAngle = 0.0f;  // degrees
    // Per-step scratch of the world.
    Vec2 m_savedVelocity;
    float m_savedAngularVelocity = 0.0f;
    Vec2 m_stepStartPosition;
    float m_stepStartAngle = 0.0f;  // radians
    bool m_moving = false;
    bool m_rotating = false;
    int m_registryIndex = -1;
};

}  // namespace eng
