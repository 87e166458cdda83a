#pragma once
// Inside of the physics module: the Box2D world, the live bodies and colliders, the trigger overlaps.
// Only the physics sources include this.
#include <cstdint>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "engine/Handle.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"

namespace eng::detail {

inline b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}

class PhysicsWorld {
public:
    static PhysicsWorld& Get();

    b2World& World();
    bool HasWorld() const { return m_world != nullptr; }

    void AddBody(Rigidbody2D* body);
    void RemoveBody(Rigidbody2D* body);
    void AddCollider(Collider2D* collider);
    void RemoveCollider(Collider2D* collider);
    void AddBody3D(Rigidbody* body);
    void RemoveBody3D(Rigidbody* body);
    // Overlaps of the colliders carried by `body` end silently (it stopped being simulated).
    void DropOverlapsOf(const Rigidbody2D* body);
    // Mass, damping and the like after a change of type or fixtures.
    static void ApplyMass(Rigidbody2D* body);

    void Step(float dt);
    void Reset();

    int ColliderCount() const;
    int OverlapCount() const { return static_cast<int>(m_overlaps.size()); }

private:
    struct Overlap {
        uint64_t lo = 0, hi = 0;  // creation sequences of the two colliders, lo < hi
        WeakRef a, b;             // the colliders with sequence lo and hi
        bool operator<(const Overlap& o) const { return lo != o.lo ? lo < o.lo : hi < o.hi; }
        bool SamePair(const Overlap& o) const { return lo == o.lo && hi == o.hi; }
    };
    struct Notice {
        Overlap pair;
        bool enter;
    };
    // Static triggers stay out of Box2D: they never collide, only our overlap pass reads them, and
    // coins moved every step would otherwise be re-inserted into Box2D's tree every step.
    struct StaticTrigger {
        Collider2D* collider = nullptr;
        b2PolygonShape polygon;
        b2CircleShape circle;
        bool isCircle = false;
        b2Transform xf;
        b2AABB box;
        const b2Shape* shape() const { return isCircle ? static_cast<const b2Shape*>(&circle) : &polygon; }
        void Place(Vec2 p, float degrees);
    };

    class Filter : public b2ContactFilter {
    public:
        // Triggers are handled by our own pass; Box2D only solves solid contacts.
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return !a->IsSensor() && !b->IsSensor(); }
    };

    void SyncFromScene(float dt);
    void SyncCollider(Collider2D* c);
    Rigidbody2D* FindCarrier(const Collider2D* c) const;
    void DetachCollider(Collider2D* c);
    void FinishMoves();
    void WriteBack();
    void Step3D(float dt);
    void FindOverlaps();
    void Deliver();
    void DeliverSide(Collider2D* self, Collider2D* other, bool enter);
    void DropOverlapsOf(const Collider2D* c);
    static bool InWorld(const Collider2D* c);
    template <class T>
    static void SwapRemove(std::vector<T*>& list, T* item);

    std::unique_ptr<b2World> m_world;
    Filter m_filter;
    std::vector<Rigidbody2D*> m_bodies;
    std::vector<Collider2D*> m_colliders;
    std::vector<StaticTrigger> m_staticTriggers;
    std::vector<Rigidbody*> m_bodies3d;
    std::vector<Overlap> m_overlaps;  // sorted
    std::vector<Overlap> m_found;
    std::vector<Notice> m_notices;
    std::vector<Rigidbody2D*> m_writeOrder;
};

}  // namespace eng::detail
