#pragma once
// Shows the button of a planet that only the special event grants, once its stored key is set.
#include <string>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class CustomPlanetController : public eng::Component {
public:
    std::string PlanetID;                    // the stored key; anything but 0 shows the button
    eng::Handle<eng::GameObject> ButtonBox;  // the planet button

    void OnEnable() override;
};
