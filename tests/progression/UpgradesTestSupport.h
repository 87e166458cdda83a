#pragma once
// A fresh engine run for the upgrade panel and the rewarded-video door: an empty store in memory,
// the local services kit with scripted kit screens (the test answers every video and closes every
// notice), a social kit that records its app events, a device the test switches on and off line,
// and exact 1/60 s frames with the kit polled before each one, as the hosts do. Run-wide statics
// are put back as at a new process start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/SaveProtection.h"
#include "engine/Engine.h"
#include "engine/Find.h"
#include "engine/GameObject.h"
#include "engine/SceneManager.h"
#include "flight/MainObject.h"
#include "progression/SkinsController.h"
#include "progression/UpgradeManager.h"
#include "scene/UpgradesScene.h"
#include "scene/art/Art.h"
#include "services/AdRewardController.h"
#include "services/NoConnectionController.h"
#include "support/GameTestSupport.h"

namespace upgrades::test {

using ScriptedScreens = game::test::ScriptedScreens;
using RecordingSocialKit = game::test::RecordingSocialKit;

inline void ResetUpgradeStatics() {
    UpgradeManager::ResetForTests();
    AdRewardController::ResetForTests();
    NoConnectionController::ResetForTests();
    MainObject::LaunchBeganAction.Clear();
    MainObject::LaunchEndAction.Clear();
    SkinsController::CurrentSkinRocket = ListRockets::none;
    OutsideParameters::ResetForTests();
    SaveManager::ResetForTests();
    SaveProtection::ResetForTests();
}

class UpgradesTest : public ::testing::Test {
public:
    static UpgradeManager* Manager() { return eng::FindObjectOfType<UpgradeManager>(); }
    static eng::GameObject* Object(const std::string& name) { return game::test::Object(name); }
    template <class T>
    static T* On(const std::string& name) {
        return game::test::On<T>(name);
    }

protected:
    void SetUp() override {
        ResetUpgradeStatics();
        ASSERT_TRUE(game_.Start({.seed = 1234, .screens = &screens_}));
        kit_ = game_.kit;
        social_ = game_.social;
        device_ = game_.device;
        // The scenes these tests build name the game's sprites, as the real scene does.
        RegisterGameArt();
    }
    void TearDown() override {
        game_.Stop();
        ResetUpgradeStatics();
    }

    void Frames(int n) { game_.Frames(n); }

    // Live remote settings, applied at once.
    void Live(const std::string& json) { ASSERT_TRUE(game_.ApplySettings(json)); }

    // The upgrade scene on its own, loaded as the first scene, and its first frame run.
    void LoadPanel() {
        eng::SceneManager::Register("UpgradesTest", [] { BuildUpgradesScene(); });
        ASSERT_TRUE(eng::Engine::LoadFirstScene("UpgradesTest"));
        Frames(1);
    }
    // A reload of the scene: one more menu start.
    void ReloadPanel() {
        eng::SceneManager::LoadScene("UpgradesTest");
        Frames(2);
    }

    // A finger down and up on the named UI element, delivered through the engine's input.
    void Tap(const std::string& name) { ASSERT_TRUE(game_.Tap(name)) << name; }

    // Analytics events of one name, as the kit wrote them.
    std::vector<nlohmann::json> Events(const std::string& name) const { return game_.Events(name); }

    game::test::GameHarness game_;
    ScriptedScreens screens_;
    LocalServicesKit* kit_ = nullptr;
    RecordingSocialKit* social_ = nullptr;
    LocalDevice* device_ = nullptr;
};

}  // namespace upgrades::test
