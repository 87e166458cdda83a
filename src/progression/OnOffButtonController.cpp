/*
 * On waking, reads the remote switch that belongs to the button's type and applies it to the
 * object once.
 */
#include "progression/OnOffButtonController.h"

#include "data/OutsideParameters.h"
#include "engine/GameObject.h"

void OnOffButtonController::Awake() {
    int32_t on = 1;
    switch (TypeButton) {
        case ListButtons::Speed: on = OutsideParameters::OnButtonUpgradeSpeed(); break;
        case ListButtons::Fuel: on = OutsideParameters::OnButtonUpgradeFuel(); break;
        case ListButtons::Earning: on = OutsideParameters::OnButtonUpgradeEarning(); break;
        case ListButtons::Offline: on = OutsideParameters::OnButtonUpgradeOffline(); break;
        // Returns before SetActive, so a button without a type keeps the active state it already
        // had.
        case ListButtons::None: return;
    }
    gameObject()->SetActive(on == 1);
}
