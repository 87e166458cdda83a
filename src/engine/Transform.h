#pragma once
// Where an object stands: position, rotation and scale relative to its parent. Every object has
// exactly one, inside it; the tree of parents and children is the object tree.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/MathTypes.h"

namespace eng {

class GameObject;

// Position, Euler rotation (degrees) and scale relative to the parent; world values derived.
class Transform {
public:
    explicit Transform(GameObject* owner) : m_object(owner) { Touch(); }

    GameObject* gameObject() const { return m_object; }
    Transform* parent() const;

    Vec3 localPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) {
        m_localPosition = p;
        Touch();
    }
    Vec3 localEulerAngles() const { return m_localEuler; }
    void SetLocalEulerAngles(Vec3 e) {
        m_localEuler = e;
        Touch();
    }
    Vec3 localScale() const { return m_localScale; }
    void SetLocalScale(Vec3 s) {
        m_localScale = s;
        Touch();
    }

    Mat4 LocalMatrix() const { return Mat4::TRS(m_localPosition, m_localEuler, m_localScale); }
    Mat4 LocalToWorld() const;
    Mat4 WorldToLocal() const { return LocalToWorld().InverseAffine(); }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    // World rotation as the sum of the chain's Euler angles (exact for rotations about z only, the
    // only kind the 2D scene uses).
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;

    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldToLocal().MultiplyPoint(world); }

    // Moves the object under `newParent` (nullptr: the top level of its scene). With
    // worldPositionStays the world position, rotation and scale are kept, else the local values.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    size_t childCount() const;
    Transform* GetChild(size_t index) const;
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();

    // Change stamps, so that what is worked out from the world matrix can be kept while nothing
    // moves: every change of a transform's local values or parent takes the next value of one
    // clock. A value taken from Now() stays valid while UnchangedSince(it) holds, that is while
    // neither this transform nor any of its parents has changed since.
    static uint64_t Now() { return s_clock; }
    bool UnchangedSince(uint64_t stamp) const;

private:
    friend class GameObject;
    void Touch() { m_stamp = ++s_clock; }

    static inline uint64_t s_clock = 0;
    GameObject* m_object;
    uint64_t m_stamp = 0;
    Vec3 m_localPosition;
    Vec3 m_localEuler;
    Vec3 m_localScale{1, 1, 1};
};

}  // namespace eng
