#pragma once
// A trail object of a move-up skin: hidden (and flat) until the lower stage drops away, then its
// height chases the throttle.
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Handle.h"

class CarTrain : public eng::Component {
public:
    // Every trail object created since the list was last dropped (any trail object's destruction
    // drops it).
    static inline std::vector<eng::Handle<CarTrain>> Trains;

    // Shows every trail object of the list, in list order.
    static void EnableTrain();
    void ShowTrain();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};
