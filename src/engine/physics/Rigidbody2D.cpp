/*
 * The component's side of a Box2D body. Setters pass values straight to the body while there is
 * one; otherwise velocities and sleep requests wait in members, and the pose is read from the
 * transform. Angles are degrees here and radians in Box2D. SetPosition and SetRotation change
 * transform, body and synced pose together, while MovePosition and MoveRotation only leave a
 * target for the next step.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

Rigidbody2D::~Rigidbody2D() {
    if (m_registryIndex >= 0) detail::PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::OnEnable() {
    detail::PhysicsWorld::Get().AddBody(this);
}
void Rigidbody2D::OnDisable() {
    detail::PhysicsWorld::Get().RemoveBody(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == m_bodyType) return;
    m_bodyType = type;
    if (!m_body) return;
    m_body->SetType(detail::ToB2(type));
    // Must follow SetType, which recomputes the mass from the fixtures and so discards the mass
    // set here.
    detail::PhysicsWorld::ApplyMass(this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    m_gravityScale = scale;
    if (!m_body) return;
    m_body->SetGravityScale(scale);
    // A body resting asleep must feel the new pull.
    if (m_bodyType == RigidbodyType2D::Dynamic) m_body->SetAwake(true);
}

Vec2 Rigidbody2D::velocity() const {
    // The member is only the parked value; with a body present Box2D holds the current one.
    if (!m_body) return m_velocity;
    const b2Vec2 v = m_body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (!m_body) {
        m_velocity = v;
        return;
    }
    m_body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
    return m_body ? m_body->GetAngularVelocity() * kRadToDeg : m_angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!m_body) {
        m_angularVelocity = degreesPerSecond;
        return;
    }
    m_body->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vec2 Rigidbody2D::position() const {
    if (m_body) {
        const b2Vec2 p = m_body->GetPosition();
        return {p.x, p.y};
    }
    const Vec3 p = transform().position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    // Box2D does not wrap its angle, so a body that has spun two full turns from 0 reads about
    // 720.
    return m_body ? m_body->GetAngle() * kRadToDeg : transform().eulerAngles().z;
}

void Rigidbody2D::SetPosition(Vec2 p) {
    Transform& t = transform();
    t.SetPosition({p.x, p.y, t.position().z});
    if (!m_body) return;
    m_body->SetTransform({p.x, p.y}, m_body->GetAngle());
    // A sleeping body would otherwise stay asleep at the new place, even in mid-air.
    if (m_bodyType != RigidbodyType2D::Static) m_body->SetAwake(true);
    // Read back from the transform instead of using `p`, since the reported position may differ by
    // rounding. A mismatch would look like a move by code at the next step.
    const Vec3 now = t.position();
    m_syncedPosition = {now.x, now.y};
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform& t = transform();
    Vec3 e = t.eulerAngles();
    e.z = degrees;
    t.SetEulerAngles(e);
    if (!m_body) return;
    m_body->SetTransform(m_body->GetPosition(), degrees * kDegToRad);
    if (m_bodyType != RigidbodyType2D::Static) m_body->SetAwake(true);
    // The transform need not report the same number that was passed in, so its own value is the
    // one to compare with later.
    m_syncedAngle = t.eulerAngles().z;
}

void Rigidbody2D::MovePosition(Vec2 p) {
    // Nothing moves yet: position() still returns the old place until the step.
    m_moveTarget = p;
}
void Rigidbody2D::MoveRotation(float degrees) {
    m_rotateTarget = degrees;
}

void Rigidbody2D::SetSimulated(bool on) {
    if (on == m_simulated) return;
    m_simulated = on;
    if (!m_body) return;
    // Trigger overlaps live in the world's own list, which Box2D knows nothing about, so disabling
    // the body alone would not end them.
    if (!on) detail::PhysicsWorld::Get().DropOverlapsOf(this);
    m_body->SetEnabled(on);
}

bool Rigidbody2D::IsSleeping() const {
    // Without a body this tells how it is set to enter the world, by an earlier Sleep or by its
    // sleep mode.
    if (!m_body) return m_startAsleep || m_sleepMode == RigidbodySleepMode2D::StartAsleep;
    return !m_body->IsAwake();
}

void Rigidbody2D::Sleep() {
    if (!m_body) {
        m_startAsleep = true;
        return;
    }
    m_body->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (!m_body) {
        m_startAsleep = false;
        return;
    }
    m_body->SetAwake(true);
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
    m_sleepMode = mode;
    // On a live body StartAwake and StartAsleep act alike, both merely allowing sleep. NeverSleep
    // also wakes a sleeping body.
    if (m_body) m_body->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::SetMass(float m) {
    // Box2D needs a positive mass for a dynamic body.
    m_mass = m > 1e-4f ? m : 1e-4f;
    detail::PhysicsWorld::ApplyMass(this);
}

void Rigidbody2D::SetDrag(float d) {
    // Negative damping would speed the body up, so it is cut to zero.
    m_drag = d > 0.0f ? d : 0.0f;
    if (m_body) m_body->SetLinearDamping(m_drag);
}

void Rigidbody2D::SetAngularDrag(float d) {
    m_angularDrag = d > 0.0f ? d : 0.0f;
    if (m_body) m_body->SetAngularDamping(m_angularDrag);
}

void Rigidbody2D::SetConstraints(RigidbodyConstraints2D c) {
    m_constraints = c;
    if (!m_body) return;
    // Fixing the rotation also zeroes the spin and makes Box2D recompute the mass from the
    // fixtures, hence ApplyMass afterwards.
    m_body->SetFixedRotation(c == RigidbodyConstraints2D::FreezeRotation);
    detail::PhysicsWorld::ApplyMass(this);
}

}  // namespace eng
