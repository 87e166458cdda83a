#include "scene/Scenes.h"

#include "engine/Scene.h"
#include "scene/MainScene.h"

void RegisterGameScenes() { eng::SceneManager::Register("MainScene", BuildMainScene); }
