#include "sky/CarTrain.h"

#include "engine/tween/Tween.h"
#include "sky/SkyInputs.h"

void CarTrain::EnableTrain() {
    const auto trains = Trains;
    for (const auto& train : trains)
        if (CarTrain* t = train.Get()) t->ShowTrain();
}

void CarTrain::ShowTrain() {
    gameObject()->SetActive(true);
}

void CarTrain::Awake() {
    Trains.push_back(this);
    transform().SetLocalScale({1.0f, 0.0f, 1.0f});
    gameObject()->SetActive(false);
}

void CarTrain::Update() {
    // A new tween every frame, none stopped: the height keeps chasing the throttle.
    eng::tween::ScaleY(transform(), eng::Clamp01(SkyInputs::Throttle() - 0.1f), 0.3f);
}

void CarTrain::OnDestroy() {
    Trains.clear();
}
