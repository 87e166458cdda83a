#pragma once
// Keeps the services kit's canvas alive across scene loads: the first copy enabled in a run makes
// its parent object persistent; every copy a reloaded scene brings along destroys its own parent.
// Sits on a child of the canvas object that is to persist.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "platform/KitCanvas.h"

class TarvokCanvasSingleton : public KitCanvas {
public:
    // The object of the copy that persists; a destroyed object counts as empty.
    static inline eng::Handle<eng::GameObject> s_instance;

    void OnEnable() override;
};
