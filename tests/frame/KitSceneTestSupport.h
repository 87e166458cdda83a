#pragma once
// The kit scene the persistence tests of the kit canvas and the kit singleton load and reload.
#include <cstddef>

#include "FrameTestSupport.h"
#include "engine/Engine.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "frame/DontDestroySingleton.h"
#include "frame/TarvokCanvasSingleton.h"

namespace frame::test {

using eng::GameObject;

// Every "Kit" scene brings a kit canvas (the component on a child of the canvas object) and a kit
// singleton object.
inline void BuildKitScene() {
    GameObject* canvas = GameObject::Create("KitCanvas");
    GameObject::Create("Hook", &canvas->transform())->AddComponent<TarvokCanvasSingleton>();
    GameObject::Create("KitSingleton")->AddComponent<DontDestroySingleton>();
}

class KitSceneTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        eng::SceneManager::Register("Kit", BuildKitScene);
        ASSERT_TRUE(eng::Engine::LoadFirstScene("Kit"));
    }
    static void Reload() {
        eng::SceneManager::LoadScene("Kit");
        Frames(1);
    }
    static size_t Count(const char* name) {
        size_t n = 0;
        for (eng::Scene* s : eng::SceneManager::LoadedScenes())
            for (const auto& root : s->roots())
                if (root->name() == name && !root->IsDestroying()) ++n;
        return n;
    }
};

}  // namespace frame::test
