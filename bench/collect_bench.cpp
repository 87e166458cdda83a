// The descent at its busiest, headless: the real "MainScene" flown as in the flight benchmark, and
// in its collect phase a finger sweeping from side to side every frame while a coin lands on the
// rocket every fourth frame (a catch, its sound and its label) on top of the coins the timer drops.
// Reported beside each other from the same runs: the median collect-phase frame against the median
// climb frame (the floor), the clones the pools created beyond their preload in the flights after
// the first (none expected), and the allocations of one catch (none expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "../tests/support/GameTestSupport.h"
#include "data/CheckTarvokSDK.h"
#include "engine/Engine.h"
#include "engine/Find.h"
#include "engine/Log.h"
#include "engine/Prefabs.h"
#include "engine/physics/Collider2D.h"
#include "flight/Coin.h"
#include "flight/CoinController.h"
#include "flight/MainObject.h"
#include "frame/VornObjectPool.h"
#include "frame/VornPool.h"
#include "progression/OpenWindows.h"
#include "scene/FlightPartsScene.h"
#include "scene/Scenes.h"

namespace {
std::atomic<bool> g_countAllocations{false};
std::atomic<long> g_allocations{0};
}  // namespace

// Counts allocations only while a measurement asks for it. The replacement pair is malloc and free
// underneath, which the compiler cannot see through once it inlines them.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (g_countAllocations.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

using game::test::kFrame;
using VornPoolObject::VornObjectPool;
using VornPoolObject::VornPool;

game::test::GameHarness g_game;

double Median(std::vector<double>& v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Clones created beyond the preload of the flight's own pools.
long PoolGrowth() {
    long growth = 0;
    for (VornObjectPool* pool : eng::FindObjectsOfTypeAll<VornObjectPool>())
        growth += static_cast<long>(pool->Total()) - std::max(pool->Preload, 0);
    return growth;
}

eng::GameObject* CoinOnTheRocket(MainObject& rocket) {
    const eng::Vec3 at = rocket.Skin->transform().position();
    eng::GameObject* coin = VornPool::Spawn(eng::Prefabs::Template(FlightPartsScene::kCoinPrefab), at, {});
    if (coin) coin->transform().SetParent(&CoinController::Single()->CoinParent->transform(), true);
    return coin;
}

struct Flight {
    std::vector<double> climb, collect;
    long allocationsPerCatch = -1;
};

// One flight from the pad to the results window; the scene must be loaded.
void RunFlight(Flight& out, bool measureCatch) {
    eng::Engine::RunFrame(kFrame);
    game::test::Touch("PressArea", eng::TouchEvent::Down);
    int collectFrame = 0;
    for (int frame = 1; frame < 60 * 60; ++frame) {
        if (frame == 150) game::test::Touch("PressArea", eng::TouchEvent::Up);
        MainObject* rocket = MainObject::Single();
        const bool climbing = rocket && rocket->isStart && !rocket->GameOver;
        const bool collecting = rocket && rocket->CollectFalling;
        if (collecting) {
            const float x = 540.0f + 400.0f * std::sin(static_cast<float>(collectFrame) * 0.157f);
            eng::Input::QueueTouch(1, collectFrame == 0 ? eng::TouchEvent::Down : eng::TouchEvent::Move,
                                   {x, 700});
            if (collectFrame % 4 == 1) CoinOnTheRocket(*rocket);
            // Late in the phase, once the pools' books have reached their size.
            if (measureCatch && collectFrame == 200) {
                // One catch, straight through the coin's contact: payout, sound, label, return.
                eng::GameObject* coin = CoinOnTheRocket(*rocket);
                eng::Collider2D* catcher =
                    eng::FindObjectByName("CoinCatcher")->GetComponent<eng::Collider2D>();
                g_allocations = 0;
                g_countAllocations = true;
                coin->GetComponent<Coin>()->OnTriggerEnter2D(catcher);
                g_countAllocations = false;
                out.allocationsPerCatch = g_allocations;
            }
            ++collectFrame;
        }
        const auto start = std::chrono::steady_clock::now();
        eng::Engine::RunFrame(kFrame);
        const auto end = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(end - start).count();
        if (climbing) out.climb.push_back(us);
        if (collecting) out.collect.push_back(us);
        if (!OpenWindows::Names().empty()) break;
    }
    eng::Input::QueueTouch(1, eng::TouchEvent::Up, {540, 700});
}

void BM_BusyCollectPhase(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    Flight all;
    long growth = 0;
    long perCatch = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game::test::ResetRunStatics();
        g_game.Start({.seed = 42, .recordSocial = false, .pollKit = false});
        RegisterGameScenes();
        CheckTarvokSDK::EnsureBootstrap();
        eng::Engine::LoadFirstScene("MainScene");
        state.ResumeTiming();
        // The first flight fills the pools; the second must not need more.
        Flight first;
        RunFlight(first, false);
        eng::SceneManager::LoadScene("MainScene");
        eng::Engine::RunFrame(kFrame);
        RunFlight(all, true);
        growth = std::max(growth, PoolGrowth());
        perCatch = std::max(perCatch, all.allocationsPerCatch);
        state.PauseTiming();
        g_game.Stop();
        state.ResumeTiming();
    }
    const double climb = Median(all.climb);
    const double collect = Median(all.collect);
    state.counters["collect_frame_median_us"] = collect;
    state.counters["climb_frame_median_us"] = climb;
    state.counters["collect_over_climb"] = climb > 0.0 ? collect / climb : 0.0;
    state.counters["pool_growth_after_first_flight"] = static_cast<double>(growth);
    state.counters["allocations_per_catch"] = static_cast<double>(perCatch);
    eng::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_BusyCollectPhase)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
