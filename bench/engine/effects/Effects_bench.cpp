// Per-frame cost of the effects the flight shows at once: particle systems near their maximum,
// the follower's read-and-write-back of every particle, animators and sounding sources.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/audio/AudioSource.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ParticleSystem.h"

namespace {

using namespace eng;

ParticleSystem* FullSystem(int max) {
    return GameObject::Create("exhaust")->AddComponent<ParticleSystem>([&](ParticleSystem& ps) {
        ps.main().maxParticles = max;
        ps.main().startLifetime = MinMaxCurve(1e6f, 2e6f);  // nobody dies during the run
        ps.main().startSize = MinMaxCurve(0.2f, 0.6f);
        ps.main().gravityModifier = 0.1f;
        ps.emission().rateOverTime = 0.0f;
        ps.emission().bursts = {ParticleBurst{0.0f, max, 1, 0.01f}};
        ps.colorOverLifetime().enabled = true;
        ps.colorOverLifetime().color = Gradient::TwoColors(Color::White(), Color(1, 1, 1, 0));
    });
}

// One engine frame with `systems` systems of `perSystem` live particles each.
void BM_ParticleFrame(benchmark::State& state) {
    Engine::Init(EngineConfig{1080, 1920, 1});
    const int systems = static_cast<int>(state.range(0));
    const int perSystem = static_cast<int>(state.range(1));
    for (int i = 0; i < systems; ++i) FullSystem(perSystem);
    Engine::RunFrame(1.0 / 60.0);
    for (auto _ : state) Engine::RunFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * systems * perSystem);
    Engine::Shutdown();
}
BENCHMARK(BM_ParticleFrame)->Args({6, 200})->Args({6, 1000});

// The follower's copy step: read both systems into buffers sized to their maximum, copy the
// positions, write back. Buffers are allocated once, outside the loop.
void BM_ParticleFollowerCopy(benchmark::State& state) {
    Engine::Init(EngineConfig{1080, 1920, 1});
    const int n = static_cast<int>(state.range(0));
    ParticleSystem* mainSystem = FullSystem(n);
    ParticleSystem* follower = FullSystem(n);
    Engine::RunFrame(1.0 / 60.0);
    std::vector<Particle> a(static_cast<size_t>(n)), b(static_cast<size_t>(n));
    for (auto _ : state) {
        const int m = mainSystem->GetParticles(a);
        const int k = follower->GetParticles(b);
        for (int i = 0; i < k && i < m; ++i)
            b[static_cast<size_t>(i)].position = a[static_cast<size_t>(i)].position;
        follower->SetParticles(b, k);
        benchmark::DoNotOptimize(follower->particles().data());
    }
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Shutdown();
}
BENCHMARK(BM_ParticleFollowerCopy)->Arg(200)->Arg(1000);

// A frame of animators each driving a looping three-track clip.
void BM_AnimatorFrame(benchmark::State& state) {
    Engine::Init(EngineConfig{1080, 1920, 1});
    auto clip = std::make_shared<AnimatorClip>();
    clip->loop = true;
    clip->tracks = {
        AnimatorTrack::Of("", AnimatorProperty::LocalScaleY, {{0.0f, 1.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}}),
        AnimatorTrack::Of("", AnimatorProperty::LocalEulerZ, {{0.0f, 0.0f}, {1.0f, 360.0f}}),
        AnimatorTrack::Of("", AnimatorProperty::LocalPositionX, {{0.0f, -1.0f}, {0.5f, 1.0f}, {1.0f, -1.0f}}),
    };
    auto controller = std::make_shared<AnimatorController>();
    controller->parameters = {{"isShow", AnimatorParameterType::Trigger}};
    controller->states = {{"Loop", clip, 1.0f, {{"Loop", {{AnimatorConditionMode::If, "isShow"}}}}}};
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        GameObject::Create("anim")->AddComponent<Animator>([&](Animator& a) { a.SetController(controller); });
    Engine::RunFrame(1.0 / 60.0);
    for (auto _ : state) Engine::RunFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * count);
    Engine::Shutdown();
}
BENCHMARK(BM_AnimatorFrame)->Arg(50);

// The mixer's read of the voices: three sources, the one-shot source with a few effects on it.
void BM_AudioCollectVoices(benchmark::State& state) {
    Engine::Init(EngineConfig{1080, 1920, 1});
    auto clip = AudioClip::Create("tone", std::vector<float>(AudioClip::kFrequency * 2, 0.1f));
    std::vector<AudioSource*> sources;
    for (int i = 0; i < 3; ++i)
        sources.push_back(GameObject::Create("src")->AddComponent<AudioSource>([&](AudioSource& s) {
            s.SetClip(clip);
            s.SetLoop(true);
        }));
    for (int i = 0; i < 4; ++i) sources[0]->PlayOneShot(clip, 0.5f);
    std::vector<AudioVoice> voices;
    AudioMixerView::CollectVoices(voices);
    for (auto _ : state) {
        AudioMixerView::CollectVoices(voices);
        benchmark::DoNotOptimize(voices.data());
    }
    Engine::Shutdown();
}
BENCHMARK(BM_AudioCollectVoices);

}  // namespace
