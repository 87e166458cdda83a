/*
 * Switches its own game object on or off, and Start switches it off.
 */
#include "services/AdsFonController.h"

#include "engine/GameObject.h"

void AdsFonController::Start() {
    SetAdsFon(false);
}

void AdsFonController::SetAdsFon(bool show) {
    gameObject()->SetActive(show);
}
