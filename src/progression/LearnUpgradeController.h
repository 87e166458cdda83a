#pragma once
// The hint arrow on an upgrade button: it points at an upgrade that can be bought until the player
// has bought it, and again once the upgrade was buyable at enough menu starts after a purchase.
// Stored per upgrade: "UpgradeLearn_" + name (1 once a level was applied) and "CountToLabel" + name
// (menu starts at which it was buyable since the last applied level).
#include <cstdint>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "progression/UpgradeManager.h"

class LearnUpgradeController : public eng::Component {
public:
    ListUpgrade Type = ListUpgrade::None;
    eng::Handle<eng::ui::CanvasGroup> ToAlpha;
    // The last state handled.
    ListStatArrow _currentStat = ListStatArrow::None;

    // Handler of UpgradeManager::ChangeUpdate.
    void UpdateArrow(ListStatArrow status, ListUpgrade type);
    // One more menu start at which `type` was buyable.
    static void IncrementCount(ListUpgrade type);
    // Menu starts after a purchase before the arrow may show again (999 for no upgrade).
    int32_t GetCount() const;
    void OnArrow();
    // Fades the arrow out and stops listening: it stays hidden until the next scene load.
    void OffArrow();

    void Awake() override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    // The panel listened to, while subscribed.
    eng::Handle<UpgradeManager> _manager;
};
