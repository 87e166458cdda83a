/*
 * Persistence covers the whole game object, including its other components.
 */
#include "frame/DontDestroySingleton.h"

void DontDestroySingleton::Init() {
    eng::DontDestroyOnLoad(gameObject());
}
