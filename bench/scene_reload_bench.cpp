// The scene reload after Continue, headless: the real "MainScene" loaded anew through the game's
// own loading call, timed in the frame that carries out the load (the old scene torn down, the new
// one built, Awake and OnEnable) and in the frame after (Start). The floor, in the same run: a
// scene of as many bare objects, with as many components that do nothing, in the same tree shape,
// loaded and timed the same way. Reported: both frames, their floors and the ratios.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "../tests/support/GameTestSupport.h"
#include "data/CheckTarvokSDK.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "frame/StartSceneSetting.h"
#include "scene/Scenes.h"

namespace {

using game::test::kFrame;

class Bare : public eng::Component {};

// The shape of a scene: per object its parent's index (-1 for a top-level one) and its
// component count, in creation order (depth first).
struct Shape {
    std::vector<int> parents;
    std::vector<int> components;
};

void Record(const eng::GameObject& o, int parent, Shape& shape) {
    const int index = static_cast<int>(shape.parents.size());
    shape.parents.push_back(parent);
    shape.components.push_back(static_cast<int>(o.components().size()));
    for (const auto& ch : o.children()) Record(*ch, index, shape);
}

Shape g_shape;

void BuildBareScene() {
    std::vector<eng::GameObject*> made;
    made.reserve(g_shape.parents.size());
    for (size_t i = 0; i < g_shape.parents.size(); ++i) {
        const int p = g_shape.parents[i];
        eng::GameObject* o = eng::GameObject::Create("Bare", p < 0 ? nullptr : &made[p]->transform());
        for (int c = 0; c < g_shape.components[i]; ++c) o->AddComponent<Bare>();
        made.push_back(o);
    }
}

double Micros(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double, std::micro>(b - a).count();
}

struct Timed {
    double load = 0;
    double start = 0;
};

// One reload: the frame that carries it out and the frame after.
Timed Reload(const std::function<void()>& ask) {
    ask();
    Timed t;
    auto a = std::chrono::steady_clock::now();
    eng::Engine::RunFrame(kFrame);
    auto b = std::chrono::steady_clock::now();
    eng::Engine::RunFrame(kFrame);
    auto c = std::chrono::steady_clock::now();
    t.load = Micros(a, b);
    t.start = Micros(b, c);
    return t;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_SceneReloadAgainstFloor(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    game::test::GameHarness game;
    game::test::ResetRunStatics();
    game.Start({.seed = 42, .recordSocial = false, .pollKit = false});
    RegisterGameScenes();
    CheckTarvokSDK::EnsureBootstrap();
    eng::Engine::LoadFirstScene("MainScene");
    game.Frames(60);

    g_shape = {};
    for (const auto& root : eng::SceneManager::ActiveScene()->roots()) Record(*root, -1, g_shape);
    int componentCount = 0;
    for (int c : g_shape.components) componentCount += c;
    eng::SceneManager::Register("BareScene", BuildBareScene);

    // Each figure is a load of a scene over itself (old torn down, new built), as Continue does.
    const auto main = [] { StartSceneSetting::LoadScene("MainScene"); };
    const auto bare = [] { eng::SceneManager::LoadScene("BareScene"); };
    std::vector<double> load, start, floorLoad, floorStart;
    for (auto _ : state) {
        const Timed real = Reload(main);
        Reload(bare);
        const Timed floor = Reload(bare);
        Reload(main);
        load.push_back(real.load);
        start.push_back(real.start);
        floorLoad.push_back(floor.load);
        floorStart.push_back(floor.start);
    }
    game.Stop();
    eng::SceneManager::Register("BareScene", [] {});

    const double l = Median(load), s = Median(start), fl = Median(floorLoad), fs = Median(floorStart);
    state.counters["objects"] = static_cast<double>(g_shape.parents.size());
    state.counters["components"] = componentCount;
    state.counters["load_frame_us"] = l;
    state.counters["start_frame_us"] = s;
    state.counters["floor_load_us"] = fl;
    state.counters["floor_start_us"] = fs;
    state.counters["load_ratio"] = fl > 0 ? l / fl : 0;
    state.counters["start_ratio"] = fs > 0 ? s / fs : 0;
    state.counters["both_ratio"] = fl + fs > 0 ? (l + s) / (fl + fs) : 0;
    eng::Log::SetEchoToStderr(true);
}
BENCHMARK(BM_SceneReloadAgainstFloor)->Unit(benchmark::kMillisecond)->Iterations(40);

}  // namespace
