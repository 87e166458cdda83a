#pragma once
// Boxes of a screenshot report (`[x, y, w, h]` in window pixels), for the layout tests that read
// what the window drew where.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace sdl_test {

struct Box {
    float x = 0, y = 0, w = 0, h = 0;
    bool Empty() const { return w <= 0 || h <= 0; }
    float Area() const { return std::max(0.0f, w) * std::max(0.0f, h); }
    Box Intersect(const Box& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // More than a sliver in common: over a pixel each way and over `minArea` square pixels.
    bool Overlaps(const Box& o, float minArea = 4.0f) const {
        const Box i = Intersect(o);
        return i.w > 1.0f && i.h > 1.0f && i.Area() > minArea;
    }
    bool Contains(const Box& o, float pad) const {
        return o.x >= x - pad && o.y >= y - pad && o.x + o.w <= x + w + pad && o.y + o.h <= y + h + pad;
    }
    Box Union(const Box& o) const {
        if (Area() <= 0) return o;
        const float x0 = std::min(x, o.x), y0 = std::min(y, o.y);
        return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
    }
    std::string Text() const {
        std::ostringstream s;
        s << "[" << x << ", " << y << ", " << w << ", " << h << "]";
        return s.str();
    }
};

inline Box BoxOf(const nlohmann::json& r) {
    return {r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
}

}  // namespace sdl_test
