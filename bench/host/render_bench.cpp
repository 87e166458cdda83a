// Drawing one frame of the climb at 540x960 with SDL's software renderer: the sky, clouds, stars,
// coins, the rocket with flame and smoke, and the HUD. In a window when a display is there (run
// it under Xvfb: `xvfb-run -a build/release/liftoff_bench --benchmark_filter=Render`), else into
// an off-screen surface, which costs the same minus the present. The goal is a quarter of a
// 60 fps frame: a median under 4 ms.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <filesystem>

#include "ClimbScene.h"
#include "RenderTarget.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Store.h"
#include "game/GameBoot.h"
#include "host/sdl/FrameRenderer.h"
#include "scene/art/Art.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;

using Target = bench_host::RenderTarget;

// state.range(0): 1 presents every frame to the window (the X server's share shows in the wall time).
void BM_RenderClimbFrame(benchmark::State& state) {
    const bool present = state.range(0) != 0;
    eng::Engine::Init(eng::EngineConfig{kWidth, kHeight, 3});
    eng::Store::OpenInMemory();
    climb_scene::Build(60.0f);
    // A second of flight, so the smoke is at its full count.
    for (int i = 0; i < 60; ++i) eng::Engine::RunFrame(1.0 / 60.0);
    {
        Target target;
        if (!target.renderer) {
            state.SkipWithError("no software renderer");
        } else {
            FrameRenderer renderer(target.renderer, target.surface);
            // Warm the texture and label caches, as the game has after its first frame.
            renderer.Draw();
            renderer.batch().Flush();
            renderer.EndFrame();
            for (auto _ : state) {
                renderer.Draw();
                renderer.batch().Flush();
                // SDL queues render commands; flushing runs them, presenting also hands the picture
                // to the window system.
                if (present) {
                    SDL_RenderPresent(target.renderer);
                } else {
                    SDL_RenderFlush(target.renderer);
                }
                renderer.EndFrame();
            }
            state.counters["draw_calls"] = renderer.lastDrawCalls();
            const char* driver = SDL_GetCurrentVideoDriver();
            state.SetLabel(std::string(target.windowed && driver ? driver : "surface") +
                           " window, software renderer");
        }
    }
    eng::Engine::Shutdown();
    eng::Store::Close();
}
BENCHMARK(BM_RenderClimbFrame)
    ->ArgName("present")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The game's own scene three seconds into a climb: booted in a fresh data folder, the press area
// held from the first frames.
void BM_RenderGameClimb(benchmark::State& state) {
    const std::string dir = (std::filesystem::temp_directory_path() / "liftoff-render-bench").string();
    std::filesystem::remove_all(dir);
    BootOptions options;
    options.dataDir = dir;
    const BootResult boot = BootGame(options, kWidth, kHeight, 1);
    if (!boot.ok) {
        state.SkipWithError(boot.error.c_str());
        return;
    }
    eng::Sprites::PaintAllDue();
    for (int i = 0; i < 30; ++i) eng::Engine::RunFrame(1.0 / 60.0);
    eng::Input::QueueTouch(0, eng::TouchEvent::Down, {kWidth * 0.5f, kHeight * 0.25f});
    for (int i = 0; i < 180; ++i) eng::Engine::RunFrame(1.0 / 60.0);
    {
        Target target;
        FrameRenderer renderer(target.renderer, target.surface);
        renderer.Draw();
        renderer.batch().Flush();
        renderer.EndFrame();
        for (auto _ : state) {
            renderer.Draw();
            renderer.batch().Flush();
            SDL_RenderPresent(target.renderer);
            renderer.EndFrame();
        }
        state.counters["draw_calls"] = renderer.lastDrawCalls();
    }
    ShutdownGame(false);
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RenderGameClimb)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
