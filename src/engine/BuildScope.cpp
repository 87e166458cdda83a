#include "engine/BuildScope.h"

#include <vector>

#include "engine/Component.h"
#include "engine/EngineRuntime.h"
#include "engine/GameObject.h"

namespace eng {

using detail::EngineRuntime;

BuildScope::BuildScope() {
    ++EngineRuntime::Get().buildDepth;
}
BuildScope::~BuildScope() {
    if (--EngineRuntime::Get().buildDepth == 0) Close();
}

// Objects activated during the build first, in the order they came, then every component added
// during the build: Awake and OnEnable run now, as after a scene or prefab load.
void BuildScope::Close() {
    auto& rt = EngineRuntime::Get();
    auto objects = std::move(rt.pendingActivation);
    rt.pendingActivation.clear();
    auto comps = std::move(rt.pendingAwake);
    rt.pendingAwake.clear();
    for (const WeakRef& ref : objects) {
        auto* o = static_cast<GameObject*>(ref.Get());
        if (!o || !o->activeInHierarchy()) continue;
        std::vector<Component*> list;
        for (auto& c : o->components()) list.push_back(c.get());
        for (Component* c : list) c->Activate();
    }
    for (const WeakRef& ref : comps) {
        auto* c = static_cast<Component*>(ref.Get());
        if (c) c->Activate();
    }
}

}  // namespace eng
