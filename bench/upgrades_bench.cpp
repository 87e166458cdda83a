// The upgrade panel's refresh, which runs at every menu start, after every purchase and on every
// connectivity report: four prices, the affordability decisions, the hint arrows' handlers and the
// free boxes. Also the kit's text lookup the windows make when they open.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/SaveProtection.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "platform/LocalServicesKit.h"
#include "progression/UpgradeManager.h"
#include "scene/UpgradesScene.h"
#include "services/AdRewardController.h"

namespace {

void StartPanel() {
    eng::Log::SetEchoToStderr(false);
    SaveProtection::ResetForTests();
    SaveManager::ResetForTests();
    OutsideParameters::ResetForTests();
    UpgradeManager::ResetForTests();
    AdRewardController::ResetForTests();
    ServicesKit::Install(std::make_unique<LocalServicesKit>());
    eng::Engine::Init(eng::EngineConfig{1080, 1920, 1});
    eng::Store::OpenInMemory();
    eng::SceneManager::Register("UpgradesBench", [] { BuildUpgradesScene(); });
    eng::Engine::LoadFirstScene("UpgradesBench");
    eng::Engine::RunFrame(1.0 / 60.0);
}

void StopPanel() {
    eng::Engine::Shutdown();
    eng::Store::Close();
    ServicesKit::Install(nullptr);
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
