// One whole scripted flight, headless: the real "MainScene", a fresh store in memory, exact 1/60 s
// frames, the press area held for 2.5 s and released, then frames until the results window opens.
// Reported: the median cost of one frame during the climb, the frames of a flight, and the
// process's peak resident memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/GameTestSupport.h"
#include "data/CheckTarvokSDK.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "flight/MainObject.h"
#include "progression/OpenWindows.h"
#include "scene/Scenes.h"

namespace {

using game::test::kFrame;

// Peak resident set size in megabytes, from the kernel's own count.
double PeakResidentMegabytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;
    return 0.0;
}

game::test::GameHarness g_game;

void BootFlight() {
    game::test::ResetRunStatics();
    g_game.Start({.seed = 42, .recordSocial = false, .pollKit = false});
    RegisterGameScenes();
    CheckTarvokSDK::EnsureBootstrap();
    eng::Engine::LoadFirstScene("MainScene");
}

void ShutdownFlight() {
    g_game.Stop();
}

// Runs one flight; the climb frames' costs go to `climbFrames`. Returns the frames of the flight.
int RunFlight(std::vector<double>& climbFrames) {
    eng::Engine::RunFrame(kFrame);
    game::test::Touch("PressArea", eng::TouchEvent::Down);
    int frames = 1;
    for (; frames < 60 * 60; ++frames) {
        if (frames == 150) game::test::Touch("PressArea", eng::TouchEvent::Up);
        MainObject* rocket = MainObject::Single();
        const bool climbing = rocket && rocket->isStart && !rocket->GameOver;
        const auto start = std::chrono::steady_clock::now();
        eng::Engine::RunFrame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        if (climbing) climbFrames.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (!OpenWindows::Names().empty()) break;
    }
    return frames;
}

void BM_ScriptedFlight(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    std::vector<double> climbFrames;
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BootFlight();
        state.ResumeTiming();
        frames = RunFlight(climbFrames);
        state.PauseTiming();
        ShutdownFlight();
        state.ResumeTiming();
    }
    std::sort(climbFrames.begin(), climbFrames.end());
    const double median = climbFrames.empty() ? 0.0 : climbFrames[climbFrames.size() / 2];
    state.counters["climb_frame_median_us"] = median;
    state.counters["climb_frames"] =
        static_cast<double>(climbFrames.size()) / static_cast<double>(state.iterations());
    state.counters["flight_frames"] = frames;
    state.counters["peak_rss_MB"] = PeakResidentMegabytes();
    eng::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_ScriptedFlight)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
