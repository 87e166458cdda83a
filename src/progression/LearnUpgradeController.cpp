/*
 * Shows or hides one upgrade's hint arrow from the states that UpgradeManager sends out. Awake
 * decides from the stored values whether to listen at all and otherwise starts the arrow
 * transparent. UpdateArrow then turns each new state into a fade-out, a reappearance or nothing,
 * and records a purchase in the store. Fading out also ends the subscription, so later states no
 * longer reach this arrow in the same scene.
 */
#include "progression/LearnUpgradeController.h"

#include <limits>
#include <string>

#include "data/OutsideParameters.h"
#include "data/SaveManager.h"
#include "data/StoreKeys.h"
#include "engine/GameObject.h"
#include "engine/Store.h"
#include "engine/tween/Tween.h"

namespace tween = eng::tween;

namespace {
constexpr float kFadeSeconds = 0.2f;

bool IsUpgrade(ListUpgrade type) {
    return type == ListUpgrade::Speed || type == ListUpgrade::Fuel || type == ListUpgrade::Earn ||
           type == ListUpgrade::Offline;
}

// Strictly below: a level equal to its maximum has nothing left to buy, and types without a level
// report false.
bool BelowCap(ListUpgrade type) {
    switch (type) {
        case ListUpgrade::Speed: return SaveManager::GetSpeedUpdate() < OutsideParameters::MaxLevelSpeed();
        case ListUpgrade::Fuel: return SaveManager::GetFuelUpdate() < OutsideParameters::MaxLevelFuel();
        case ListUpgrade::Earn: return SaveManager::GetEarnUpdate() < OutsideParameters::MaxLevelEarning();
        case ListUpgrade::Offline: return SaveManager::GetOfflineUpdate() < OutsideParameters::MaxLevelOffline();
        default: return false;
    }
}
}  // namespace

void LearnUpgradeController::Awake() {
    const std::string_view name = ListUpgradeName(Type);
    // With a learned upgrade and a required count of 5, a stored 4 keeps the arrow hidden and 5
    // lets it listen again. An upgrade not yet learned passes whatever its count.
    if (eng::Store::GetInt(StoreKeys::UpgradeLearn(name), 0) != 0 &&
        eng::Store::GetInt(StoreKeys::CountToLabel(name), 0) < GetCount()) {
        // Learned and not yet due again: hidden for this whole scene.
        gameObject()->SetActive(false);
        if (auto* group = ToAlpha.Get()) group->SetAlpha(0.0f);
        return;
    }
    UpgradeManager* manager = UpgradeManager::Single();
    manager->ChangeUpdate.Add(this, &LearnUpgradeController::UpdateArrow);
    // Kept so that the removal goes to the very panel subscribed to, and does nothing once that
    // panel is gone or was never set.
    _manager = manager;
    if (auto* group = ToAlpha.Get()) group->SetAlpha(0.0f);
}

void LearnUpgradeController::OnDestroy() {
    Unsubscribe();
}

void LearnUpgradeController::Unsubscribe() {
    if (UpgradeManager* manager = _manager.Get()) manager->ChangeUpdate.Remove(this, &LearnUpgradeController::UpdateArrow);
    _manager = nullptr;
}

int32_t LearnUpgradeController::GetCount() const {
    switch (Type) {
        case ListUpgrade::Speed: return OutsideParameters::CountToUpgradeLabelSpeed();
        case ListUpgrade::Fuel: return OutsideParameters::CountToUpgradeLabelFuel();
        case ListUpgrade::Earn: return OutsideParameters::CountToUpgradeLabelEarn();
        case ListUpgrade::Offline: return OutsideParameters::CountToUpgradeLabelOffline();
        default: return 999;
    }
}

void LearnUpgradeController::IncrementCount(ListUpgrade type) {
    const std::string key = StoreKeys::CountToLabel(ListUpgradeName(type));
    const int count = eng::Store::GetInt(key, 0);
    eng::Store::SetInt(key, count == std::numeric_limits<int>::max() ? count : count + 1);
}

void LearnUpgradeController::UpdateArrow(ListStatArrow status, ListUpgrade type) {
    // States meant for other upgrades are skipped; a repeated state is dropped too, so a running
    // fade is not started again.
    if (type != Type || status == _currentStat) return;
    _currentStat = status;
    const std::string_view name = ListUpgradeName(Type);
    switch (status) {
        case ListStatArrow::Bay:
            eng::Store::SetInt(StoreKeys::UpgradeLearn(name), 1);
            eng::Store::SetInt(StoreKeys::CountToLabel(name), 0);
            OffArrow();
            break;
        case ListStatArrow::MoneyOff: OffArrow(); break;
        case ListStatArrow::MoneyOn: OnArrow(); break;
        case ListStatArrow::None: break;
    }
}

void LearnUpgradeController::OnArrow() {
    // Types other than the four upgrades have no cap here and skip the check; without the first
    // test BelowCap would keep them hidden.
    if (IsUpgrade(Type) && !BelowCap(Type)) return;
    gameObject()->SetActive(true);
    if (auto* group = ToAlpha.Get()) group->SetAlpha(1.0f);
}

void LearnUpgradeController::OffArrow() {
    if (eng::ui::CanvasGroup* group = ToAlpha.Get()) {
        eng::GameObject* object = gameObject();
        // The completion goes through a handle because the object may be destroyed before the fade
        // ends.
        const eng::Handle<eng::GameObject> arrow(object);
        tween::To<float>(
            group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); }, 0.0f, kFadeSeconds)
            .OnComplete([arrow] {
                if (eng::GameObject* o = arrow.Get()) o->SetActive(false);
            });
    } else {
        gameObject()->SetActive(false);
    }
    Unsubscribe();
}
