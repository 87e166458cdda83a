/*
 * Runs the scene's 2D bodies and colliders through a Box2D world and integrates the 3D bodies
 * beside it. Components register themselves in flat lists; a step copies transforms and shapes
 * into Box2D, simulates, writes the resulting poses back, then compares the trigger overlaps with
 * those of the previous step and notifies both sides. Static triggers stay outside Box2D in a list
 * of their own. The last synced pose kept on a body or static collider is what tells a transform
 * moved by code from one moved by physics.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/EngineModules.h"
#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

int Physics2D::ColliderCount() {
    return detail::PhysicsWorld::Get().ColliderCount();
}
int Physics2D::OverlapCount() {
    return detail::PhysicsWorld::Get().OverlapCount();
}

namespace modules {
void PhysicsStep(float dt) {
    detail::PhysicsWorld::Get().Step(dt);
}
void PhysicsReset() {
    detail::PhysicsWorld::Get().Reset();
}
}  // namespace modules

namespace detail {

namespace {

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

// Reverses the cast SyncCollider makes when it stores the collider in the fixture's user data.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// A root object has depth 0 and its child 1; WriteBack sorts on this to reach parents first.
int Depth(const GameObject* o) {
    int d = 0;
    for (const GameObject* p = o->parent(); p; p = p->parent()) ++d;
    return d;
}

}  // namespace

template <class T>
void PhysicsWorld::SwapRemove(std::vector<T*>& list, T* item) {
    // The item's stored index makes removal constant time, at the price of list order. When the
    // item is itself the last entry, the two writes below touch the item alone, which is why its
    // index is set to -1 at the very end.
    const int i = item->m_registryIndex;
    if (i < 0 || i >= static_cast<int>(list.size()) || list[i] != item) return;
    list[i] = list.back();
    list[i]->m_registryIndex = i;
    list.pop_back();
    item->m_registryIndex = -1;
}

void PhysicsWorld::StaticTrigger::Place(Vec2 p, float degrees) {
    // Box2D works in radians while the engine side keeps degrees. The box is cached here so that
    // FindOverlaps can reject distant fixtures cheaply; a trigger whose pose changes has to come
    // through Place again or the box goes stale.
    xf.Set({p.x, p.y}, degrees * kDegToRad);
    shape()->ComputeAABB(&box, xf, 0);
}

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld world;
    return world;
}

// The Box2D world is built on first demand, and again on the next demand after Reset has thrown it
// away. Code that merely tears things down tests m_world instead, so that it does not create a
// world just to remove something from it.
b2World& PhysicsWorld::World() {
    if (!m_world) {
        m_world = std::make_unique<b2World>(ToB2(Physics2D::kGravity));
        m_world->SetContactFilter(&m_filter);
        m_world->SetAllowSleeping(true);
        m_world->SetContinuousPhysics(true);
    }
    return *m_world;
}

// ---------------------------------------------------------------------------------------------
// Entering and leaving

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
    // A non-negative index means already registered, so a second call changes nothing.
    if (rb->m_registryIndex >= 0) return;
    rb->m_registryIndex = static_cast<int>(m_bodies.size());
    m_bodies.push_back(rb);

    const Transform& t = rb->transform();
    const Vec3 p = t.position();
    const float angle = t.eulerAngles().z;
    b2BodyDef def;
    def.type = ToB2(rb->m_bodyType);
    def.position = {p.x, p.y};
    def.angle = angle * kDegToRad;
    def.linearVelocity = ToB2(rb->m_velocity);
    def.angularVelocity = rb->m_angularVelocity * kDegToRad;
    def.linearDamping = rb->m_drag;
    def.angularDamping = rb->m_angularDrag;
    def.gravityScale = rb->m_gravityScale;
    def.allowSleep = rb->m_sleepMode != RigidbodySleepMode2D::NeverSleep;
    def.awake = rb->m_sleepMode != RigidbodySleepMode2D::StartAsleep && !rb->m_startAsleep;
    def.fixedRotation = rb->m_constraints == RigidbodyConstraints2D::FreezeRotation;
    def.enabled = rb->m_simulated;
    def.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->m_body = World().CreateBody(&def);
    // Recording the starting pose keeps the next SyncFromScene from taking it for a move made by
    // code and teleporting the body.
    rb->m_syncedPosition = {p.x, p.y};
    rb->m_syncedAngle = angle;
    ApplyMass(rb);
    // Colliders below it move over to it at the next step, when carriers are looked up again.
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
    if (rb->m_registryIndex < 0) return;
    // Colliders let go before the body is destroyed, because destroying a Box2D body frees its
    // fixtures and would leave their pointers dangling. They stay registered but unbuilt, so the
    // next step gives them another carrier or makes them static.
    for (Collider2D* c : m_colliders)
        if (c->m_attachedBody == rb) DetachCollider(c);
    if (rb->m_body && m_world) m_world->DestroyBody(rb->m_body);
    rb->m_body = nullptr;
    // A body that comes back starts afresh, as a pooled object should.
    rb->m_velocity = {};
    rb->m_angularVelocity = 0.0f;
    rb->m_startAsleep = false;
    rb->m_moveTarget.reset();
    rb->m_rotateTarget.reset();
    SwapRemove(m_bodies, rb);
}

void PhysicsWorld::AddCollider(Collider2D* c) {
    if (c->m_registryIndex >= 0) return;
    c->m_registryIndex = static_cast<int>(m_colliders.size());
    m_colliders.push_back(c);
    // Nothing is created in Box2D yet; the shape is built by SyncCollider at the next step, when
    // the carrier can be looked up.
    c->m_built = false;
}

void PhysicsWorld::RemoveCollider(Collider2D* c) {
    if (c->m_registryIndex < 0) return;
    // The collider's pairs are forgotten here, so its leaving sends no exit notice. If it comes
    // back while still overlapping, the pair counts as new and sends an enter.
    DropOverlapsOf(c);
    DetachCollider(c);
    SwapRemove(m_colliders, c);
}

void PhysicsWorld::AddBody3D(Rigidbody* rb) {
    if (rb->m_registryIndex >= 0) return;
    rb->m_registryIndex = static_cast<int>(m_bodies3d.size());
    m_bodies3d.push_back(rb);
    rb->m_hasPose = false;
}

void PhysicsWorld::RemoveBody3D(Rigidbody* rb) {
    if (rb->m_registryIndex < 0) return;
    // Like a 2D body, it comes back at rest.
    rb->m_velocity = rb->m_angularVelocity = {};
    rb->m_forceAcceleration = rb->m_pendingVelocity = rb->m_torqueAcceleration = rb->m_pendingSpin = {};
    SwapRemove(m_bodies3d, rb);
}

void PhysicsWorld::DetachCollider(Collider2D* c) {
    // The last trigger fills the freed slot, so its collider must be told the new index. With
    // slots 0 to 3 and slot 1 leaving, the trigger from slot 3 now answers to 1. Clearing this
    // collider's own slot comes last, which also covers the case where it was the last entry.
    if (const int slot = c->m_triggerSlot; slot >= 0) {
        m_staticTriggers[slot] = m_staticTriggers.back();
        m_staticTriggers[slot].collider->m_triggerSlot = slot;
        m_staticTriggers.pop_back();
        c->m_triggerSlot = -1;
    }
    if (c->m_fixture && m_world) {
        // A static collider has a body to itself, and destroying that takes the fixture along. On
        // a shared body just the fixture goes, and the mass is worked out again because the centre
        // of mass may have shifted.
        if (c->m_staticBody) {
            m_world->DestroyBody(c->m_staticBody);
        } else if (Rigidbody2D* rb = c->m_attachedBody; rb && rb->m_body) {
            rb->m_body->DestroyFixture(c->m_fixture);
            ApplyMass(rb);
        }
    }
    c->m_fixture = nullptr;
    c->m_staticBody = nullptr;
    c->m_attachedBody = nullptr;
    c->m_built = false;
}

void PhysicsWorld::DropOverlapsOf(const Collider2D* c) {
    // Pairs are matched by creation number, not by pointer. The erase keeps the remaining pairs in
    // order, which the merge in FindOverlaps depends on.
    const uint64_t key = c->CreationSequence();
    m_overlaps.erase(std::remove_if(m_overlaps.begin(), m_overlaps.end(),
                                    [key](const Overlap& o) { return o.lo == key || o.hi == key; }),
                     m_overlaps.end());
}

void PhysicsWorld::DropOverlapsOf(const Rigidbody2D* rb) {
    for (Collider2D* c : m_colliders)
        if (c->m_attachedBody == rb) DropOverlapsOf(c);
}

void PhysicsWorld::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->m_body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from the fixtures' areas; the scene gives a total mass instead, so the
    // shape-derived inertia is scaled to it and the centre of mass kept.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float m = rb->m_mass;
    const float cc = b2Dot(md.center, md.center);
    if (md.mass > 0.0f) {
        // Box2D gives inertia about the body's origin, so the part due to the centre's distance is
        // taken off, the rest scaled by the mass ratio, and the offset part added back for the new
        // mass. With a mass of 4, inertia 10, squared distance 1 and a wanted mass of 2, the
        // central 6 becomes 3 and the result is 5.
        const float centralI = md.I - md.mass * cc;
        md.I = centralI * (m / md.mass) + m * cc;
    } else {
        // With no weighted fixture, as when a body carries nothing but triggers, there is no shape
        // to take a centre or inertia from, so the mass sits at the origin.
        md.center.SetZero();
        md.I = 0.0f;
    }
    md.mass = m;
    b->SetMassData(&md);
}

bool PhysicsWorld::InWorld(const Collider2D* c) {
    return c->m_registryIndex >= 0 && !c->IsDestroying() && c->gameObject() &&
           !c->gameObject()->IsDestroying();
}

int PhysicsWorld::ColliderCount() const {
    int n = 0;
    // A collider counts when it has a fixture or a static trigger slot; one that is registered but
    // too small to simulate has neither.
    for (const Collider2D* c : m_colliders) n += c->m_fixture != nullptr || c->m_triggerSlot >= 0;
    return n;
}

// ---------------------------------------------------------------------------------------------
// Before the step: the scene's changes reach the world

Rigidbody2D* PhysicsWorld::FindCarrier(const Collider2D* c) const {
    // Climbing from the collider's own object upwards makes the nearest registered body win. The
    // body list is scanned once per level, so the cost grows with both hierarchy depth and body
    // count, for each collider at each step.
    for (const GameObject* o = c->gameObject(); o; o = o->parent())
        for (Rigidbody2D* rb : m_bodies)
            if (rb->gameObject() == o) return rb;
    return nullptr;
}

void PhysicsWorld::SyncCollider(Collider2D* c) {
    Rigidbody2D* carrier = FindCarrier(c);
    // Detaching first also clears the built flag, so the early return below cannot keep a shape
    // that hangs on the old carrier.
    if (c->m_built && carrier != c->m_attachedBody) DetachCollider(c);

    // The shape in the carrier's frame. Built from local values only, so that a moving body does not
    // make its child shapes differ by rounding from step to step.
    GameObject* o = c->gameObject();
    // A Box2D body holds position and rotation but no scale, so scale has to be baked into the
    // shape. For a child at local x 1 with scale 2 under a carrier of scale 3, the point 0.5
    // becomes 0.5 * 2 + 1 = 2 in the carrier's local units and 6 in the body's frame.
    Affine2 toBody;
    if (!carrier || carrier->gameObject() == o) {
        const Vec3 s = o->transform().lossyScale();
        toBody = Affine2::Scale(s.x, s.y);
    } else {
        const GameObject* top = carrier->gameObject();
        for (const GameObject* p = o; p && p != top; p = p->parent()) {
            const Transform& t = p->transform();
            const Vec3 lp = t.localPosition(), ls = t.localScale();
            toBody = Affine2::TRS({lp.x, lp.y}, t.localEulerAngles().z, {ls.x, ls.y}).Then(toBody);
        }
        const Vec3 bs = top->transform().lossyScale();
        toBody = Affine2::Scale(bs.x, bs.y).Then(toBody);
    }
    const ColliderGeometry geometry = c->Geometry(toBody);

    // Box2D shapes are not edited in place: a changed outline or trigger flag falls through to a
    // full rebuild, while an unchanged one costs just this comparison and, for a static collider,
    // a pose check.
    if (c->m_built && geometry == c->m_builtGeometry && c->m_isTrigger == c->m_builtTrigger) {
        if (c->m_staticBody || c->m_triggerSlot >= 0) {
            // A static collider moved by code (or by its parents) follows its transform.
            const Transform& t = o->transform();
            const Vec3 p = t.position();
            const float angle = t.eulerAngles().z;
            if (p.x != c->m_syncedPosition.x || p.y != c->m_syncedPosition.y || angle != c->m_syncedAngle) {
                if (c->m_staticBody)
                    c->m_staticBody->SetTransform({p.x, p.y}, angle * kDegToRad);
                else
                    m_staticTriggers[c->m_triggerSlot].Place({p.x, p.y}, angle);
                c->m_syncedPosition = {p.x, p.y};
                c->m_syncedAngle = angle;
            }
        }
        return;
    }

    if (c->m_built) DetachCollider(c);
    c->m_attachedBody = carrier;
    c->m_builtGeometry = geometry;
    c->m_builtTrigger = c->m_isTrigger;
    // Set even if no shape results, so a collider that is too small returns early above until its
    // geometry changes.
    c->m_built = true;

    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* shape = nullptr;
    if (geometry.kind == ColliderGeometry::Kind::Polygon) {
        b2Vec2 pts[4];
        for (int i = 0; i < geometry.count; ++i) pts[i] = ToB2(geometry.points[i]);
        polygon.Set(pts, geometry.count);
        shape = &polygon;
    } else if (geometry.kind == ColliderGeometry::Kind::Circle) {
        circle.m_p = ToB2(geometry.center);
        circle.m_radius = geometry.radius;
        shape = &circle;
    }
    if (!shape) return;  // too small to simulate; it comes in when it grows

    // A trigger without a carrier gets no Box2D body. FindOverlaps tests these entries directly
    // against the fixtures of moving bodies.
    if (!carrier && c->m_isTrigger) {
        const Transform& t = o->transform();
        const Vec3 p = t.position();
        const float angle = t.eulerAngles().z;
        StaticTrigger& st = m_staticTriggers.emplace_back();
        st.collider = c;
        st.isCircle = shape == &circle;
        if (st.isCircle)
            st.circle = circle;
        else
            st.polygon = polygon;
        st.Place({p.x, p.y}, angle);
        // The slot is the entry's index, and DetachCollider must keep it right whenever entries
        // move.
        c->m_triggerSlot = static_cast<int>(m_staticTriggers.size()) - 1;
        c->m_syncedPosition = {p.x, p.y};
        c->m_syncedAngle = angle;
        return;
    }

    b2Body* body = nullptr;
    if (carrier) {
        body = carrier->m_body;
    } else {
        const Transform& t = o->transform();
        const Vec3 p = t.position();
        const float angle = t.eulerAngles().z;
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = {p.x, p.y};
        def.angle = angle * kDegToRad;
        body = World().CreateBody(&def);
        c->m_staticBody = body;
        c->m_syncedPosition = {p.x, p.y};
        c->m_syncedAngle = angle;
    }
    b2FixtureDef fd;
    fd.shape = shape;
    // The density of 1 merely weights solid shapes by area; ApplyMass then scales the sum to the
    // body's own mass.
    fd.density = c->m_isTrigger ? 0.0f : 1.0f;  // triggers carry no weight in the centre of mass
    fd.friction = 0.4f;
    fd.restitution = 0.0f;
    fd.isSensor = c->m_isTrigger;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->m_fixture = body->CreateFixture(&fd);
    if (carrier) ApplyMass(carrier);
}

void PhysicsWorld::SyncFromScene(float dt) {
    // Objects destroyed this frame leave the world now, before the end of the frame frees them.
    for (size_t i = m_bodies.size(); i-- > 0;)
        if (m_bodies[i]->IsDestroying()) RemoveBody(m_bodies[i]);
    // Walking from the back suits SwapRemove: the entry moved into the freed place comes from the
    // end and has already been checked, so none is skipped.
    for (size_t i = m_colliders.size(); i-- > 0;)
        if (m_colliders[i]->IsDestroying()) RemoveCollider(m_colliders[i]);
    for (size_t i = m_bodies3d.size(); i-- > 0;)
        if (m_bodies3d[i]->IsDestroying()) RemoveBody3D(m_bodies3d[i]);

    // Transforms moved by code teleport their bodies.
    for (Rigidbody2D* rb : m_bodies) {
        const Transform& t = rb->transform();
        const Vec3 p = t.position();
        const float angle = t.eulerAngles().z;
        // The comparison is exact, so it relies on WriteBack having stored the values the
        // transform itself reports. A child body whose parent was moved by code also fails it, as
        // world poses are compared.
        if (p.x == rb->m_syncedPosition.x && p.y == rb->m_syncedPosition.y && angle == rb->m_syncedAngle)
            continue;
        rb->m_body->SetTransform({p.x, p.y}, angle * kDegToRad);
        if (rb->m_bodyType != RigidbodyType2D::Static) rb->m_body->SetAwake(true);
        rb->m_syncedPosition = {p.x, p.y};
        rb->m_syncedAngle = angle;
    }

    // Runs after the teleports and before the move targets, so new fixtures are attached to bodies
    // that already stand where their transforms put them.
    for (Collider2D* c : m_colliders) SyncCollider(c);

    // Pending move-to targets become this step's velocities.
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* b = rb->m_body;
        rb->m_moving = rb->m_rotating = false;
        if (rb->m_moveTarget || rb->m_rotateTarget) {
            if (!b->IsEnabled()) {
                rb->m_moveTarget.reset();
                rb->m_rotateTarget.reset();
            } else if (rb->m_bodyType == RigidbodyType2D::Static) {
                const Vec2 p = rb->m_moveTarget.value_or(FromB2(b->GetPosition()));
                const float a = rb->m_rotateTarget ? *rb->m_rotateTarget * kDegToRad : b->GetAngle();
                b->SetTransform(ToB2(p), a);
                rb->m_moveTarget.reset();
                rb->m_rotateTarget.reset();
            } else {
                // The body's own velocity is set aside while a velocity that covers the distance
                // in one step takes its place. A target 1 unit away with a dt of 0.02 gives 50
                // units per second; FinishMoves then puts the old velocity back.
                rb->m_savedVelocity = FromB2(b->GetLinearVelocity());
                rb->m_savedAngularVelocity = b->GetAngularVelocity();
                if (rb->m_moveTarget) {
                    rb->m_moving = true;
                    b->SetLinearVelocity(ToB2((*rb->m_moveTarget - FromB2(b->GetPosition())) / dt));
                    b->SetAwake(true);
                }
                if (rb->m_rotateTarget) {
                    rb->m_rotating = true;
                    b->SetAngularVelocity((*rb->m_rotateTarget * kDegToRad - b->GetAngle()) / dt);
                    b->SetAwake(true);
                }
            }
        }
        // WriteBack measures against this pose to tell the bodies that the simulation moved from
        // those it left alone.
        rb->m_stepStartPosition = FromB2(b->GetPosition());
        rb->m_stepStartAngle = b->GetAngle();
    }
}

// ---------------------------------------------------------------------------------------------
// After the step

void PhysicsWorld::FinishMoves() {
    for (Rigidbody2D* rb : m_bodies) {
        if (!rb->m_moving && !rb->m_rotating) continue;
        b2Body* b = rb->m_body;
        // A kinematic body lands exactly on its target (Box2D caps a step's travel and rounds).
        if (rb->m_bodyType == RigidbodyType2D::Kinematic) {
            const b2Vec2 p = rb->m_moving ? ToB2(*rb->m_moveTarget) : b->GetPosition();
            const float a = rb->m_rotating ? *rb->m_rotateTarget * kDegToRad : b->GetAngle();
            b->SetTransform(p, a);
        }
        // Without this the body would fly on at the speed that was needed just to reach its
        // target. Linear and angular velocity are restored separately, since a move and a turn can
        // be asked for independently.
        if (rb->m_moving) b->SetLinearVelocity(ToB2(rb->m_savedVelocity));
        if (rb->m_rotating) b->SetAngularVelocity(rb->m_savedAngularVelocity);
        rb->m_moveTarget.reset();
        rb->m_rotateTarget.reset();
        rb->m_moving = rb->m_rotating = false;
    }
}

void PhysicsWorld::WriteBack() {
    // Parents before children: a child body written first would be dragged off its pose by its parent.
    m_writeOrder.assign(m_bodies.begin(), m_bodies.end());
    std::sort(m_writeOrder.begin(), m_writeOrder.end(), [](const Rigidbody2D* x, const Rigidbody2D* y) {
        const int dx = Depth(x->gameObject()), dy = Depth(y->gameObject());
        // Bodies at equal depth go by creation number, so the order does not depend on how
        // SwapRemove has shuffled the list.
        return dx != dy ? dx < dy : x->CreationSequence() < y->CreationSequence();
    });
    for (Rigidbody2D* rb : m_writeOrder) {
        const b2Body* b = rb->m_body;
        const Vec2 p = FromB2(b->GetPosition());
        const float a = b->GetAngle();
        const bool moved = p != rb->m_stepStartPosition;
        const bool turned = a != rb->m_stepStartAngle;
        // A body that did not move keeps its transform, which may have been carried by a parent
        // meanwhile; the next step then teleports it there.
        if (!moved && !turned) continue;
        Transform& t = rb->transform();
        // Physics has no z, so the transform keeps the one it had.
        if (moved) t.SetPosition({p.x, p.y, t.position().z});
        if (turned) {
            Vec3 e = t.eulerAngles();
            e.z = a * kRadToDeg;
            t.SetEulerAngles(e);
        }
        // Record what the transform now reports, so rounding in the parent chain is not taken for a move.
        const Vec3 now = t.position();
        rb->m_syncedPosition = {now.x, now.y};
        rb->m_syncedAngle = t.eulerAngles().z;
    }
}

void PhysicsWorld::Step3D(float dt) {
    const Vec3 gravity{Physics2D::kGravity.x, Physics2D::kGravity.y, 0.0f};
    for (Rigidbody* rb : m_bodies3d) {
        rb->SyncFromTransform();
        rb->Integrate(dt, gravity);
    }
}

namespace {
class OverlapQuery : public b2QueryCallback {
public:
    b2Fixture* self = nullptr;
    Collider2D* selfCollider = nullptr;
    std::vector<std::pair<Collider2D*, Collider2D*>>* out = nullptr;

    bool ReportFixture(b2Fixture* other) override {
        // Colliders on the same body move as one and do not report each other.
        if (other->GetBody() == self->GetBody()) return true;
        // At least one of the two must be a trigger; a pair of solids is left to collision.
        if (!self->IsSensor() && !other->IsSensor()) return true;
        Collider2D* oc = ColliderOf(other);
        // Two moving bodies see each other; the collider created first reports the pair.
        if (other->GetBody()->GetType() != b2_staticBody &&
            oc->CreationSequence() < selfCollider->CreationSequence())
            return true;
        // The query compares bounding boxes, which can meet while the shapes do not, so the real
        // shapes are tested here. Circles and polygons have a single child, hence index 0 on both
        // sides.
        if (!b2TestOverlap(self->GetShape(), 0, other->GetShape(), 0, self->GetBody()->GetTransform(),
                           other->GetBody()->GetTransform()))
            return true;
        out->emplace_back(selfCollider, oc);
        return true;
    }
};
}  // namespace

void PhysicsWorld::FindOverlaps() {
    std::vector<std::pair<Collider2D*, Collider2D*>> raw;
    OverlapQuery query;
    query.out = &raw;
    for (Rigidbody2D* rb : m_bodies) {
        b2Body* b = rb->m_body;
        // The search starts from enabled dynamic and kinematic bodies alone, so two static
        // colliders do not report each other. Sleeping bodies are searched too; skipping them
        // would make their lasting overlaps look like exits.
        if (b->GetType() == b2_staticBody || !b->IsEnabled()) continue;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, b->GetTransform(), 0);
            query.self = f;
            query.selfCollider = ColliderOf(f);
            m_world->QueryAABB(&query, box);
            for (const StaticTrigger& st : m_staticTriggers)
                if (b2TestOverlap(box, st.box) &&
                    b2TestOverlap(f->GetShape(), 0, st.shape(), 0, b->GetTransform(), st.xf))
                    raw.emplace_back(query.selfCollider, st.collider);
        }
    }
    m_found.clear();
    m_found.reserve(raw.size());
    for (auto [x, y] : raw) {
        // Putting the earlier created collider first gives a pair the same key whichever side
        // found it, so it can be matched with the previous step.
        if (x->CreationSequence() > y->CreationSequence()) std::swap(x, y);
        m_found.push_back({x->CreationSequence(), y->CreationSequence(), WeakRef(x), WeakRef(y)});
    }
    std::sort(m_found.begin(), m_found.end());
    m_found.erase(std::unique(m_found.begin(), m_found.end(),
                              [](const Overlap& p, const Overlap& q) { return p.SamePair(q); }),
                  m_found.end());

    // Exits first, then enters, each in the order the colliders were created.
    m_notices.clear();
    // Both lists are sorted alike, so one pass compares them. If the old pairs are 1-2 and 1-5 and
    // the new ones 1-5 and 2-3, then 1-2 becomes an exit, 2-3 an enter, and 1-5 advances both
    // indices without a notice.
    size_t i = 0, j = 0;
    std::vector<Notice> enters;
    while (i < m_overlaps.size() || j < m_found.size()) {
        if (j == m_found.size() || (i < m_overlaps.size() && m_overlaps[i] < m_found[j])) {
            m_notices.push_back({m_overlaps[i++], false});
        } else if (i == m_overlaps.size() || m_found[j] < m_overlaps[i]) {
            enters.push_back({m_found[j++], true});
        } else {
            ++i;
            ++j;
        }
    }
    m_notices.insert(m_notices.end(), enters.begin(), enters.end());
    // The new pairs become the baseline before handlers run, so a collider removed by a handler is
    // dropped from the current list and not from an outdated one.
    m_overlaps.swap(m_found);
}

void PhysicsWorld::DeliverSide(Collider2D* self, Collider2D* other, bool enter) {
    GameObject* own = self->gameObject();
    GameObject* carrier = self->m_attachedBody ? self->m_attachedBody->gameObject() : nullptr;
    // Handlers may add or destroy components, so the receivers are gathered first as weak
    // references and looked up again one by one. The carrier's components are notified as well
    // when the carrier is a different object; a collider on the body's own object does not cause
    // double notices.
    std::vector<WeakRef> targets;
    for (GameObject* o : {own, carrier != own ? carrier : nullptr})
        if (o)
            for (const auto& comp : o->components()) targets.emplace_back(comp.get());
    for (const WeakRef& ref : targets) {
        // Stop once either side has left the world: no notices into objects being torn down.
        if (!InWorld(self) || !InWorld(other)) return;
        auto* comp = static_cast<Component*>(ref.Get());
        if (!comp || comp->IsDestroying()) continue;
        const char* what = enter ? "OnTriggerEnter2D" : "OnTriggerExit2D";
        Guarded(what, comp, [&] {
            if (enter)
                comp->OnTriggerEnter2D(other);
            else
                comp->OnTriggerExit2D(other);
        });
    }
}

void PhysicsWorld::Deliver() {
    if (m_notices.empty()) return;
    // Handlers may add or remove colliders, which edits the overlap list but never this copy.
    std::vector<Notice> notices;
    notices.swap(m_notices);
    for (const Notice& n : notices) {
        auto* a = static_cast<Collider2D*>(n.pair.a.Get());
        auto* b = static_cast<Collider2D*>(n.pair.b.Get());
        // An earlier handler may have caused either collider to be freed, in which case the pair
        // is passed over.
        if (!a || !b) continue;
        DeliverSide(a, b, n.enter);
        DeliverSide(b, a, n.enter);
    }
    notices.clear();
    if (m_notices.empty()) m_notices.swap(notices);  // keep the capacity
}

void PhysicsWorld::Step(float dt) {
    // Besides having nothing to simulate, a zero dt would break the division that turns move
    // targets into velocities.
    if (dt <= 0.0f) return;
    World();
    SyncFromScene(dt);
    m_world->Step(dt, Physics2D::kVelocityIterations, Physics2D::kPositionIterations);
    FinishMoves();
    // Transforms are written before overlaps are delivered, so trigger handlers read the poses of
    // this step.
    WriteBack();
    Step3D(dt);
    FindOverlaps();
    Deliver();
}

void PhysicsWorld::Reset() {
    // The components outlive the world, so their pointers into it are cleared before it goes. An
    // index of -1 makes a later removal return at once and lets the component register again.
    // Pending overlaps are discarded without exit notices.
    for (Rigidbody2D* rb : m_bodies) {
        rb->m_body = nullptr;
        rb->m_registryIndex = -1;
    }
    for (Collider2D* c : m_colliders) {
        c->m_fixture = nullptr;
        c->m_staticBody = nullptr;
        c->m_triggerSlot = -1;
        c->m_attachedBody = nullptr;
        c->m_built = false;
        c->m_registryIndex = -1;
    }
    for (Rigidbody* rb : m_bodies3d) rb->m_registryIndex = -1;
    m_bodies.clear();
    m_colliders.clear();
    m_staticTriggers.clear();
    m_bodies3d.clear();
    m_overlaps.clear();
    m_found.clear();
    m_notices.clear();
    m_writeOrder.clear();
    // Destroying the Box2D world frees its bodies and fixtures together, so they need no separate
    // removal above.
    m_world.reset();
}

}  // namespace detail
}  // namespace eng
