#pragma once
// One scene: a name and the top-level objects it owns. One scene is active at a time, a
// persistent scene holds the objects that survive loads (see SceneManager), and prefab templates
// live in a scene of their own that never wakes (see Prefabs).
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"

namespace eng {

class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    ~Scene();
    const std::string& name() const { return m_name; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return m_roots; }
    size_t rootCount() const { return m_roots.size(); }

private:
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    friend class SceneManager;
    friend class Prefabs;
    std::string m_name;
    std::vector<std::unique_ptr<GameObject>> m_roots;
};

}  // namespace eng
