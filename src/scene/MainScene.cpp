#include "scene/MainScene.h"

#include "engine/GameObject.h"
#include "scene/FlightScene.h"
#include "scene/ProgressionScene.h"

void BuildMainScene() {
    BuildFlightScene();
    BuildProgressionScene();
}
