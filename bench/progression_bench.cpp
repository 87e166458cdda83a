// The results credit and the reload of "MainScene" that follows it: the frame that credits and
// loads, and the new scene's first frame (every Start, the HUD's count-up set going). Budget: under
// 5 ms for the two together.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/support/GameTestSupport.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "flight/MainObject.h"
#include "progression/FinalWindow.h"
#include "scene/Scenes.h"

namespace {

using game::test::kFrame;

game::test::GameHarness g_game;

void StartGame() {
    g_game.Start({.seed = 7, .recordSocial = false, .pollKit = false});
    game::test::WriteFirstRunDefaults();
    game::test::StartTweens();
    RegisterGameScenes();
    eng::Engine::LoadFirstScene("MainScene");
    g_game.Frames(1);
}

void StopGame() {
    g_game.Stop();
    game::test::ResetRunStatics();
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
