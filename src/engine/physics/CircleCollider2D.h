#pragma once
// A circle in the object's local frame; the larger of the object's x and y scales sets its radius.
#include "engine/physics/Collider2D.h"

namespace eng {

class CircleCollider2D : public Collider2D {
public:
    // In the object's unscaled local units.
    float radius() const { return m_radius; }
    void SetRadius(float r) { m_radius = r; }

protected:
    ColliderGeometry Geometry(const Affine2& toBody) const override;

private:
    float m_radius = 0.5f;
};

}  // namespace eng
