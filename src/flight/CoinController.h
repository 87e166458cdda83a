#pragma once
// The coins of the collect phase: a timer that runs from the launch for the rest of the scene and
// drops a coin just above the top of the view at every call that falls inside the collect phase,
// and the money of the coins caught in this flight, which the results and the world move add.
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "frame/MonoSingleton.h"

class CoinController : public MonoSingleton<CoinController> {
public:
    // Coins may be spawned; at launch it takes the remote collect switch.
    bool CoinEnable = true;
    // The coin template and the container the coins fall in; both set in the scene.
    eng::Handle<eng::GameObject> CoinPrefab;
    eng::Handle<eng::GameObject> CoinParent;
    // Money from the coins caught in this flight; rebuilt with the scene, never stored.
    int32_t CoinMoney = 0;
    // Coins dropped and caught in this flight, for the headless state line.
    int32_t SpawnedCoins = 0;
    int32_t CaughtCoins = 0;

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Schedules the next timer call 0.4 to 1.2 s of scaled time from now.
    void StartSpawnCoin();
    // One timer call: a coin when the collect phase runs above 10 units, then the next call.
    void CreateRandomCoin();
    // Waits for the end of the frame, then drops one coin.
    eng::Routine CreateCoin();

private:
    void LaunchBegun();
};
