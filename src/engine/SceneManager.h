#pragma once
// Scenes are registered builders by name. One scene is active at a time; a load asked for during
// a frame is carried out at its end. A persistent scene holds the objects that survive loads.
#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"

namespace eng {

class SceneManager {
public:
    using Builder = std::function<void()>;
    // A builder creates the scene's top-level objects with GameObject::Create.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    // Loads at the end of this frame: `beforeUnload` runs first, then every non-persistent object
    // of the old scene is disabled and destroyed, then the new scene is built. Unknown names are
    // logged and ignored.
    static void LoadScene(const std::string& name, std::function<void()> beforeUnload = {});
    static bool HasPendingLoad();
    static Scene* ActiveScene();
    static Scene* PersistentScene();
    // The active scene, then the persistent one.
    static std::vector<Scene*> LoadedScenes();
    // Number of scene loads carried out in this run (1 after start-up).
    static int LoadCount();

private:
    friend class Engine;
    // Builds the named scene as the new active scene.
    static void BuildScene(const std::string& name);
    // Destroys every object of the active scene at once and drops the scene.
    static void UnloadActiveScene();
    // The load asked for with LoadScene, at the end of the frame.
    static void CarryOutPendingLoad();
};

}  // namespace eng
