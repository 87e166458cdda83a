/*
 * Quaternion arithmetic and the motion of the 3D bodies. Forces and torques are gathered between
 * steps as accelerations and velocity changes; Integrate folds them into the velocities, moves the
 * pose and writes it to the transform. The body keeps its own position and quaternion, so Euler
 * angles are only an exchange format with the transform. SyncFromTransform adopts a transform that
 * differs from the pose last written, and must run before Integrate, which would otherwise
 * overwrite the move.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

namespace {
// The axis must have unit length, or the result is no pure rotation. A quarter turn about z gives
// w = cos 45° = 0.707 and z = 0.707.
Quat AxisAngle(Vec3 axis, float radians) {
    const float s = std::sin(radians * 0.5f);
    return {std::cos(radians * 0.5f), axis.x * s, axis.y * s, axis.z * s};
}

Quat Normalized(Quat q) {
    const float n = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    // Written as a negated test so that NaN, like zero length, yields the identity.
    if (!(n > 0.0f)) return {};
    return {q.w / n, q.x / n, q.y / n, q.z / n};
}

// A zero moment gives zero response: torque cannot turn the body about that axis.
float SafeDivide(float v, float by) {
    return by > 0.0f ? v / by : 0.0f;
}
}  // namespace

// The right operand's rotation is applied first, so swapping operands changes the result.
Quat Quat::operator*(const Quat& o) const {
    return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
}

Quat Quat::FromEuler(Vec3 e) {
    // Same order as the transform matrix: R = Ry * Rx * Rz.
    const Quat qx = AxisAngle({1, 0, 0}, e.x * kDegToRad);
    const Quat qy = AxisAngle({0, 1, 0}, e.y * kDegToRad);
    const Quat qz = AxisAngle({0, 0, 1}, e.z * kDegToRad);
    return qy * qx * qz;
}

// Reads the angles from entries of the rotation matrix, which assumes a unit quaternion. The
// cosine of x is taken as non-negative, so x comes back within -90 to 90: an x of 120 with y = z =
// 0 returns as (60, 180, 180), the same orientation.
Vec3 Quat::ToEuler() const {
    const float r00 = 1 - 2 * (y * y + z * z);
    const float r02 = 2 * (x * z + w * y);
    const float r10 = 2 * (x * y + w * z);
    const float r11 = 1 - 2 * (x * x + z * z);
    const float r12 = 2 * (y * z - w * x);
    const float r20 = 2 * (x * z - w * y);
    const float r22 = 1 - 2 * (x * x + y * y);
    const float sx = -r12;
    // cos x from the z column keeps precision near the poles, where asin would not.
    const float cx = std::sqrt(r10 * r10 + r11 * r11);
    const float pitch = std::atan2(sx, cx) * kRadToDeg;
    // The four entries used by the general case all carry a factor cos x, so here their angles
    // would be rounding noise.
    if (cx < 1e-6f) {
        // Looking straight up or down: y and z turn about the same axis; put it all on y.
        return {pitch, std::atan2(-r20, r00) * kRadToDeg, 0.0f};
    }
    return {pitch, std::atan2(r02, r22) * kRadToDeg, std::atan2(r10, r11) * kRadToDeg};
}

// The conjugate stands in for the inverse, which holds only at unit length; otherwise the vector
// is also scaled.
Vec3 Quat::Rotate(Vec3 v) const {
    const Quat r = (*this) * Quat{0, v.x, v.y, v.z} * Conjugate();
    return {r.x, r.y, r.z};
}

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so one still registered has to leave before its
    // memory goes.
    if (m_registryIndex >= 0) detail::PhysicsWorld::Get().RemoveBody3D(this);
}

void Rigidbody::OnEnable() {
    detail::PhysicsWorld::Get().AddBody3D(this);
}
void Rigidbody::OnDisable() {
    detail::PhysicsWorld::Get().RemoveBody3D(this);
}

Vec3 Rigidbody::position() const {
    // Once a pose exists, a transform moved by code shows up here only after the next
    // SyncFromTransform.
    return m_hasPose ? m_position : transform().position();
}
Vec3 Rigidbody::eulerAngles() const {
    return m_hasPose ? m_rotation.ToEuler() : transform().eulerAngles();
}

void Rigidbody::SetInertiaTensor(Vec3 i) {
    m_inertia = {i.x > 0 ? i.x : 0.0f, i.y > 0 ? i.y : 0.0f, i.z > 0 ? i.z : 0.0f};
}

// Accelerations are multiplied by dt in Integrate, velocity changes are not. With mass 2 and a
// step of 0.02, Force 10 adds 0.1 to the velocity and Impulse 10 adds 5. The mass at the time of
// the call counts; a later SetMass does not rescale what was collected.
void Rigidbody::AddForce(Vec3 f, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            m_forceAcceleration += f / m_mass;
            break;
        case ForceMode::Acceleration:
            m_forceAcceleration += f;
            break;
        case ForceMode::Impulse:
            m_pendingVelocity += f / m_mass;
            break;
        case ForceMode::VelocityChange:
            m_pendingVelocity += f;
            break;
    }
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    // Through the principal axes: world torque to local, divided by the moments, back to world.
    const Quat q = m_hasPose ? m_rotation : Quat::FromEuler(transform().eulerAngles());
    Vec3 local = q.Conjugate().Rotate(torque);
    const bool massless = mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange;
    if (!massless)
        local = {SafeDivide(local.x, m_inertia.x), SafeDivide(local.y, m_inertia.y),
                 SafeDivide(local.z, m_inertia.z)};
    const Vec3 world = q.Rotate(local);
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        m_torqueAcceleration += world;
    else
        m_pendingSpin += world;
}

void Rigidbody::SyncFromTransform() {
    const Transform& t = transform();
    const Vec3 p = t.position();
    const Vec3 e = t.eulerAngles();
    if (!m_hasPose || !(p == m_syncedPosition)) {
        m_position = p;
        m_syncedPosition = p;
    }
    // Position and angles are compared separately, so moving only the position keeps the exact
    // quaternion instead of rebuilding it from Euler angles.
    if (!m_hasPose || !(e == m_syncedEuler)) {
        m_rotation = Quat::FromEuler(e);
        m_syncedEuler = e;
    }
    m_hasPose = true;
}

void Rigidbody::Integrate(float dt, Vec3 gravity) {
    if (m_isKinematic) {
        // Dropped rather than kept, so that nothing collected while kinematic bursts out when the
        // body becomes dynamic again.
        m_forceAcceleration = m_pendingVelocity = m_torqueAcceleration = m_pendingSpin = {};
        return;
    }
    m_velocity += (m_forceAcceleration + (m_useGravity ? gravity : Vec3{})) * dt + m_pendingVelocity;
    // Dividing by 1 + dt * drag keeps the factor between 0 and 1 however large the drag: drag 50
    // at 0.02 s halves the velocity, where 1 - dt * drag would reach zero and then reverse it.
    m_velocity = m_velocity * (1.0f / (1.0f + dt * m_drag));
    m_angularVelocity += m_torqueAcceleration * dt + m_pendingSpin;
    m_angularVelocity = m_angularVelocity * (1.0f / (1.0f + dt * m_angularDrag));
    const float spin = m_angularVelocity.Magnitude();
    // Scales the whole vector, so the axis is kept: 14 rad/s under a limit of 7 is halved.
    if (spin > m_maxAngularVelocity) m_angularVelocity = m_angularVelocity * (m_maxAngularVelocity / spin);
    m_forceAcceleration = m_pendingVelocity = m_torqueAcceleration = m_pendingSpin = {};

    // Uses the velocity just updated. From rest, one 0.02 s step of gravity gives -0.1962 and a
    // drop of 0.003924.
    m_position += m_velocity * dt;
    const float w = m_angularVelocity.Magnitude();
    // The step's turn multiplies from the left because the spin is about world axes. Normalizing
    // stops rounding errors from building up over many steps.
    if (w > 0.0f) m_rotation = Normalized(AxisAngle(m_angularVelocity / w, w * dt) * m_rotation);

    Transform& t = transform();
    t.SetPosition(m_position);
    t.SetEulerAngles(m_rotation.ToEuler());
    // What the transform reports now is the pose to compare against next step.
    m_syncedPosition = t.position();
    m_syncedEuler = t.eulerAngles();
}

}  // namespace eng
