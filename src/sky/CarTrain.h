#pragma once
// Trail objects of move-up skins, shown when the lower stage drops away. Only the call the rocket
// makes is here so far.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class CarTrain : public eng::Component {
public:
    // Every trail object created since the list was last dropped.
    static inline std::vector<eng::Handle<CarTrain>> Trains;

    // Shows every trail object of the list, in list order.
    static void EnableTrain();
};
