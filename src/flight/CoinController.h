#pragma once
// The coins of the collect phase. So far only the flight's coin money is here, and no coin falls
// yet: a flight catches none.
#include <cstdint>

#include "frame/MonoSingleton.h"

class CoinController : public MonoSingleton<CoinController> {
public:
    // Money from the coins caught in this flight; rebuilt with the scene, never stored.
    int32_t CoinMoney = 0;
};
