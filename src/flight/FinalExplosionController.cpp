/*
 * Polls the rocket's fuel after the launch and brings up the offer button. LaunchBegun fixes the
 * threshold, then Check and CheckOpenFinalExplosion take turns through a delayed call until the
 * button shows, a switch forbids it or the component is disabled.
 */
#include "flight/FinalExplosionController.h"

#include "data/OutsideParameters.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "flight/FinalExplosionButton.h"
#include "flight/MainObject.h"
#include "services/AdRewardController.h"

void FinalExplosionController::Start() {
    MainObject::LaunchBeganAction.Add(this, &FinalExplosionController::LaunchBegun);
}

void FinalExplosionController::OnDisable() {
    CancelInvoke();
}

void FinalExplosionController::OnDestroy() {
    MainObject::LaunchBeganAction.Remove(this, &FinalExplosionController::LaunchBegun);
    MonoSingleton<FinalExplosionController>::OnDestroy();
}

void FinalExplosionController::LaunchBegun() {
    MainObject::LaunchBeganAction.Remove(this, &FinalExplosionController::LaunchBegun);
    FinalExplosionEnable = OutsideParameters::FinalExplosionEnable();
    MainObject* rocket = MainObject::Single();
    // With a tank of 100 and a rate of 0.3 the button shows at 30 units or less; without a rocket
    // the threshold is 0.
    _toShowFuel = (rocket ? rocket->TotalFuel : 0.0f) * OutsideParameters::FinalExplosionAppearRate();
    Check();
}

void FinalExplosionController::Check() {
    if (!FinalExplosionEnable) return;
    // With the automatic variant chosen the offer never runs.
    if (eng::Store::GetInt(StoreKeys::AutoEndBoostEnable, 0) == 1) return;
    Invoke("CheckOpenFinalExplosion", 0.1f, [this] { CheckOpenFinalExplosion(); });
}

void FinalExplosionController::CheckOpenFinalExplosion() {
    MainObject* rocket = MainObject::Single();
    if (rocket && rocket->isStart && !rocket->isFaling && !rocket->isUp &&
        rocket->CurrentFuel() <= _toShowFuel) {
        if (AdRewardController::InternetConnection) AdRewardController::RewardAvailable = true;
        FinalExplosionButton::Single()->ShowButton();
        // Returning without Check ends the polling, so the offer is made once.
        return;
    }
    Check();
}
