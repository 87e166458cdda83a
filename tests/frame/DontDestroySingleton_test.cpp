#include "frame/DontDestroySingleton.h"

#include <gtest/gtest.h>

#include "FrameTestSupport.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "frame/TarvokCanvasSingleton.h"

namespace frame::test {
namespace {

using eng::GameObject;

// Every "Kit" scene brings a kit canvas (the component on a child of the canvas object) and a kit
// singleton object.
void BuildKitScene() {
    GameObject* canvas = GameObject::Create("KitCanvas");
    GameObject::Create("Hook", &canvas->transform())->AddComponent<TarvokCanvasSingleton>();
    GameObject::Create("KitSingleton")->AddComponent<DontDestroySingleton>();
}

class DontDestroySingletonTest : public FrameTest {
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

TEST_F(DontDestroySingletonTest, TheKitSingletonPersistsOnceItIsSetUp) {
    GameObject* first = eng::FindObjectByName("KitSingleton");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsPersistent());
    EXPECT_EQ(DontDestroySingleton::Instance(), first->GetComponent<DontDestroySingleton>());
    Reload();
    Reload();
    EXPECT_EQ(Count("KitSingleton"), 1u) << "copies brought by reloads are not set up";
    EXPECT_EQ(eng::FindObjectByName("KitSingleton"), first);
}

}  // namespace
}  // namespace frame::test
