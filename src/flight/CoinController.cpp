/*
 * Runs a chain of one-shot timers from the launch, where each call schedules the next and may
 * start a coroutine that drops a coin. Coin adds its catches to the counters kept here.
 */
#include "flight/CoinController.h"

#include "data/OutsideParameters.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/VornPool.h"

using VornPoolObject::VornPool;

void CoinController::Start() {
    MainObject::LaunchBeganAction.Add(this, &CoinController::LaunchBegun);
}

void CoinController::OnDisable() {
    // Each timer call is scheduled by the one before it, so cancelling the pending one ends the
    // chain.
    CancelInvoke();
}

void CoinController::OnDestroy() {
    MainObject::LaunchBeganAction.Remove(this, &CoinController::LaunchBegun);
    MonoSingleton<CoinController>::OnDestroy();
}

void CoinController::LaunchBegun() {
    MainObject::LaunchBeganAction.Remove(this, &CoinController::LaunchBegun);
    CoinEnable = OutsideParameters::CollectDownwards();
    StartSpawnCoin();
}

void CoinController::StartSpawnCoin() {
    Invoke("CreateRandomCoin", eng::Random::Range(0.4f, 1.2f), [this] { CreateRandomCoin(); });
}

void CoinController::CreateRandomCoin() {
    // Returning before the reschedule stops the timer for good, whereas a call outside the collect
    // phase only skips its coin.
    if (!CoinEnable) return;
    MainObject* rocket = MainObject::Single();
    if (rocket && rocket->CurrentHeight() > 10.0f && rocket->CollectFalling) StartCoroutine(CreateCoin());
    StartSpawnCoin();
}

eng::Routine CoinController::CreateCoin() {
    co_await eng::WaitForEndOfFrame{};
    eng::Camera* camera = Constant::GetMainCamera();
    if (!camera) co_return;
    // The viewport spans 0 to 1, so coins keep 15% away from either side and start a tenth of the
    // view's height above its top.
    const eng::Vec3 p = camera->ViewportToWorldPoint({eng::Random::Range(0.15f, 0.85f), 1.1f, 0.0f});
    eng::GameObject* coin = VornPool::Spawn(CoinPrefab, {p.x, p.y, 0.0f}, {});
    if (!coin) co_return;
    ++SpawnedCoins;
    if (eng::GameObject* parent = CoinParent.Get()) coin->transform().SetParent(&parent->transform(), true);
}
