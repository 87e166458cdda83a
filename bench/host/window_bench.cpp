// The game's own climb frame in a 540x960 window (SDL's software renderer, presented), against its
// floor measured in the same run: the very same triangles the frame sent (its textures, its clips,
// the sky's bands) drawn again and presented, with none of the work that chose them. The two
// alternate frame by frame so both see the same machine. The goal: within 1.3x of the floor.
// Run it under Xvfb: `xvfb-run -a build/release/liftoff_bench --benchmark_filter=Window`; without a
// display it is skipped.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "RenderTarget.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/render/Sprite.h"
#include "game/GameBoot.h"
#include "host/sdl/FrameRenderer.h"

namespace {

using Clock = std::chrono::steady_clock;
using bench_host::RenderTarget;

template <class F>
double TimeMs(F&& f) {
    const auto t0 = Clock::now();
    f();
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The floor: the captured calls drawn again the way the frame draws them (our raster when it is
// on, SDL_RenderGeometry otherwise). With the raster the sky's bands are among the calls and cover
// the picture, as in the frame; without it the frame's clear is added.
void Replay(SDL_Renderer* r, GeometryBatch& batch, const std::vector<GeometryBatch::SentCall>& calls) {
    if (!batch.rastering()) {
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, 20, 28, 61, 255);
        SDL_RenderClear(r);
    }
    batch.Replay(calls);
}

void BM_WindowClimbFrameAgainstFloor(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    const std::string dir = (std::filesystem::temp_directory_path() / "liftoff-window-bench").string();
    std::filesystem::remove_all(dir);
    BootOptions options;
    options.dataDir = dir;
    const BootResult boot = BootGame(options, RenderTarget::kWidth, RenderTarget::kHeight, 1);
    if (!boot.ok) {
        state.SkipWithError(boot.error.c_str());
        eng::Log::SetEchoToStderr(true);
        return;
    }
    eng::Sprites::PaintAllDue();
    // Three seconds into a climb, the press area held from the first frames.
    for (int i = 0; i < 30; ++i) eng::Engine::RunFrame(1.0 / 60.0);
    eng::Input::QueueTouch(0, eng::TouchEvent::Down,
                           {RenderTarget::kWidth * 0.5f, RenderTarget::kHeight * 0.25f});
    for (int i = 0; i < 180; ++i) eng::Engine::RunFrame(1.0 / 60.0);
    {
        RenderTarget target;
        if (!target.windowed) {
            state.SkipWithError("no display: run it under xvfb-run");
            ShutdownGame(false);
            std::filesystem::remove_all(dir);
            eng::Log::SetEchoToStderr(true);
            return;
        }
        FrameRenderer renderer(target.renderer, target.surface);
        auto frame = [&] {
            renderer.Draw();
            renderer.batch().Flush();
            SDL_RenderPresent(target.renderer);
            renderer.EndFrame();
        };
        // Two frames warm the texture, label and scaled-copy caches, as the game has them; the
        // third is the one whose calls make the floor.
        frame();
        frame();
        std::vector<GeometryBatch::SentCall> calls;
        renderer.batch().SetCapture(&calls);
        frame();
        renderer.batch().SetCapture(nullptr);
        size_t triangles = 0;
        for (const auto& c : calls) triangles += c.indices.size() / 3;

        std::vector<double> frames, floor;
        for (auto _ : state) {
            frames.push_back(TimeMs(frame));
            floor.push_back(TimeMs([&] {
                Replay(target.renderer, renderer.batch(), calls);
                SDL_RenderPresent(target.renderer);
            }));
        }
        const double median = Median(frames), base = Median(floor);
        state.counters["frame_median_ms"] = median;
        state.counters["floor_median_ms"] = base;
        state.counters["ratio_to_floor"] = base > 0.0 ? median / base : 0.0;
        state.counters["quads"] = static_cast<double>(triangles) / 2.0;
        state.counters["draw_calls"] = static_cast<double>(calls.size());
        const char* driver = SDL_GetCurrentVideoDriver();
        state.SetLabel(std::string(driver ? driver : "?") + " window, software renderer");
    }
    ShutdownGame(false);
    std::filesystem::remove_all(dir);
    eng::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_WindowClimbFrameAgainstFloor)->Unit(benchmark::kMillisecond)->Iterations(400)->Repetitions(3);

}  // namespace
