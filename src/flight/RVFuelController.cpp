/*
 * Waits for the launch, then polls the rocket's fuel through a timer that renews itself and spawns
 * the pickup once. LaunchBegun fixes the threshold, Check schedules one poll, and CheckCreateFuel
 * either spawns or leaves the next Check to try again. The _isSpawn flag ends the chain.
 */
#include "flight/RVFuelController.h"

#include "data/OutsideParameters.h"
#include "engine/Random.h"
#include "engine/render/Camera.h"
#include "flight/MainObject.h"
#include "frame/Constant.h"
#include "frame/VornPool.h"
#include "services/AdRewardController.h"

void RVFuelController::Start() {
    MainObject::LaunchBeganAction.Add(this, &RVFuelController::LaunchBegun);
}

void RVFuelController::OnDisable() {
    // Each poll schedules the next, so dropping the pending one stops the whole chain.
    CancelInvoke();
}

void RVFuelController::OnDestroy() {
    MainObject::LaunchBeganAction.Remove(this, &RVFuelController::LaunchBegun);
}

void RVFuelController::LaunchBegun() {
    MainObject::LaunchBeganAction.Remove(this, &RVFuelController::LaunchBegun);
    ExtraFuelEnable = OutsideParameters::ExtraFuelEnable();
    MainObject* rocket = MainObject::Single();
    // A tank of 200 and a rate of 0.25 give a threshold of 50; without a rocket it is 0.
    _toShowFuel = (rocket ? rocket->TotalFuel : 0.0f) * OutsideParameters::ExtraGasAppearRate();
    Check();
}

void RVFuelController::Check() {
    if (ExtraFuelEnable && !_isSpawn) Invoke("CheckCreateFuel", 0.1f, [this] { CheckCreateFuel(); });
}

void RVFuelController::CheckCreateFuel() {
    MainObject* rocket = MainObject::Single();
    if (rocket && rocket->isStart && !rocket->isFaling && !rocket->isUp &&
        rocket->CurrentFuel() <= _toShowFuel &&
        AdRewardController::isAvailableReward(ListRewardAds::extra_fuel)) {
        // Set before the Check below, which then schedules nothing more, even if the coroutine
        // ends without a pickup.
        _isSpawn = true;
        StartCoroutine(CreateFuel());
    }
    Check();
}

eng::Routine RVFuelController::CreateFuel() {
    co_await eng::WaitForFixedUpdate{};
    eng::Camera* camera = Constant::GetMainCamera();
    if (!camera) co_return;
    // The viewport runs from 0 to 1, so this is the top edge, 70 to 82 percent of the way across;
    // depth is replaced by 0 below.
    const eng::Vec3 p = camera->ViewportToWorldPoint({eng::Random::Range(0.7f, 0.82f), 1.0f, 0.0f});
    eng::GameObject* pickup = VornPoolObject::VornPool::Spawn(FuelPrefab, {p.x, p.y, 0.0f}, {});
    if (!pickup) co_return;
    if (eng::GameObject* parent = FuelParent.Get()) pickup->transform().SetParent(&parent->transform(), true);
}
