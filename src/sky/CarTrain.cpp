#include "sky/CarTrain.h"

void CarTrain::EnableTrain() {
    const auto trains = Trains;
    for (const auto& train : trains)
        if (CarTrain* t = train.Get()) t->gameObject()->SetActive(true);
}
