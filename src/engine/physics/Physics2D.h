#pragma once
// The run's 2D physics world (Box2D), stepped by the frame loop in fixed steps of 0.02 s. In each step:
// transforms moved by code teleport their bodies, pending move-to targets are applied, the world steps,
// bodies write their poses back to their transforms, 3D thrown-part bodies advance, and trigger enter
// and exit notices go to every component of the objects on both sides (the collider's object and,
// when it differs, the object of the body it belongs to).
//
// Trigger overlaps are found by our own pass over Box2D's broad phase after the step, because Box2D
// makes no contacts between kinematic and static bodies, and the climbing kinematic rocket must meet
// the static markers, lines and coins. Notices are collected first and delivered when the world is
// no longer stepping, so handlers may create, move, deactivate and destroy freely.
//
// A collider that leaves the world (disabled, its object deactivated, destroyed, or its body no
// longer simulated) drops its overlaps without an exit notice, as in the usual engines; if it comes
// back while still overlapping, a new enter notice follows. Disabled components on a live object still
// get notices, so a handler can enable them.
#include "engine/MathTypes.h"

namespace eng {

class Physics2D {
public:
    static constexpr Vec2 kGravity{0.0f, -9.81f};
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    // Colliders with a shape in the world at the last step (for tests and benchmarks).
    static int ColliderCount();
    // Trigger overlaps standing after the last step.
    static int OverlapCount();
};

}  // namespace eng
