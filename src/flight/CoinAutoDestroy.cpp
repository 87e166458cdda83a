#include "flight/CoinAutoDestroy.h"

#include "engine/GameObject.h"
#include "frame/VornPool.h"

void CoinAutoDestroy::OnBecameVisible() {
    _willVisible = true;
}

void CoinAutoDestroy::OnBecameInvisible() {
    if (!_willVisible) return;
    // A caught or hidden coin is already resting in the pool, and its picture goes out of view
    // because it was put away: returning it a second time would destroy the pooled clone.
    eng::GameObject* coin = gameObject()->parent();
    if (coin && coin->activeInHierarchy()) VornPoolObject::VornPool::Despawn(coin);
}
