#include "scene/MainScene.h"

#include "engine/GameObject.h"
#include "scene/FlightScene.h"
#include "scene/UpgradesScene.h"

void BuildMainScene() {
    BuildFlightScene();
    BuildUpgradesScene();
}
