#include "engine/Find.h"

#include <algorithm>
#include <cstdint>
#include <typeinfo>
#include <unordered_map>

#include "engine/EngineRuntime.h"
#include "engine/Scene.h"

namespace eng {

using detail::EngineRuntime;

namespace {

// The registry's live components grouped by their complete class, each group in registry order.
// A search asks one member of each group whether it is of the searched type: the answer holds for
// the whole group, as a class's cast answer is the same for all its instances. Entries are added
// as the registry grows (it only grows, between the compactions here and the engine's reset).
struct ComponentIndex {
    struct Group {
        std::vector<uint32_t> positions;  // ascending registry positions
    };
    std::vector<Group> groups;
    // By class number (see ComponentCast) where the component has one, else by its type.
    std::vector<int32_t> groupOfClass;
    std::unordered_map<const std::type_info*, size_t> groupOf;
    // Per search, each group's answer as far as asked: 1 yes, 0 no, -1 not asked yet.
    std::unordered_map<bool (*)(Component*), std::vector<int8_t>> answers;
    size_t indexed = 0;  // registry entries sorted into groups so far
    // Registry size at which dead entries are counted next: searches that meet only their own
    // classes no longer count them on the way, and pooled objects leave a dead entry each.
    size_t countDeadAt = 256;

    void Reset() {
        groups.clear();
        groupOfClass.clear();
        groupOf.clear();
        answers.clear();
        indexed = 0;
        countDeadAt = 256;
    }
};

ComponentIndex& Index() {
    static ComponentIndex index;
    return index;
}

void Compact(EngineRuntime& rt) {
    rt.registry.erase(std::remove_if(rt.registry.begin(), rt.registry.end(),
                                     [](const auto& e) { return !e.first.Alive(); }),
                      rt.registry.end());
    rt.registryDead = 0;
    Index().Reset();
}

size_t GroupOf(ComponentIndex& index, Component* c) {
    if (const uint32_t id = c->ClassId(); id != 0) {
        if (index.groupOfClass.size() <= id) index.groupOfClass.resize(id + 1, -1);
        int32_t& group = index.groupOfClass[id];
        if (group < 0) {
            group = static_cast<int32_t>(index.groups.size());
            index.groups.emplace_back();
        }
        return static_cast<size_t>(group);
    }
    auto [it, added] = index.groupOf.try_emplace(&typeid(*c), index.groups.size());
    if (added) index.groups.emplace_back();
    return it->second;
}

ComponentIndex& CaughtUpIndex() {
    auto& rt = EngineRuntime::Get();
    auto& index = Index();
    if (rt.registry.size() < index.indexed) index.Reset();  // emptied and not reset: start again
    if (rt.registry.size() >= index.countDeadAt) {
        size_t dead = 0;
        for (const auto& e : rt.registry) dead += !e.first.Alive();
        if (dead * 2 > rt.registry.size()) Compact(rt);
        index.countDeadAt = std::max<size_t>(256, rt.registry.size() * 2);
    }
    for (; index.indexed < rt.registry.size(); ++index.indexed) {
        const auto& e = rt.registry[index.indexed];
        // A component already on its way out is never visited again, and its class may be
        // halfway torn down: it stays out of the groups.
        if (!e.first.Alive() || e.second->IsDestroying()) continue;
        index.groups[GroupOf(index, e.second)].positions.push_back(static_cast<uint32_t>(index.indexed));
    }
    return index;
}

// Registry positions of the live components for which `isA` holds, ascending.
std::vector<uint32_t> PositionsOf(bool (*isA)(Component*)) {
    auto& rt = EngineRuntime::Get();
    auto& index = CaughtUpIndex();
    std::vector<uint32_t> out;
    size_t groupsTaken = 0;
    std::vector<int8_t>& answers = index.answers[isA];
    answers.resize(index.groups.size(), -1);
    for (size_t gi = 0; gi < index.groups.size(); ++gi) {
        const auto& g = index.groups[gi];
        if (answers[gi] < 0) {
            // Asked of a member that is still whole; a group with none left has nothing to give.
            for (uint32_t i : g.positions) {
                const auto& e = rt.registry[i];
                if (e.first.Alive() && !e.second->IsDestroying()) {
                    answers[gi] = isA(e.second) ? 1 : 0;
                    break;
                }
            }
        }
        if (answers[gi] != 1) continue;
        out.insert(out.end(), g.positions.begin(), g.positions.end());
        ++groupsTaken;
    }
    if (groupsTaken > 1) std::sort(out.begin(), out.end());
    return out;
}

// Placing a component costs a climb to its root; past this many, one walk of the trees is cheaper.
constexpr size_t kMostToPlace = 64;

// Where a component stands in the hierarchy order of the loaded scenes: scene, root, the child
// index at each level, then -1 (an object's own components come before its children's) and its
// place among its object's components. Empty when the component is not under a loaded scene's
// root that is still standing.
std::vector<int64_t> PlaceOf(const Component* c, const std::vector<Scene*>& scenes) {
    std::vector<int64_t> place;
    const GameObject* object = c->gameObject();
    const auto& own = object->components();
    const auto at = std::find_if(own.begin(), own.end(), [&](const auto& o) { return o.get() == c; });
    if (at == own.end()) return {};
    place.push_back(at - own.begin());
    place.push_back(-1);
    const GameObject* o = object;
    for (; o->parent(); o = o->parent()) {
        const auto& siblings = o->parent()->children();
        const auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == o; });
        if (it == siblings.end()) return {};
        place.push_back(it - siblings.begin());
    }
    if (o->IsDestroying()) return {};
    for (size_t s = 0; s < scenes.size(); ++s) {
        const auto& roots = scenes[s]->roots();
        const auto it = std::find_if(roots.begin(), roots.end(), [&](const auto& r) { return r.get() == o; });
        if (it == roots.end()) continue;
        place.push_back(it - roots.begin());
        place.push_back(static_cast<int64_t>(s));
        std::reverse(place.begin(), place.end());
        return place;
    }
    return {};
}

}  // namespace

namespace detail {

void ForEachLiveComponent(const std::function<bool(Component*)>& visit) {
    auto& rt = EngineRuntime::Get();
    // Compact now and then; entries of freed components test dead through their handle.
    if (rt.registry.size() > 64 && rt.registryDead * 2 > rt.registry.size()) Compact(rt);
    size_t dead = 0;
    const size_t n = rt.registry.size();
    for (size_t i = 0; i < n; ++i) {
        const auto& e = rt.registry[i];
        if (!e.first.Alive()) {
            ++dead;
            continue;
        }
        Component* c = e.second;
        if (c->IsDestroying() || c->gameObject()->isAsset()) continue;
        if (!visit(c)) break;
    }
    rt.registryDead = std::max(rt.registryDead, dead);
}

void ForEachLiveComponentOf(bool (*isA)(Component*), const std::function<bool(Component*)>& visit) {
    auto& rt = EngineRuntime::Get();
    for (uint32_t i : PositionsOf(isA)) {
        const auto& e = rt.registry[i];
        if (!e.first.Alive()) continue;
        Component* c = e.second;
        if (c->IsDestroying() || c->gameObject()->isAsset()) continue;
        if (!visit(c)) break;
    }
}

bool CollectInLoadedScenes(bool (*isA)(Component*), std::vector<Component*>& out) {
    auto& rt = EngineRuntime::Get();
    const std::vector<uint32_t> positions = PositionsOf(isA);
    if (positions.size() > kMostToPlace) return false;
    const std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    std::vector<std::pair<std::vector<int64_t>, Component*>> placed;
    for (uint32_t i : positions) {
        const auto& e = rt.registry[i];
        if (!e.first.Alive() || e.second->IsDestroying()) continue;
        if (auto place = PlaceOf(e.second, scenes); !place.empty())
            placed.emplace_back(std::move(place), e.second);
    }
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.clear();
    for (const auto& p : placed) out.push_back(p.second);
    return true;
}

void ResetComponentIndex() {
    Index().Reset();
}

}  // namespace detail

namespace {
GameObject* FindByNameUnder(GameObject* o, std::string_view name, bool includeInactive) {
    if (o->IsDestroying()) return nullptr;
    if (!includeInactive && !o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    for (const auto& ch : o->children())
        if (GameObject* f = FindByNameUnder(ch.get(), name, includeInactive)) return f;
    return nullptr;
}
}  // namespace

GameObject* FindObjectByName(std::string_view name, bool includeInactive) {
    for (Scene* s : SceneManager::LoadedScenes())
        for (const auto& root : s->roots())
            if (GameObject* f = FindByNameUnder(root.get(), name, includeInactive)) return f;
    return nullptr;
}

}  // namespace eng
