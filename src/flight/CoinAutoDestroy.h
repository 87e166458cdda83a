#pragma once
// On a rendered child of a coin: once the coin has been on screen, leaving the view of every
// camera sends the coin back to the pool. A coin never seen stays.
#include "engine/Component.h"

class CoinAutoDestroy : public eng::Component {
public:
    bool _willVisible = false;

    void OnBecameVisible() override;
    void OnBecameInvisible() override;
};
