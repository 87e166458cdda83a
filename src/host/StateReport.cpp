/*
 * Builds one JSON line from the engine's clocks, the active scene and the progress SaveManager
 * holds, read afresh on each call. The fields are added in the order of the calls, with the
 * upgrade levels as a nested object at the end.
 */
#include "host/StateReport.h"

#include "data/SaveManager.h"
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
    // With no active scene the field stays, as an empty string, so readers find "scene" in every
    // line.
    line.String("scene", scene ? scene->name() : "").Int("loads", eng::SceneManager::LoadCount());
    line.Int("money", SaveManager::GetMoney())
        .Float("record", SaveManager::GetCurrentRecord())
        .Float("baseHeight", SaveManager::GetOldHeight())
        .Int("stage", SaveManager::GetCurrentWipe());
    JsonLine levels;
    levels.Int("speed", SaveManager::GetSpeedUpdate())
        .Int("fuel", SaveManager::GetFuelUpdate())
        .Int("earn", SaveManager::GetEarnUpdate())
        .Int("offline", SaveManager::GetOfflineUpdate())
        .Int("speedOld", SaveManager::GetOldSpeedUpdate())
        .Int("fuelOld", SaveManager::GetOldFuelUpdate());
    line.Object("levels", levels);
    return line.str();
}
