/*
 * Works out world values by walking up the parent chain on each call, and turns world values back
 * into local ones when they are set; no world matrix is stored. The tree itself lives in the
 * GameObjects, whose m_children own the child objects, so SetParent and SetAsLastSibling move
 * owning pointers between or within lists. Changes are stamped through Touch, which UnchangedSince
 * relies on.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace eng {

Transform* Transform::parent() const {
    return m_object->m_parent ? &m_object->m_parent->m_transform : nullptr;
}

Mat4 Transform::LocalToWorld() const {
    Mat4 local = LocalMatrix();
    const GameObject* p = m_object->m_parent;
    return p ? p->m_transform.LocalToWorld() * local : local;
}

Vec3 Transform::position() const {
    const GameObject* p = m_object->m_parent;
    return p ? p->m_transform.LocalToWorld().MultiplyPoint(m_localPosition) : m_localPosition;
}

void Transform::SetPosition(Vec3 world) {
    const GameObject* p = m_object->m_parent;
    m_localPosition = p ? p->m_transform.WorldToLocal().MultiplyPoint(world) : world;
    Touch();
}

Vec3 Transform::eulerAngles() const {
    Vec3 e = m_localEuler;
    for (const GameObject* p = m_object->m_parent; p; p = p->m_parent) e += p->m_transform.m_localEuler;
    return e;
}

void Transform::SetEulerAngles(Vec3 world) {
    const GameObject* p = m_object->m_parent;
    // Angles are not wrapped: a world angle of 10 under a chain adding up to 350 is stored as
    // -340.
    m_localEuler = p ? world - p->m_transform.eulerAngles() : world;
    Touch();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = m_localScale;
    for (const GameObject* p = m_object->m_parent; p; p = p->m_parent) {
        const Vec3 ps = p->m_transform.m_localScale;
        s = {s.x * ps.x, s.y * ps.y, s.z * ps.z};
    }
    return s;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* o = m_object;
    GameObject* np = newParent ? newParent->m_object : nullptr;
    if (np == o->m_parent) {
        return;
    }
    for (GameObject* a = np; a; a = a->m_parent)
        if (a == o) return;  // cannot move under its own child
    // World values are taken while the old parent is still linked; after the move the same getters
    // would go through the new one.
    const Vec3 wp = position();
    const Vec3 we = eulerAngles();
    const Vec3 ws = lossyScale();
    Scene* scene = o->m_scene;
    std::unique_ptr<GameObject> owned = o->Detach();
    if (!owned) return;
    if (np) {
        o->m_parent = np;
        o->SetSceneRecursive(np->m_scene, np->m_isAsset);
        np->m_children.push_back(std::move(owned));
    } else {
        o->m_parent = nullptr;
        scene->m_roots.push_back(std::move(owned));
    }
    if (worldPositionStays) {
        SetPosition(wp);
        SetEulerAngles(we);
        if (np) {
            const Vec3 ps = np->m_transform.lossyScale();
            // A world scale of 6 under a parent scale of 2 is stored as 3. On an axis where the
            // parent's scale is 0 no division is possible, so the world value is stored as it is.
            // This write bypasses SetLocalScale, so the Touch below must come after it.
            m_localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                            ps.z != 0 ? ws.z / ps.z : ws.z};
        } else {
            m_localScale = ws;
        }
    }
    Touch();
    o->SetHierarchyActive(np ? np->m_activeInHierarchy : true);
}

bool Transform::UnchangedSince(uint64_t stamp) const {
    // Touch stamps only the transform that changed, not its children, so a moved ancestor is found
    // only by walking up.
    for (const GameObject* o = m_object; o; o = o->m_parent)
        if (o->m_transform.m_stamp > stamp) return false;
    return true;
}

size_t Transform::childCount() const {
    return m_object->m_children.size();
}
Transform* Transform::GetChild(size_t i) const {
    return i < m_object->m_children.size() ? &m_object->m_children[i]->m_transform : nullptr;
}

// Follows the first child with a matching name at each level and does not go back to try a twin.
// An empty path gives nullptr, and one trailing slash makes no difference: "a/" finds the same as
// "a".
Transform* Transform::Find(std::string_view path) const {
    const GameObject* cur = m_object;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& ch : cur->m_children)
            if (ch->m_name == part) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return cur == m_object ? nullptr : const_cast<Transform*>(&cur->m_transform);
}

int Transform::GetSiblingIndex() const {
    const auto* list = m_object->OwningList();
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == m_object) return static_cast<int>(i);
    return 0;
}

void Transform::SetAsLastSibling() {
    auto* list = m_object->OwningList();
    if (!list) return;
    for (auto it = list->begin(); it != list->end(); ++it)
        if (it->get() == m_object) {
            // The pointer is moved out first; erasing the slot while it still owned the object
            // would destroy it, and this transform with it.
            auto owned = std::move(*it);
            list->erase(it);
            list->push_back(std::move(owned));
            return;
        }
}

}  // namespace eng
