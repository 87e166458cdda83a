#pragma once
// A 3D body for pieces thrown off the rocket. It has no shape and touches nothing: each physics step
// it integrates gravity (0, -9.81, 0), its forces and its damping, and writes its world position and
// Euler rotation to its transform. Code that moves the transform teleports the body. A body whose
// object is deactivated or that is disabled comes back at rest.
#include <cstdint>

#include "engine/Component.h"
#include "engine/MathTypes.h"

namespace eng {

namespace detail {
class PhysicsWorld;
}

// How a force or torque is applied: over the next step (Force, Acceleration) or at once
// (Impulse, VelocityChange); Acceleration and VelocityChange ignore the mass.
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

struct Quat {
    float w = 1.0f, x = 0.0f, y = 0.0f, z = 0.0f;
    // Euler angles in degrees, applied z, then x, then y (as transforms report them).
    static Quat FromEuler(Vec3 degrees);
    Vec3 ToEuler() const;
    Vec3 Rotate(Vec3 v) const;
    Quat Conjugate() const { return {w, -x, -y, -z}; }
    Quat operator*(const Quat& o) const;
};

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    // World units per second.
    Vec3 velocity() const { return m_velocity; }
    void SetVelocity(Vec3 v) { m_velocity = v; }
    // Radians per second about the world axes.
    Vec3 angularVelocity() const { return m_angularVelocity; }
    void SetAngularVelocity(Vec3 w) { m_angularVelocity = w; }

    Vec3 position() const;
    Vec3 eulerAngles() const;

    // Forces are collected and act at the next physics step.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    // World-space torque.
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);

    float mass() const { return m_mass; }
    void SetMass(float m) { m_mass = m > 1e-7f ? m : 1e-7f; }
    float drag() const { return m_drag; }
    void SetDrag(float d) { m_drag = d > 0.0f ? d : 0.0f; }
    float angularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float d) { m_angularDrag = d > 0.0f ? d : 0.0f; }
    bool useGravity() const { return m_useGravity; }
    void SetUseGravity(bool on) { m_useGravity = on; }
    // A kinematic body is moved only by code.
    bool isKinematic() const { return m_isKinematic; }
    void SetIsKinematic(bool on) { m_isKinematic = on; }
    // Kept for the scene's sake; these bodies never collide.
    bool detectCollisions() const { return m_detectCollisions; }
    void SetDetectCollisions(bool on) { m_detectCollisions = on; }
    // Principal moments of inertia about the body's local axes.
    Vec3 inertiaTensor() const { return m_inertia; }
    void SetInertiaTensor(Vec3 i);
    // Spin is limited to this many radians per second.
    float maxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float w) { m_maxAngularVelocity = w > 0.0f ? w : 0.0f; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;

    void Integrate(float dt, Vec3 gravity);
    void SyncFromTransform();

    Vec3 m_velocity;
    Vec3 m_angularVelocity;
    Vec3 m_forceAcceleration;   // collected Force / mass and Acceleration
    Vec3 m_pendingVelocity;     // collected Impulse / mass and VelocityChange
    Vec3 m_torqueAcceleration;  // collected angular accelerations
    Vec3 m_pendingSpin;
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    bool m_useGravity = true;
    bool m_isKinematic = false;
    bool m_detectCollisions = true;
    Vec3 m_inertia{1.0f, 1.0f, 1.0f};
    float m_maxAngularVelocity = 7.0f;
    // Simulated pose and the transform pose it was last written as.
    Vec3 m_position;
    Quat m_rotation;
    Vec3 m_syncedPosition;
    Vec3 m_syncedEuler;
    bool m_hasPose = false;
    int m_registryIndex = -1;
};

}  // namespace eng
