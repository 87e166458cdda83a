/*
 * Runs the start-up component in a small registered scene, against an in-memory store and local
 * service and social kits, and checks what it leaves in the engine, the store and the kits. The
 * base fixture installs the kits and registers the scene; each test then loads it, so values the
 * start-up reads have to be set before that load. Later tests reload the scene, pause and resume
 * the app, or quit, and compare the kits' counters before and after. A derived fixture adds a
 * persistent pool to follow spawned clones across a load and a quit.
 */
#include "frame/StartSceneSetting.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FrameTestSupport.h"
#include "data/SaveManager.h"
#include "data/SaveProtection.h"
#include "engine/Application.h"
#include "engine/BuildScope.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/Prefabs.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "frame/UpdateManager.h"
#include "frame/VornObjectPool.h"
#include "frame/VornPool.h"
#include "platform/LocalServicesKit.h"
#include "platform/SocialKit.h"

namespace frame::test {
namespace {

using eng::GameObject;
using VornPoolObject::VornObjectPool;
using VornPoolObject::VornPool;

class StartSceneSettingTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_TRUE(eng::Store::OpenInMemory());
        SaveProtection::ResetForTests();
        SaveManager::ResetForTests();
        // The kit is handed over to the installer, so `services` is a plain pointer that is good
        // only until another kit is installed.
        auto kit = std::make_unique<LocalServicesKit>();
        services = kit.get();
        ServicesKit::Install(std::move(kit));
        social = InstallSocial();
        // The builder captures the fixture and reads `speedTime` each time the scene is built, so
        // a test can change it up to the load.
        eng::SceneManager::Register("Start", [this] {
            GameObject::Create("Start")->AddComponent<StartSceneSetting>(
                [this](StartSceneSetting& s) { s.SpeedTime = speedTime; });
        });
    }
    // The engine goes down first, while the store and both kits are still in place for anything
    // that runs during its shutdown.
    void TearDown() override {
        FrameTest::TearDown();
        eng::Store::Close();
        ServicesKit::Install(nullptr);
        SocialKit::Install(nullptr);
        SaveProtection::ResetForTests();
    }
    static LocalSocialKit* InstallSocial() {
        auto kit = std::make_unique<LocalSocialKit>();
        LocalSocialKit* raw = kit.get();
        SocialKit::Install(std::move(kit));
        return raw;
    }
    // The load is only requested by the call; the frame after it carries it out.
    void Reload() {
        StartSceneSetting::LoadScene("Start");
        Frames(1);
    }
    LocalServicesKit* services = nullptr;
    LocalSocialKit* social = nullptr;
    float speedTime = 1.0f;
};

TEST_F(StartSceneSettingTest, TheStartUpPreparesTheProcessForPlay) {
    speedTime = 0.5f;
    ASSERT_TRUE(eng::Engine::LoadFirstScene("Start"));
    EXPECT_TRUE(eng::Store::HasKey("StartSetting_2.0_Final")) << "first-run defaults written";
    EXPECT_TRUE(eng::tween::IsInitialised());
    EXPECT_TRUE(eng::tween::DefaultUnscaled());
    EXPECT_EQ(eng::tween::Stats().tweenCapacity, 200);
    EXPECT_EQ(eng::tween::Stats().sequenceCapacity, 125);
    EXPECT_EQ(eng::Application::VSyncCount(), 0);
    EXPECT_EQ(eng::Application::TargetFrameRate(), 60);
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 0.5f);
    EXPECT_EQ(eng::Application::BackgroundLoadingPriority(), eng::Application::ThreadPriority::BelowNormal);
    EXPECT_TRUE(UpdateManager::_onScene);
    EXPECT_EQ(eng::FindObjectsOfType<UpdateManager>().size(), 1u);

    // The SDK was not initialised: initialised now, the app activated when it answers.
    EXPECT_EQ(social->initCalls(), 1);
    EXPECT_EQ(social->activations(), 0);
    // Activation waits for the kit's answer, which arrives only when the kit is polled: the count
    // is 0 before this call and 1 after it.
    social->Poll();
    EXPECT_EQ(social->activations(), 1);
}

TEST_F(StartSceneSettingTest, ARunAgainAfterAReloadRepeatsSafely) {
    ASSERT_TRUE(eng::Engine::LoadFirstScene("Start"));
    social->Poll();
    Frames(1);
    const auto keys = eng::Store::Keys();
    // Both values are moved off what the first run set, to tell apart what a reload sets again
    // (the time scale, 0 to 1) from what it leaves alone (the tween default, still false).
    eng::Time::SetTimeScale(0.0f);
    eng::tween::SetDefaultUnscaled(false);  // a video pause in progress, say

    Reload();
    EXPECT_FLOAT_EQ(eng::Time::TimeScale(), 1.0f) << "back to the configured time scale";
    EXPECT_EQ(eng::FindObjectsOfType<UpdateManager>().size(), 1u) << "no second dispatcher";
    EXPECT_EQ(eng::Store::Keys(), keys) << "no second defaults, no second migration";
    EXPECT_FALSE(eng::tween::DefaultUnscaled()) << "a second initialisation changes nothing";
    EXPECT_EQ(social->initCalls(), 1);
    EXPECT_EQ(social->activations(), 2) << "initialised by now: activated at once";
}

TEST_F(StartSceneSettingTest, TheRatingPromptIsRequestedOnlyAboveFiftyAndAtEveryRun) {
    const struct {
        float record;
        // The limit itself is excluded: a record of 50 asks for nothing, 50.01 asks once.
        int requests;
    } cases[] = {{0.0f, 0}, {50.0f, 0}, {50.01f, 1}, {4000.0f, 1}};
    for (const auto& c : cases) {
        SaveManager::SetCurrentRecord(c.record);
        // A new kit for each case starts the request counter at zero, so the cases don't add up.
        auto kit = std::make_unique<LocalServicesKit>();
        services = kit.get();
        ServicesKit::Install(std::move(kit));
        ASSERT_TRUE(eng::Engine::LoadFirstScene("Start"));
        EXPECT_EQ(services->RatingPromptRequests(), c.requests) << c.record;
    }
    // The last case's kit and its record of 4000 are still in place, so this run brings the count
    // from 1 to 2.
    Reload();
    EXPECT_EQ(services->RatingPromptRequests(), 2);
    // Whether a prompt shows is the kit's call: not on the first runs of a new player.
    EXPECT_FALSE(services->RatingPromptShown());
}

TEST_F(StartSceneSettingTest, ResumeActivatesTheAppAndPauseDoesNothing) {
    ASSERT_TRUE(eng::Engine::LoadFirstScene("Start"));
    Frames(1);
    social = InstallSocial();  // an SDK that is not initialised
    eng::Engine::SetApplicationPaused(true);
    EXPECT_EQ(social->initCalls(), 0);
    EXPECT_EQ(social->activations(), 0);
    eng::Engine::SetApplicationPaused(false);
    EXPECT_EQ(social->initCalls(), 1);
    social->Poll();
    EXPECT_EQ(social->activations(), 1);
    // The second resume needs no poll: the kit has answered already, so activations go from 1 to 2
    // at once and the init count stays at 1.
    eng::Engine::SetApplicationPaused(true);
    eng::Engine::SetApplicationPaused(false);
    EXPECT_EQ(social->initCalls(), 1);
    EXPECT_EQ(social->activations(), 2) << "initialised: activated at once";
}

class PoolAcrossLoadTest : public StartSceneSettingTest {
protected:
    void SetUp() override {
        StartSceneSettingTest::SetUp();
        eng::Prefabs::Register("Coin", [](eng::Transform* p) { return GameObject::Create("Coin", p); });
        coin = eng::Prefabs::Template("Coin");
        ASSERT_TRUE(eng::Engine::LoadFirstScene("Start"));
        eng::BuildScope scope;
        kept = GameObject::Create("Coins")->AddComponent<VornObjectPool>([&](VornObjectPool& p) {
            p.Prefab = coin;
            p.Persist = true;
        });
    }
    GameObject* coin = nullptr;
    VornObjectPool* kept = nullptr;
};

TEST_F(PoolAcrossLoadTest, LoadSceneTakesEveryCloneBackFirstEvenThoseSpawnedAfterTheCall) {
    const eng::Handle<VornObjectPool> pool(kept);
    std::vector<eng::Handle<GameObject>> clones;
    GameObject* parent = GameObject::Create("Coin parent");
    // These two hang under an object of the scene being left, so they would be destroyed with it
    // if they were not taken back first.
    for (int i = 0; i < 2; ++i) clones.emplace_back(VornPool::Spawn(coin, {}, {}, &parent->transform()));
    StartSceneSetting::LoadScene("Start");
    clones.emplace_back(VornPool::Spawn(coin, {}, {}));  // after the call, in the same frame
    Frames(1);
    ASSERT_TRUE(pool);
    EXPECT_TRUE(VornPool::Links.empty());
    EXPECT_TRUE(pool->spawnedClones.empty());
    // Two clones from before the call and one from after it.
    EXPECT_EQ(pool->despawnedClones.size(), 3u);
    for (const auto& c : clones) {
        ASSERT_TRUE(c) << "rested under the persistent pool, so not destroyed with the scene";
        EXPECT_FALSE(c->activeSelf());
        EXPECT_EQ(c->parent(), pool->gameObject());
    }
}

TEST_F(PoolAcrossLoadTest, QuitReturnsEverySpawnedClone) {
    std::vector<GameObject*> clones = {VornPool::Spawn(coin, {}, {}), VornPool::Spawn(coin, {}, {})};
    // No frame runs between the quit and the checks, so the clones have to be back by the time
    // this call returns.
    eng::Engine::NotifyQuit();
    EXPECT_TRUE(VornPool::Links.empty());
    for (GameObject* c : clones) EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(kept->despawnedClones.size(), 2u);
}

}  // namespace
}  // namespace frame::test
