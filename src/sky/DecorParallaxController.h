#pragma once
// The decor layer: decor pieces that come into view become children of this object and move with
// its layer.
#include "engine/Handle.h"
#include "frame/MonoSingleton.h"
#include "sky/ParallaxLayer.h"

class DecorParallaxController : public MonoSingleton<DecorParallaxController> {
public:
    eng::Handle<ParallaxLayer> layer;
};
