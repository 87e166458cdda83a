#pragma once
// Lets the scene or an animation return an object to its pool without code.
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace VornPoolObject {

class DespawnScript : public eng::Component {
public:
    // The object to return, set in the scene.
    eng::Handle<eng::GameObject> DeapawnObject;

    // Called from the scene or an animation event, never from code.
    void Despawn();
};

}  // namespace VornPoolObject
