#pragma once
// An axis-aligned box in the object's local frame, scaled and turned with the object.
#include "engine/physics/Collider2D.h"

namespace eng {

class BoxCollider2D : public Collider2D {
public:
    // Full width and height in the object's unscaled local units.
    Vec2 size() const { return m_size; }
    void SetSize(Vec2 s) { m_size = s; }

protected:
    ColliderGeometry Geometry(const Affine2& toBody) const override;

private:
    Vec2 m_size{1.0f, 1.0f};
};

}  // namespace eng
