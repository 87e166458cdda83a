// The upgrade panel's refresh, which runs at every menu start, after every purchase and on every
// connectivity report: four prices, the affordability decisions, the hint arrows' handlers and the
// free boxes. Also the kit's text lookup the windows make when they open.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/GameTestSupport.h"
#include "engine/Engine.h"
#include "engine/Find.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "platform/LocalServicesKit.h"
#include "progression/UpgradeManager.h"
#include "scene/UpgradesScene.h"
#include "scene/art/Art.h"
#include "services/AdRewardController.h"

namespace {

game::test::GameHarness g_game;

void StartPanel() {
    eng::Log::SetEchoToStderr(false);
    UpgradeManager::ResetForTests();
    AdRewardController::ResetForTests();
    g_game.Start({.seed = 1, .recordSocial = false, .pollKit = false});
    // The panel names the game's sprites, as the real scene does.
    RegisterGameArt();
    eng::SceneManager::Register("UpgradesBench", [] { BuildUpgradesScene(); });
    eng::Engine::LoadFirstScene("UpgradesBench");
    g_game.Frames(1);
}

void StopPanel() {
    g_game.Stop();
}

void BM_UpgradePanelRefresh(benchmark::State& state) {
    StartPanel();
    SaveManager::SetMoney(state.range(0));
    UpgradeManager* panel = eng::FindObjectOfType<UpgradeManager>();
    for (auto _ : state) panel->ChangeActive(false, true);
    StopPanel();
}
// Nothing affordable, and everything affordable.
BENCHMARK(BM_UpgradePanelRefresh)->Arg(0)->Arg(1'000'000);

void BM_KitTextForKey(benchmark::State& state) {
    LocalServicesKit kit;
    kit.TextForKey("GameOver.Title");  // the table loads once
    for (auto _ : state) benchmark::DoNotOptimize(kit.TextForKey("PopupNoConnection.NoAdToShow"));
}
BENCHMARK(BM_KitTextForKey);

}  // namespace
