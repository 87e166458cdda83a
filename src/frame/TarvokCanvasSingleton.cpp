#include "frame/TarvokCanvasSingleton.h"

void TarvokCanvasSingleton::OnEnable() {
    eng::GameObject* self = gameObject();
    // A copy without a parent stands for itself.
    eng::GameObject* holder = self->parent() ? self->parent() : self;
    eng::GameObject* kept = s_instance.Get();
    if (kept && !kept->IsDestroying()) {
        // The persistent copy switched off and on again is still the one to keep.
        if (kept != self) eng::Destroy(holder);
        return;
    }
    eng::DontDestroyOnLoad(holder);
    s_instance = self;
}
