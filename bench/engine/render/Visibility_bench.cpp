// A headless frame with 1,000 idle sprites in view of a camera, beside the same frame with no
// sprites at all (the floor: what the engine's frame costs with nothing to look at).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace eng;

void Scene(int sprites) {
    Log::SetEchoToStderr(false);
    Engine::Init(EngineConfig{1080, 1920, 1});
    GameObject::Create("camera")->AddComponent<Camera>()->SetOrthographicSize(5.0f);
    auto sprite = Sprites::Create("dot", 8, 8, 100.0f, {0.5f, 0.5f});
    for (int i = 0; i < sprites; ++i) {
        GameObject* o = GameObject::Create("idle");
        o->transform().SetPosition(
            {static_cast<float>(i % 40) * 0.1f - 2.0f, static_cast<float>(i / 40) * 0.1f - 1.0f, 0.0f});
        o->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    }
    Engine::RunFrame(1.0 / 60.0);
}

void BM_HeadlessFrameIdleSprites(benchmark::State& state) {
    Scene(static_cast<int>(state.range(0)));
    for (auto _ : state) Engine::RunFrame(1.0 / 60.0);
    Engine::Shutdown();
}
BENCHMARK(BM_HeadlessFrameIdleSprites)
    ->Arg(0)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
