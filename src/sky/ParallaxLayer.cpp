/*
 * Keeps the shared Layers list in step with enabling and disabling, and remembers the layer's
 * starting position on first use.
 */
#include "sky/ParallaxLayer.h"

#include <algorithm>

#include "engine/GameObject.h"

eng::Vec3 ParallaxLayer::InitialPosition() {
    if (SamePosition(_initialPosition, {})) _initialPosition = transform().position();
    return _initialPosition;
}

void ParallaxLayer::OnEnable() {
    const eng::Handle<ParallaxLayer> self(this);
    // The search keeps a layer from being listed, and so moved, twice.
    if (std::find(Layers.begin(), Layers.end(), self) == Layers.end()) Layers.push_back(self);
}

void ParallaxLayer::OnDisable() {
    const eng::Handle<ParallaxLayer> self(this);
    std::erase(Layers, self);
}
