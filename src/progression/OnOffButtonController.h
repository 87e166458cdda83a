#pragma once
// Remote switches that hide upgrade buttons: the object stays active exactly when its switch is 1.
#include <cstdint>

#include "engine/Component.h"

class OnOffButtonController : public eng::Component {
public:
    enum class ListButtons : int32_t { None = 0, Speed = 1, Fuel = 2, Earning = 3, Offline = 4 };
    ListButtons TypeButton = ListButtons::None;

    void Awake() override;
};
