/*
 * Clears the temperature bar when enabled, publishes itself as the live bars, and recolours the
 * fuel line on every dispatcher update. The remote switch is read at the launch and can stop the
 * recolouring from then on.
 */
#include "flight/RocketBarController.h"

#include "data/OutsideParameters.h"
#include "flight/MainObject.h"
#include "frame/UpdateManager.h"

void RocketBarController::OnEnable() {
    if (eng::ui::Slider* temp = BarTemp.Get()) temp->SetValue(0.0f);
    InitSingle = this;
    UpdateManager::UpdateThis.Add(this, &RocketBarController::UpdateThis);
    MainObject::LaunchBeganAction.Add(this, &RocketBarController::LaunchBegun);
}

// The launch subscription stays until its handler runs.
void RocketBarController::OnDisable() { UpdateManager::UpdateThis.Remove(this, &RocketBarController::UpdateThis); }

void RocketBarController::LaunchBegun() {
    InitSingle = this;
    MainObject::LaunchBeganAction.Remove(this, &RocketBarController::LaunchBegun);
    RedFuelEnable = OutsideParameters::RedFuelEnable();
}

void RocketBarController::UpdateThis() {
    if (!RedFuelEnable) return;
    eng::ui::Image* line = FuelLine.Get();
    eng::ui::Slider* fuel = BarFuel.Get();
    // The slider holds the percentage left while the gradient runs by the share used: 25 left is
    // evaluated at 0.75.
    if (line && fuel) line->SetColor(FuelLineColor.Evaluate(1.0f - fuel->value() / 100.0f));
}
