// The results credit and the reload of "MainScene" that follows it: the frame that credits and
// loads, and the new scene's first frame (every Start, the HUD's count-up set going). Budget: under
// 5 ms for the two together.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/SaveProtection.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"
#include "flight/MainObject.h"
#include "frame/UpdateManager.h"
#include "platform/Device.h"
#include "platform/HapticsPlugin.h"
#include "platform/LocalServicesKit.h"
#include "platform/SocialKit.h"
#include "progression/FinalWindow.h"
#include "scene/Scenes.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

void StartGame() {
    eng::Engine::Init(eng::EngineConfig{1080, 1920, 7});
    eng::Store::OpenInMemory();
    SaveProtection::ResetForTests();
    SaveManager::ResetForTests();
    OutsideParameters::ResetForTests();
    ServicesKit::Install(std::make_unique<LocalServicesKit>());
    SocialKit::Install(std::make_unique<LocalSocialKit>());
    Device::Install(std::make_unique<LocalDevice>());
    HapticsPlugin::Install(std::make_unique<LocalHapticsPlugin>());
    SaveManager::SetStartSetting();
    SaveManager::AdaptiveOldSave();
    eng::tween::Init(eng::tween::TweenSettings{true, 200, 125});
    UpdateManager::CheckOnScreen();
    RegisterGameScenes();
    eng::Engine::LoadFirstScene("MainScene");
    eng::Engine::RunFrame(kFrame);
}

void StopGame() {
    eng::Engine::Shutdown();
    eng::Store::Close();
    ServicesKit::Install(nullptr);
    SocialKit::Install(nullptr);
    Device::Install(nullptr);
    HapticsPlugin::Install(nullptr);
    UpdateManager::UpdateThis.Clear();
    UpdateManager::FixedUpdateThis.Clear();
    UpdateManager::LateUpdateThis.Clear();
    UpdateManager::_onScene = false;
    MainObject::LaunchBeganAction.Clear();
    MainObject::LaunchEndAction.Clear();
    FinalWindow::OldCounts = -1;
}

void BM_ReloadAfterCredit(benchmark::State& state) {
    StartGame();
    float best = 20.0f;
    for (auto _ : state) {
        state.PauseTiming();
        // A flight that ended, its window open and popped in.
        MainObject::Single()->_currentHeight = best;
        best += 1.0f;  // a new record every time, so the bonus and the rocket table run too
        FinalWindow* window = FinalWindow::Single();
        window->ShowWindow();
        for (int i = 0; i < 30; ++i) eng::Engine::RunFrame(kFrame);
        state.ResumeTiming();

        window->Restart(false);
        eng::Engine::RunFrame(kFrame);  // the credit's frame ends with the load
        eng::Engine::RunFrame(kFrame);  // the new scene's first frame
    }
    state.counters["loads"] = static_cast<double>(eng::SceneManager::LoadCount());
    StopGame();
}
BENCHMARK(BM_ReloadAfterCredit)->Unit(benchmark::kMillisecond);

}  // namespace
