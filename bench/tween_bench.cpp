// The tween step of one frame with the load the game's start-up sizes the facility for: 200 tweens
// and 125 sequences running at once, and the churn of a flight, where every tick starts short tweens
// that end a moment later.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/EngineModules.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"

namespace {

using namespace eng;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kLong = 1.0e6f;  // never ends while measured

struct Gauge : Component {
    float value = 0.0f;
};

tween::Tween GaugeTo(Gauge* g, float end, float duration) {
    return tween::To<float>(
        g, [g] { return g->value; }, [g](float v) { g->value = v; }, end, duration);
}

void StartRun() {
    Log::SetEchoToStderr(false);
    Engine::Init(EngineConfig{1080, 1920, 1});
    tween::Init({.defaultUnscaled = true, .tweenCapacity = 200, .sequenceCapacity = 125});
}

void BM_TweenStepSteadyLoad(benchmark::State& state) {
    StartRun();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 200; ++i) objects.push_back(GameObject::Create("o"));
    for (int i = 0; i < 200; ++i) {
        Transform& t = objects[i]->transform();
        switch (i % 4) {
            case 0:
                tween::LocalMove(t, {1, 2, 0}, kLong);
                break;
            case 1:
                tween::Scale(t, 1.3f, kLong).SetEase(tween::Ease::OutBack);
                break;
            case 2:
                tween::LocalRotate(t, {0, 0, 40}, kLong).SetEase(tween::Ease::InQuad);
                break;
            case 3:
                GaugeTo(objects[i]->AddComponent<Gauge>(), 1.0f, kLong).SetEase(tween::Ease::Linear);
                break;
        }
    }
    // Sequences as the game builds them: a pulse of two scale members, a wait and a callback.
    int calls = 0;
    for (int i = 0; i < 125; ++i) {
        Transform& t = objects[i]->transform();
        tween::NewSequence(objects[i])
            .Append(tween::ScaleY(t, 1.07f, kLong))
            .Append(tween::ScaleY(t, 1.0f, kLong))
            .AppendInterval(0.5f)
            .AppendCallback([&calls] { ++calls; });
    }
    Engine::RunFrame(kFrame);  // past the frame they were made in
    for (auto _ : state) eng::modules::TweensUpdate(static_cast<float>(kFrame), static_cast<float>(kFrame));
    state.counters["tweens"] = tween::Stats().tweens;
    state.counters["sequences"] = tween::Stats().sequences;
    Engine::Shutdown();
}
BENCHMARK(BM_TweenStepSteadyLoad);

// Three short tweens started every frame (camera size, fly volume, a trail height), each 0.5 s long:
// about 90 alive, 3 made and 3 freed per frame.
void BM_TweenFrameWithChurn(benchmark::State& state) {
    StartRun();
    GameObject* o = GameObject::Create("rocket");
    Gauge* g = o->AddComponent<Gauge>();
    Transform& t = o->transform();
    for (auto _ : state) {
        GaugeTo(g, 1.0f, 0.5f);
        tween::ScaleY(t, 0.5f, 0.5f);
        tween::LocalMoveX(t, 2.0f, 0.5f).SetId("Side");
        Engine::RunFrame(kFrame);
    }
    state.counters["tweens"] = tween::Stats().tweens;
    Engine::Shutdown();
}
BENCHMARK(BM_TweenFrameWithChurn);

}  // namespace
