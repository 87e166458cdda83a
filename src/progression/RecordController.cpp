#include "progression/RecordController.h"

#include "data/SaveManager.h"
#include "flight/MainObject.h"

bool RecordController::CheckNewLine() {
    MainObject* rocket = MainObject::Single();
    if (rocket && rocket->Boom) return false;
    if (isOn) return true;
    const float best = rocket ? rocket->CurrentHeight() : 0.0f;
    if (!(best > SaveManager::GetCurrentRecord())) return false;
    isOn = true;
    return true;
}
