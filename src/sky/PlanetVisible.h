#pragma once
// The planet's picture: the sprite of the current world's next planet, a white placeholder until it
// first comes into view, and a new slide each time it comes into view.
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "sky/PlanetBackgroundController.h"

class PlanetVisible : public eng::Component {
public:
    eng::Handle<PlanetBackgroundController> Controller;
    eng::Handle<eng::SpriteRenderer> ImagePlanet;
    eng::Handle<eng::SpriteRenderer> ImageWhite;
    // One sprite name per world stage.
    std::vector<std::string> Planets;

    void Start() override;
    void OnBecameVisible() override;
};
