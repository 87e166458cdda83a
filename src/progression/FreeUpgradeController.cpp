/*
 * Switches each upgrade between its price box and its free box, and shows or hides the off icons.
 * The four public updaters feed one shared rule with their own boxes and threshold, while
 * OnDisable clears the counters in UpgradeManager whose offers were on display.
 */
#include "progression/FreeUpgradeController.h"

#include "data/OutsideParameters.h"
#include "progression/UpgradeManager.h"
#include "services/AdRewardController.h"

void FreeUpgradeController::UpdateFreeIndicator(eng::GameObject* priceBox, eng::GameObject* freeBox, int32_t count,
                                                int32_t threshold) {
    const bool available = AdRewardController::isAvailableReward(ListRewardAds::reward_upgrade);
    // The two conditions are exact opposites, so the boxes are not switched on together. With a
    // threshold of 3, count 3 and a video available give the free box; count 2, or no video, gives
    // the price box.
    if (priceBox) priceBox->SetActive(!available || count < threshold);
    if (freeBox) freeBox->SetActive(count >= threshold && available);
}

void FreeUpgradeController::UpdateFreeIndicatorSpeed(int32_t count) {
    UpdateFreeIndicator(BoxPriceSpeed.Get(), BoxFreeSpeed.Get(), count, OutsideParameters::CountToFreeSpeed());
}

void FreeUpgradeController::UpdateFreeIndicatorFuel(int32_t count) {
    UpdateFreeIndicator(BoxPriceFuel.Get(), BoxFreeFuel.Get(), count, OutsideParameters::CountToFreeFuel());
}

void FreeUpgradeController::UpdateFreeIndicatorEarn(int32_t count) {
    UpdateFreeIndicator(BoxPriceEarn.Get(), BoxFreeEarn.Get(), count, OutsideParameters::CountToFreeEarn());
}

void FreeUpgradeController::UpdateFreeIndicatorOffline(int32_t count) {
    UpdateFreeIndicator(BoxPriceOffline.Get(), BoxFreeOffline.Get(), count, OutsideParameters::CountToFreeOffline());
}

void FreeUpgradeController::ChangeOffIcon() {
    const bool off = !AdRewardController::isAvailableReward(ListRewardAds::reward_upgrade) &&
                     AdRewardController::InternetConnection;
    for (eng::GameObject* icon : {OffImageSpeed.Get(), OffImageFuel.Get(), OffImageEarn.Get(), OffImageOffline.Get()})
        if (icon) icon->SetActive(off);
}

void FreeUpgradeController::OnDisable() {
    if (!OutsideParameters::ShowFreeButtonOnce()) return;
    // Pairs each free box with the counter behind its offer, so only upgrades whose free box is on
    // lose their count; an unset box leaves its counter alone.
    const struct {
        eng::GameObject* freeBox;
        int32_t* counter;
    } boxes[] = {{BoxFreeSpeed.Get(), &UpgradeManager::CountFreeSpeed},
                 {BoxFreeFuel.Get(), &UpgradeManager::CountFreeFuel},
                 {BoxFreeEarn.Get(), &UpgradeManager::CountFreeEarn},
                 {BoxFreeOffline.Get(), &UpgradeManager::CountFreeOffline}};
    // The box's own flag: a free box that showed counts even while its parents are hidden.
    for (const auto& box : boxes)
        if (box.freeBox && box.freeBox->activeSelf()) *box.counter = 0;
}
