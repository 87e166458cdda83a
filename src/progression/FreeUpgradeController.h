#pragma once
// The free-level offers of the upgrade panel: an upgrade that stays unaffordable at several menu
// starts in a row can be had for a rewarded video, and its price box gives way to a free box. The
// panel decides (UpgradeManager::ChangeActive); this dresses the boxes and off icons.
#include <cstdint>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "frame/MonoSingleton.h"

class FreeUpgradeController : public MonoSingleton<FreeUpgradeController> {
public:
    // Per upgrade: the price box, the free box and the off icon (scene data).
    eng::Handle<eng::GameObject> BoxPriceSpeed, BoxFreeSpeed, OffImageSpeed;
    eng::Handle<eng::GameObject> BoxPriceFuel, BoxFreeFuel, OffImageFuel;
    eng::Handle<eng::GameObject> BoxPriceEarn, BoxFreeEarn, OffImageEarn;
    eng::Handle<eng::GameObject> BoxPriceOffline, BoxFreeOffline, OffImageOffline;

    // Sets one upgrade's boxes from its free-offer counter: the free box while the offer is due
    // and a video can be had, else the price box.
    void UpdateFreeIndicatorSpeed(int32_t count);
    void UpdateFreeIndicatorFuel(int32_t count);
    void UpdateFreeIndicatorEarn(int32_t count);
    void UpdateFreeIndicatorOffline(int32_t count);
    // The four off icons: shown only when online but no video can be had.
    void ChangeOffIcon();

    // With the once-only setting, leaving the menu while a free box shows ends that offer.
    void OnDisable() override;

private:
    void UpdateFreeIndicator(eng::GameObject* priceBox, eng::GameObject* freeBox, int32_t count,
                             int32_t threshold);
};
