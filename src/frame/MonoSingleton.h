#pragma once
// Base of every manager component: one shared access point per type. The stored instance serves
// while it lives; otherwise the first T on an active object, then the first T anywhere in the
// loaded scenes (inactive included), then a new object named after T. No duplicate check and no
// persistence: the few persistent managers make themselves persistent.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/Find.h"
#include "engine/GameObject.h"
#include "frame/Extensions.h"

namespace detail {
// The simple (unqualified) name of a type, as the object of an on-demand instance is named.
template <class T>
std::string SimpleTypeName() {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> full(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && full ? full.get() : typeid(T).name();
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}
}  // namespace detail

template <class T>
class MonoSingleton : public eng::Component {
public:
    // Never empty: creates an instance as a last resort (its Awake and OnEnable run at once).
    static T* Instance() {
        if (T* live = s_Instance.Get()) return live;
        s_Instance = eng::FindObjectOfType<T>();
        if (!s_Instance) {
            auto all = Extensions::FindObjectsOfTypeAll<T>();
            if (!all.empty()) s_Instance = all.front();
        }
        if (!s_Instance) {
            eng::GameObject* object = eng::GameObject::Create(detail::SimpleTypeName<T>());
            s_Instance = object->AddComponent<T>();
        }
        return s_Instance.Get();
    }
    static T* Single() { return Instance(); }

    // The destruction of any instance takes the stored one with it and clears the store.
    // Overrides call this from their own OnDestroy.
    void OnDestroy() override {
        if (T* live = s_Instance.Get()) eng::Destroy(live);
        s_Instance.Reset();
    }

protected:
    inline static eng::Handle<T> s_Instance;
};
