#pragma once
// The services kit's generic singleton base: the first instance of T to wake is the instance and
// is set up through Init; a later one (a reloaded scene bringing its copy along) destroys its own
// object without being set up.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

template <class T>
class KitSingleton : public eng::Component {
public:
    // The live instance, or nullptr. Valid for the current call.
    static T* Instance() { return s_instance.Get(); }

    void Awake() override {
        if (T* live = s_instance.Get(); live && live != this && !live->IsDestroying()) {
            eng::Destroy(gameObject());
            return;
        }
        s_instance = static_cast<T*>(this);
        Init();
    }
    // Overrides call this from their own OnDestroy.
    void OnDestroy() override {
        if (s_instance.Get() == this) s_instance.Reset();
    }

protected:
    // The game's set-up of the instance.
    virtual void Init() {}

private:
    static inline eng::Handle<T> s_instance;
};
