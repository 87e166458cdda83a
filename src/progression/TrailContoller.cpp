/*
 * Picks the visible trail from the stored toggles at launch, and keeps the holder's x scale for
 * callers. OnEnable either applies the choice at once or waits for the launch event, which
 * ChangeTail then leaves.
 */
#include "progression/TrailContoller.h"

#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "flight/MainObject.h"

float TrailContoller::ParentXSize() {
    if (_parentXSize == 0.0f) _parentXSize = transform().localScale().x;
    return _parentXSize;
}

int TrailContoller::ChosenTrail() {
    if (eng::Store::GetInt(StoreKeys::Trail_1_Enable, 0) == 1) return 1;
    if (eng::Store::GetInt(StoreKeys::Trail_2_Enable, 0) == 1) return 2;
    return 0;
}

void TrailContoller::OnEnable() {
    _parentXSize = transform().localScale().x;
    MainObject* rocket = MainObject::Single();
    // A holder enabled in mid-flight has missed the launch event, so it changes its trail now.
    if (rocket && rocket->isLaunch) {
        ChangeTail();
    } else {
        MainObject::LaunchBeganAction.Add(this, &TrailContoller::ChangeTail);
    }
}

void TrailContoller::OnDisable() {
    MainObject::LaunchBeganAction.Remove(this, &TrailContoller::ChangeTail);
}

void TrailContoller::ChangeTail() {
    MainObject::LaunchBeganAction.Remove(this, &TrailContoller::ChangeTail);
    if (!isChange) return;
    const int index = ChosenTrail();
    // Entries other than the chosen index are switched off, and empty ones are skipped.
    for (size_t i = 0; i < TrailsList.size(); ++i)
        if (eng::GameObject* trail = TrailsList[i].Get()) trail->SetActive(static_cast<int>(i) == index);
}
