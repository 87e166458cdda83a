#include "flight/CoinAutoDestroy.h"

#include "engine/GameObject.h"
#include "frame/VornPool.h"

void CoinAutoDestroy::OnBecameVisible() {
    _willVisible = true;
}

void CoinAutoDestroy::OnBecameInvisible() {
    // A coin that went back to the pool (caught or popped) stops being drawn too: that is no leaving
    // of the view, and a second return would destroy the pooled clone.
    if (!_willVisible || !gameObject()->activeInHierarchy()) return;
    if (eng::GameObject* coin = gameObject()->parent()) VornPoolObject::VornPool::Despawn(coin);
}
