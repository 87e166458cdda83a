#pragma once
// A ribbon that follows its object through the world: the object's world position is recorded
// as it moves (a new point once it is `minVertexDistance` from the last one), and each point fades
// out `time` seconds of scaled time after it was laid. Width and colour run from the start (at
// the object) to the end (the oldest point). Points are laid and aged in the render pass, before
// the visibility notices; a disabled trail (or one on a deactivated object) is cleared.
#include <vector>

#include "engine/MathTypes.h"
#include "engine/render/Renderer.h"

namespace eng {

class TrailRenderer : public Renderer {
public:
    TrailRenderer();
    ~TrailRenderer() override;

    float time() const { return m_time; }
    // Seconds a point lives; negative counts as 0.
    void SetTime(float seconds);
    float startWidth() const { return m_startWidth; }
    float endWidth() const { return m_endWidth; }
    // Negative widths count as 0.
    void SetWidths(float start, float end);
    Color startColor() const { return m_startColor; }
    Color endColor() const { return m_endColor; }
    void SetColors(Color start, Color end) {
        m_startColor = start;
        m_endColor = end;
    }
    float minVertexDistance() const { return m_minVertexDistance; }
    void SetMinVertexDistance(float d) { m_minVertexDistance = d > 0.0f ? d : 0.0f; }
    // While off no points are laid; the laid ones still fade out.
    bool emitting() const { return m_emitting; }
    void SetEmitting(bool on) { m_emitting = on; }
    // Drops every point.
    void Clear() { m_points.clear(); }

    // World positions from the oldest point to the newest.
    int positionCount() const { return static_cast<int>(m_points.size()); }
    Vec3 GetPosition(int index) const;
    // Along the trail: 0 at the newest point, 1 at the oldest.
    float WidthAt(float t) const { return Lerp(m_startWidth, m_endWidth, Clamp01(t)); }
    Color ColorAt(float t) const { return Lerp(m_startColor, m_endColor, Clamp01(t)); }

    Bounds bounds() const override;
    bool HasContent() const override { return m_points.size() >= 2; }

    void Awake() override;
    void OnDisable() override;

private:
    friend struct TrailRendererAccess;
    struct Point {
        Vec3 position;
        float laid = 0.0f;  // on this trail's clock
    };
    void Advance(float scaledDelta);

    float m_time = 5.0f;
    float m_startWidth = 1.0f;
    float m_endWidth = 1.0f;
    Color m_startColor = Color::White();
    Color m_endColor = Color::White();
    float m_minVertexDistance = 0.1f;
    bool m_emitting = true;
    bool m_registered = false;
    float m_clock = 0.0f;
    std::vector<Point> m_points;
};

}  // namespace eng
