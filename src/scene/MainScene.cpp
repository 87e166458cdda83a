#include "scene/MainScene.h"

#include "engine/GameObject.h"
#include "scene/FlightScene.h"

void BuildMainScene() {
    BuildFlightScene();
}
