#pragma once
// Finding objects and components by type or name in the loaded scenes.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "engine/TypeCastCache.h"

namespace eng {

namespace detail {
void ForEachLiveComponent(const std::function<bool(Component*)>& visit);

// Every T on `object` and below it, inactive ones included, in hierarchy order.
template <class T>
void CollectAllInChildren(const GameObject* object, std::vector<T*>& out) {
    for (const auto& c : object->components())
        if (!c->IsDestroying())
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
    for (const auto& ch : object->children()) CollectAllInChildren<T>(ch.get(), out);
}
}  // namespace detail

// The first T on an active object, persistent ones included, in creation order.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    detail::ForEachLiveComponent([&](Component* c) {
        if (c->gameObject()->activeInHierarchy())
            if (auto* t = ComponentCast<T>(c)) {
                found = t;
                return false;
            }
        return true;
    });
    return found;
}

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    detail::ForEachLiveComponent([&](Component* c) {
        if (c->gameObject()->activeInHierarchy())
            if (auto* t = ComponentCast<T>(c)) out.push_back(t);
        return true;
    });
    return out;
}

// Every T under the roots of the loaded scenes, inactive included, in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfTypeAll() {
    std::vector<T*> out;
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& root : s->roots())
            if (!root->IsDestroying()) detail::CollectAllInChildren<T>(root.get(), out);
    return out;
}

// The first object with this name, active ones only unless asked; nullptr when there is none.
GameObject* FindObjectByName(std::string_view name, bool includeInactive = false);

}  // namespace eng
