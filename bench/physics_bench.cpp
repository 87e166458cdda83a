// One physics step of the collect phase: coins falling past the rocket as static triggers under a
// container that follows the rocket, and the rocket's body with its catching trigger.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineModules.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace eng;

struct CatchCounter : Component {
    int caught = 0;
    void OnTriggerEnter2D(Collider2D* other) override {
        if (other->gameObject()->CompareTag("CoinTrigger")) ++caught;
    }
};

void BM_PhysicsStepCoinsAndRocket(benchmark::State& state) {
    const int coinCount = static_cast<int>(state.range(0));
    Engine::Init(EngineConfig{1080, 1920, 7});

    GameObject* rocket = GameObject::Create("Rocket");
    rocket->SetTag("Rocket");
    auto* body = rocket->AddComponent<Rigidbody2D>(
        [](Rigidbody2D& rb) { rb.SetBodyType(RigidbodyType2D::Kinematic); });
    rocket->AddComponent<BoxCollider2D>([](BoxCollider2D& c) { c.SetSize({1.0f, 2.5f}); });
    GameObject* catcher = GameObject::Create("Catcher", &rocket->transform());
    catcher->SetTag("CoinTrigger");
    catcher->AddComponent<CircleCollider2D>([](CircleCollider2D& c) {
        c.SetRadius(1.2f);
        c.SetIsTrigger(true);
    });

    GameObject* container = GameObject::Create("CoinParent");
    std::vector<GameObject*> coins;
    for (int i = 0; i < coinCount; ++i) {
        GameObject* coin = GameObject::Create("Coin", &container->transform());
        coin->transform().SetLocalPosition(
            {static_cast<float>(i % 20) * 0.6f - 6.0f, static_cast<float>(i / 20) * 1.5f, 0});
        coin->AddComponent<CircleCollider2D>([](CircleCollider2D& c) {
            c.SetRadius(0.3f);
            c.SetIsTrigger(true);
        });
        coin->AddComponent<CatchCounter>();
        coins.push_back(coin);
    }
    modules::PhysicsStep(Time::kFixedDeltaTime);

    const float h = Time::kFixedDeltaTime;
    int step = 0;
    for (auto _ : state) {
        // The rocket sinks and steers; the container follows its body; every coin falls 8 units/s.
        ++step;
        body->MovePosition({3.0f * std::sin(step * 0.05f), -0.3f * step * h});
        const Vec2 p = body->position();
        container->transform().SetPosition({p.x, p.y, 0});
        for (GameObject* coin : coins) {
            Vec3 lp = coin->transform().localPosition();
            lp.y -= 8.0f * h;
            if (lp.y < -15.0f) lp.y += 30.0f;
            coin->transform().SetLocalPosition(lp);
        }
        modules::PhysicsStep(h);
    }
    int caught = 0;
    for (GameObject* coin : coins) caught += coin->GetComponent<CatchCounter>()->caught;
    // Catches per step show the triggers really fire while the figure is taken.
    state.counters["catches/step"] = static_cast<double>(caught) / static_cast<double>(state.iterations());
    state.counters["colliders"] = Physics2D::ColliderCount();
    Engine::Shutdown();
}
BENCHMARK(BM_PhysicsStepCoinsAndRocket)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
