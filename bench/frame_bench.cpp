// The game frame's hot paths: the dispatcher's per-frame run, object churn and a scene load.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "frame/UpdateManager.h"

namespace {

struct Ticking : eng::Component {
    int ticks = 0;
    // Out of line, as every real subscriber's method lives in its own source file: both loops
    // below pay the same call.
    [[gnu::noinline]] void Tick() { ++ticks; }
};

constexpr int kCallbacks = 10'000;

void StartRun() {
    eng::Log::SetEchoToStderr(false);
    eng::Engine::Init(eng::EngineConfig{1080, 1920, 1});
    UpdateManager::UpdateThis.Clear();
    UpdateManager::_onScene = false;
}

// The per-frame list with 10,000 subscribers, each a component's member, as the flight and the
// sky subscribe.
void BM_DispatcherRun(benchmark::State& state) {
    StartRun();
    std::vector<Ticking*> subscribers;
    for (int i = 0; i < kCallbacks; ++i) {
        auto* t = eng::GameObject::Create("s")->AddComponent<Ticking>();
        UpdateManager::UpdateThis.Add(t, &Ticking::Tick);
        subscribers.push_back(t);
    }
    UpdateManager::CheckOnScreen();
    UpdateManager* dispatcher = UpdateManager::Single();
    for (auto _ : state) dispatcher->Update();
    state.SetItemsProcessed(state.iterations() * kCallbacks);
    benchmark::DoNotOptimize(subscribers.front()->ticks);
    UpdateManager::UpdateThis.Clear();
    eng::Engine::Shutdown();
}
BENCHMARK(BM_DispatcherRun);

// The yardstick: a plain loop over 10,000 std::function bound to the same members.
void BM_PlainFunctionLoop(benchmark::State& state) {
    StartRun();
    std::vector<std::function<void()>> calls;
    std::vector<Ticking*> subscribers;
    for (int i = 0; i < kCallbacks; ++i) {
        auto* t = eng::GameObject::Create("s")->AddComponent<Ticking>();
        calls.emplace_back([t] { t->Tick(); });
        subscribers.push_back(t);
    }
    for (auto _ : state)
        for (const auto& f : calls) f();
    state.SetItemsProcessed(state.iterations() * kCallbacks);
    benchmark::DoNotOptimize(subscribers.front()->ticks);
    eng::Engine::Shutdown();
}
BENCHMARK(BM_PlainFunctionLoop);

// Both loops above, alternating within one benchmark: each iteration times one dispatcher run and
// one plain-loop run back to back, so both meet the same machine load. Reports the dispatcher's
// time, the plain loop's ("floor_us"), the ratio of their totals ("ratio") and the median of the
// ratios of the pairs ("pair_ratio", which a burst of load on one side of a pair cannot move).
void BM_DispatcherAgainstPlainLoop(benchmark::State& state) {
    StartRun();
    std::vector<std::function<void()>> calls;
    std::vector<Ticking*> subscribers;
    for (int i = 0; i < kCallbacks; ++i) {
        auto* t = eng::GameObject::Create("s")->AddComponent<Ticking>();
        UpdateManager::UpdateThis.Add(t, &Ticking::Tick);
        calls.emplace_back([t] { t->Tick(); });
        subscribers.push_back(t);
    }
    UpdateManager::CheckOnScreen();
    UpdateManager* dispatcher = UpdateManager::Single();
    using Clock = std::chrono::steady_clock;
    double dispatched = 0.0, plain = 0.0;
    std::vector<double> pairRatios;
    bool dispatcherFirst = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        if (dispatcherFirst)
            dispatcher->Update();
        else
            for (const auto& f : calls) f();
        const auto t1 = Clock::now();
        if (dispatcherFirst)
            for (const auto& f : calls) f();
        else
            dispatcher->Update();
        const auto t2 = Clock::now();
        const double first = std::chrono::duration<double>(t1 - t0).count();
        const double second = std::chrono::duration<double>(t2 - t1).count();
        const double d = dispatcherFirst ? first : second;
        const double p = dispatcherFirst ? second : first;
        dispatched += d;
        plain += p;
        if (p > 0) pairRatios.push_back(d / p);
        state.SetIterationTime(dispatcherFirst ? first : second);
        dispatcherFirst = !dispatcherFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["floor_us"] = n > 0 ? plain / n * 1e6 : 0.0;
    state.counters["ratio"] = plain > 0 ? dispatched / plain : 0.0;
    if (!pairRatios.empty()) {
        auto mid = pairRatios.begin() + static_cast<std::ptrdiff_t>(pairRatios.size() / 2);
        std::nth_element(pairRatios.begin(), mid, pairRatios.end());
        state.counters["pair_ratio"] = *mid;
    }
    benchmark::DoNotOptimize(subscribers.front()->ticks);
    UpdateManager::UpdateThis.Clear();
    eng::Engine::Shutdown();
}
BENCHMARK(BM_DispatcherAgainstPlainLoop)->UseManualTime()->Unit(benchmark::kMicrosecond);

// 10,000 top-level objects with one component each, created, destroyed and freed at the end of a
// frame; oldest first (as a scene unload goes), then newest first.
void CreateDestroy(benchmark::State& state, bool newestFirst) {
    StartRun();
    std::vector<eng::GameObject*> objects(kCallbacks);
    for (auto _ : state) {
        for (auto& o : objects) {
            o = eng::GameObject::Create("o");
            o->AddComponent<Ticking>();
        }
        if (newestFirst)
            for (auto it = objects.rbegin(); it != objects.rend(); ++it) eng::Destroy(*it);
        else
            for (auto* o : objects) eng::Destroy(o);
        eng::Engine::RunFrame(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * kCallbacks);
    eng::Engine::Shutdown();
}
void BM_CreateDestroyObjects(benchmark::State& state) {
    CreateDestroy(state, false);
}
void BM_CreateDestroyObjectsNewestFirst(benchmark::State& state) {
    CreateDestroy(state, true);
}
BENCHMARK(BM_CreateDestroyObjects)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreateDestroyObjectsNewestFirst)->Unit(benchmark::kMillisecond);

// A 1,000-object scene (100 parents of 9 children, each object with a component) replacing itself.
void BM_LoadScene1000(benchmark::State& state) {
    StartRun();
    eng::SceneManager::Register("Bench1000", [] {
        for (int p = 0; p < 100; ++p) {
            eng::GameObject* parent = eng::GameObject::Create("parent " + std::to_string(p));
            parent->AddComponent<Ticking>();
            for (int c = 0; c < 9; ++c)
                eng::GameObject::Create("child", &parent->transform())->AddComponent<Ticking>();
        }
    });
    eng::Engine::LoadFirstScene("Bench1000");
    for (auto _ : state) {
        eng::SceneManager::LoadScene("Bench1000");
        eng::Engine::RunFrame(1.0 / 60.0);
    }
    state.counters["objects"] = static_cast<double>(eng::Engine::ObjectCount());
    eng::Engine::Shutdown();
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

}  // namespace
