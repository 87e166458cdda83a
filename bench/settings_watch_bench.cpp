// Cost of the remote-settings watcher's check on the main thread (every 2 s of real time), with a
// watched file of nearly 1 MiB, the most it may hold. Unchanged, the check is one stat of the
// file; the floor beside it is that bare stat. Changed, the file is read and compared whole, the
// cost every check used to pay.
#include <benchmark/benchmark.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Log.h"
#include "platform/LocalServicesKit.h"

namespace {

namespace fs = std::filesystem;

struct WatchedFile {
    WatchedFile() {
        eng::Log::SetEchoToStderr(false);
        dir = fs::temp_directory_path() / ("liftoff-watch-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        file = dir / "live.json";
        std::string text = R"({"gameplaySettings": {"CountBots": 5}, "pad": ")";
        text += std::string(LocalServicesKit::kMaxSettingsBytes - 100, 'x') + "\"}";
        std::ofstream(file, std::ios::trunc) << text;
        ServicesKit::Install(std::make_unique<LocalServicesKit>());
        kit = LocalServicesKit::Installed();
        kit->Configure(dir, file);
    }
    ~WatchedFile() {
        ServicesKit::Install(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir, file;
    LocalServicesKit* kit = nullptr;
};

void BM_WatcherCheckUnchanged(benchmark::State& state) {
    WatchedFile w;
    double t = 0.0;
    for (auto _ : state) {
        t += LocalServicesKit::kWatchPeriod;
        w.kit->Poll(t);
    }
}
BENCHMARK(BM_WatcherCheckUnchanged)->Unit(benchmark::kMicrosecond);

void BM_WatcherCheckTouched(benchmark::State& state) {
    WatchedFile w;
    double t = 0.0;
    auto stamp = fs::last_write_time(w.file);
    for (auto _ : state) {
        // A new time, the same text: read and compared whole, nothing received.
        state.PauseTiming();
        stamp += std::chrono::seconds(1);
        fs::last_write_time(w.file, stamp);
        state.ResumeTiming();
        t += LocalServicesKit::kWatchPeriod;
        w.kit->Poll(t);
    }
}
BENCHMARK(BM_WatcherCheckTouched)->Unit(benchmark::kMicrosecond);

void BM_WatcherFloorBareStat(benchmark::State& state) {
    WatchedFile w;
    struct stat st {};
    for (auto _ : state) benchmark::DoNotOptimize(::stat(w.file.c_str(), &st));
}
BENCHMARK(BM_WatcherFloorBareStat)->Unit(benchmark::kMicrosecond);

}  // namespace
