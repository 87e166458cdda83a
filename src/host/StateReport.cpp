#include "host/StateReport.h"

#include "engine/Scene.h"
#include "engine/Time.h"
#include "host/JsonLine.h"

std::string BuildStateLine() {
    JsonLine line;
    line.Int("frame", static_cast<int64_t>(eng::Time::frameCount()))
        .Float("time", eng::Time::time())
        .Float("realtime", eng::Time::unscaledTime())
        .Float("timeScale", eng::Time::timeScale());
    eng::Scene* scene = eng::SceneManager::ActiveScene();
    line.String("scene", scene ? scene->name() : "").Int("loads", eng::SceneManager::LoadCount());
    return line.str();
}
