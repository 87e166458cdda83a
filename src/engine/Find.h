#pragma once
// Finding objects and components by type or name in the loaded scenes.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/GameObject.h"
#include "engine/SceneManager.h"

namespace eng {

namespace detail {
void ForEachLiveComponent(const std::function<bool(Component*)>& visit);

// Whether a component is a T: what the typed searches below are handed.
template <class T>
bool IsA(Component* c) {
    return ComponentCast<T>(c) != nullptr;
}
// As ForEachLiveComponent, visiting only the components for which `isA` holds, in the same order.
// The registry's components are kept grouped by class, so a search meets only the classes it asks
// for instead of every component of the run.
void ForEachLiveComponentOf(bool (*isA)(Component*), const std::function<bool(Component*)>& visit);
// Every component for which `isA` holds under the roots of the loaded scenes, inactive ones
// included, in hierarchy order. False (and `out` untouched) when there are so many that walking
// the trees is cheaper than placing each one.
bool CollectInLoadedScenes(bool (*isA)(Component*), std::vector<Component*>& out);
// Drops the grouping; the engine calls it when it empties the registry.
void ResetComponentIndex();
}  // namespace detail

// The first T on an active object, persistent ones included, in creation order.
template <class T>
T* FindObjectOfType() {
    T* found = nullptr;
    detail::ForEachLiveComponentOf(&detail::IsA<T>, [&](Component* c) {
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
    detail::ForEachLiveComponentOf(&detail::IsA<T>, [&](Component* c) {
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
    if (std::vector<Component*> found; detail::CollectInLoadedScenes(&detail::IsA<T>, found)) {
        out.reserve(found.size());
        for (Component* c : found) out.push_back(ComponentCast<T>(c));
        return out;
    }
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& root : s->roots())
            if (!root->IsDestroying()) root->CollectInChildren<T>(out, true);
    return out;
}

// The first object with this name, active ones only unless asked; nullptr when there is none.
GameObject* FindObjectByName(std::string_view name, bool includeInactive = false);

}  // namespace eng
