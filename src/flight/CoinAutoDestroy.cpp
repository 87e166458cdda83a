#include "flight/CoinAutoDestroy.h"

#include "engine/GameObject.h"
#include "frame/VornPool.h"

void CoinAutoDestroy::OnBecameVisible() {
    _willVisible = true;
}

void CoinAutoDestroy::OnBecameInvisible() {
    if (!_willVisible) return;
    if (eng::GameObject* coin = gameObject()->parent()) VornPoolObject::VornPool::Despawn(coin);
}
