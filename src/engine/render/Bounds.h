#pragma once
// An axis-aligned box in world space, as renderers report what they cover.
#include <algorithm>

#include "engine/MathTypes.h"

namespace eng {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size on each axis, never negative

    constexpr Bounds() = default;
    constexpr Bounds(Vec3 c, Vec3 size) : center(c), extents(size * 0.5f) {}
    static constexpr Bounds FromMinMax(Vec3 lo, Vec3 hi) { return Bounds((lo + hi) * 0.5f, hi - lo); }

    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr Vec3 size() const { return extents * 2.0f; }

    void Encapsulate(Vec3 p) {
        Vec3 lo = min(), hi = max();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        *this = FromMinMax(lo, hi);
    }
    void Encapsulate(const Bounds& o) {
        Encapsulate(o.min());
        Encapsulate(o.max());
    }
    // Touching boxes count as intersecting, so a zero-size box on a view's edge is still seen.
    constexpr bool Intersects(const Bounds& o) const {
        const Vec3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && b0.x <= a1.x && a0.y <= b1.y && b0.y <= a1.y && a0.z <= b1.z && b0.z <= a1.z;
    }
    constexpr Rect rect2D() const {
        const Vec3 lo = min();
        return {lo.x, lo.y, extents.x * 2.0f, extents.y * 2.0f};
    }
    constexpr bool operator==(const Bounds&) const = default;
};

}  // namespace eng
