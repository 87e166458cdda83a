/*
 * Returns the assigned object, which need not be this component's own.
 */
#include "frame/DespawnScript.h"

#include "frame/VornPool.h"

namespace VornPoolObject {

void DespawnScript::Despawn() {
    VornPool::Despawn(DeapawnObject);
}

}  // namespace VornPoolObject
