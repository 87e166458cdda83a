#include "scene/MainScene.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "frame/DontDestroySingleton.h"
#include "frame/StartSceneSetting.h"
#include "frame/TarvokCanvasSingleton.h"
#include "scene/AwayScene.h"
#include "scene/FlightScene.h"
#include "scene/ProgressionScene.h"
#include "scene/ServicesScene.h"
#include "scene/SkinsScene.h"
#include "scene/SkyScene.h"
#include "scene/UpgradesScene.h"

namespace {

// The services kit's canvas and its singleton objects; the first copy persists, the copies a
// reload brings along remove themselves.
void BuildKitObjects() {
    eng::GameObject* canvas = eng::GameObject::Create("TarvokCanvas");
    canvas->AddComponent<eng::ui::Canvas>([](eng::ui::Canvas& c) { c.SetSortingOrder(1000); });
    eng::GameObject* keeper = eng::GameObject::Create("CanvasKeeper", &canvas->transform());
    keeper->AddComponent<eng::ui::RectTransform>();
    keeper->AddComponent<TarvokCanvasSingleton>();
    eng::GameObject::Create("TarvokServices")->AddComponent<DontDestroySingleton>();
}

}  // namespace

void BuildMainScene() {
    // First, so that the start-up runs before any other game code needs the dispatcher.
    eng::GameObject::Create("StartScene")->AddComponent<StartSceneSetting>();
    BuildKitObjects();
    BuildFlightScene();
    BuildProgressionScene();
    BuildUpgradesScene();
    BuildAwayScene();
    BuildSkinsScene();
    // After the rockets: it dresses the ones the builders above made.
    BuildSkyScene();
    // Last: its windows draw over every other window.
    BuildServicesScene();
}
