#include "scene/Scenes.h"

#include "engine/SceneManager.h"
#include "scene/MainScene.h"
#include "scene/art/Art.h"

void RegisterGameScenes() {
    // The scene builders name sprites and clips, so the art must exist before the first build.
    RegisterGameArt();
    eng::SceneManager::Register("MainScene", BuildMainScene);
}
