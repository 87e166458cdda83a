#include "progression/WipeController.h"

#include "data/SaveManager.h"
#include "engine/GameObject.h"
#include "progression/OpenWindows.h"

float WipeController::GetBonusEarning() {
    return static_cast<float>(SaveManager::GetCurrentWipe() + 1);
}

bool WipeController::ShowWindowWipe(bool) {
    if (SaveManager::GetCurrentWipe() == MaxWipe) return false;
    gameObject()->SetActive(true);
    OpenWindows::Opened("WipeController", this);
    return true;
}
