// The busiest climb frame with every sky effect on (see BusyClimb.h), against floors measured in
// the same run: drawn at 540x960 with SDL's software renderer against an empty window frame (clear
// and present), and run headless against an empty engine frame. The goals: the drawn frame under
// 4 ms, the headless frame under 50 us.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/support/GameTestSupport.h"
#include "BusyClimb.h"
#include "RenderTarget.h"
#include "data/OutsideParameters.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Store.h"
#include "host/sdl/FrameRenderer.h"
#include "progression/SkinOpen.h"
#include "progression/SkinPlanet.h"
#include "scene/art/Art.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench_host::RenderTarget;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

template <class F>
double TimeUs(F&& f) {
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

bool BootBusy(benchmark::State& state, const char* folder, std::string* dir) {
    // A boot as at a new process start: the run-wide statics an earlier benchmark left behind go.
    game::test::ResetRunStatics();
    *dir = busy_climb::PrepareDataDir(folder);
    BootOptions options;
    options.dataDir = *dir;
    const BootResult boot = BootGame(options, RenderTarget::kWidth, RenderTarget::kHeight, 7);
    if (!boot.ok) {
        state.SkipWithError(boot.error.c_str());
        return false;
    }
    // The settings document and the unlock tables are read once a run: take this boot's file, and
    // build the scene again from it.
    OutsideParameters::RefreshData();
    SkinPlanet::SetHeightOpen();
    SkinOpen::SetPercentHeight();
    eng::SceneManager::LoadScene("MainScene");
    eng::Engine::RunFrame(busy_climb::kFrame);
    std::string why;
    if (!busy_climb::FlyToBusiestMoment(RenderTarget::kWidth, RenderTarget::kHeight, &why)) {
        state.SkipWithError(why.c_str());
        ShutdownGame(false);
        return false;
    }
    return true;
}

// state.range(0): 1 presents every frame to the window (the X server's share shows in the time), 0
// only flushes SDL's queued drawing.
void BM_RenderBusiestClimbFrame(benchmark::State& state) {
    const bool present = state.range(0) != 0;
    auto finish = [&](SDL_Renderer* r) {
        if (present) {
            SDL_RenderPresent(r);
        } else {
            SDL_RenderFlush(r);
        }
    };
    eng::Log::SetEchoToStderr(false);
    std::string dir;
    if (!BootBusy(state, "liftoff-sky-render-bench", &dir)) return;
    art::PaintAll();
    {
        RenderTarget target;
        // The floor: an empty frame on the same window.
        std::vector<double> floor;
        for (int i = 0; i < 200; ++i)
            floor.push_back(TimeUs([&] {
                SDL_SetRenderDrawColor(target.renderer, 20, 28, 61, 255);
                SDL_RenderClear(target.renderer);
                finish(target.renderer);
            }));
        FrameRenderer renderer(target.renderer, target.surface);
        renderer.Draw();
        renderer.batch().Flush();
        renderer.EndFrame();
        std::vector<double> frames;
        for (auto _ : state)
            frames.push_back(TimeUs([&] {
                renderer.Draw();
                renderer.batch().Flush();
                finish(target.renderer);
                renderer.EndFrame();
            }));
        const double median = Median(frames), empty = Median(floor);
        state.counters["frame_median_ms"] = median / 1000.0;
        state.counters["empty_frame_median_ms"] = empty / 1000.0;
        state.counters["ratio_to_empty"] = empty > 0.0 ? median / empty : 0.0;
        state.counters["draw_calls"] = renderer.lastDrawCalls();
    }
    ShutdownGame(false);
    std::filesystem::remove_all(dir);
    eng::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_RenderBusiestClimbFrame)
    ->ArgName("present")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300);

void BM_HeadlessBusiestClimbFrame(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    std::string dir;
    if (!BootBusy(state, "liftoff-sky-headless-bench", &dir)) return;
    const eng::Vec2 finger{RenderTarget::kWidth * 0.5f, RenderTarget::kHeight * 0.25f};
    bool held = true;
    std::vector<double> frames;
    for (auto _ : state) {
        // Kept hot but short of an explosion: let go above 0.85, press again below 0.7.
        state.PauseTiming();
        const float t = busy_climb::Temperature();
        if (held && t > 0.85f) {
            eng::Input::QueueTouch(0, eng::TouchEvent::Up, finger);
            held = false;
        } else if (!held && t < 0.7f) {
            eng::Input::QueueTouch(0, eng::TouchEvent::Down, finger);
            held = true;
        }
        state.ResumeTiming();
        frames.push_back(TimeUs([] { eng::Engine::RunFrame(busy_climb::kFrame); }));
    }
    MainObject* rocket = MainObject::Single();
    const bool stillClimbing = rocket && !rocket->GameOver;
    ShutdownGame(false);
    std::filesystem::remove_all(dir);

    // The floor: an engine frame of an empty scene.
    eng::Engine::Init(eng::EngineConfig{RenderTarget::kWidth, RenderTarget::kHeight, 7});
    eng::Store::OpenInMemory();
    std::vector<double> floor;
    for (int i = 0; i < 600; ++i) floor.push_back(TimeUs([] { eng::Engine::RunFrame(busy_climb::kFrame); }));
    eng::Engine::Shutdown();
    eng::Store::Close();

    const double median = Median(frames), empty = Median(floor);
    state.counters["frame_median_us"] = median;
    state.counters["empty_frame_median_us"] = empty;
    state.counters["ratio_to_empty"] = empty > 0.0 ? median / empty : 0.0;
    state.counters["still_climbing"] = stillClimbing;
    eng::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_HeadlessBusiestClimbFrame)->Unit(benchmark::kMicrosecond)->Iterations(600);

}  // namespace
