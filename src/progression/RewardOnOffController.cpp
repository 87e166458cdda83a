/*
 * Shows and flips one stored on/off reward per row, with the store as the only state. A press
 * writes the new value, lets ChangeTrailStatus switch off the rival trail, then redraws its own
 * text. The static ChangeStatusEvent makes the other enabled rows redraw when a trail was switched
 * off behind their back.
 */
#include "progression/RewardOnOffController.h"

#include <string>

#include "engine/Store.h"
#include "platform/ServicesKit.h"
#include "services/SoundController.h"

std::string_view RewardOnOffListName(RewardOnOffList reward) {
    switch (reward) {
        case RewardOnOffList::Trail_1_Enable:
            return "Trail_1_Enable";
        case RewardOnOffList::Trail_2_Enable:
            return "Trail_2_Enable";
        case RewardOnOffList::AutoEndBoostEnable:
            return "AutoEndBoostEnable";
        case RewardOnOffList::none:
            break;
    }
    // An empty name means there is no key; IsOn and ChangeStatus test for it before touching the
    // store.
    return {};
}

bool RewardOnOffController::IsOn(RewardOnOffList reward) {
    const std::string_view key = RewardOnOffListName(reward);
    return !key.empty() && eng::Store::GetInt(key) == 1;
}

void RewardOnOffController::OnEnable() {
    // Redraws on every enabling, because a disabled row is unsubscribed and may have missed a
    // change.
    CheckStatus();
    ChangeStatusEvent.Add(this, &RewardOnOffController::CheckStatus);
}

void RewardOnOffController::OnDisable() {
    ChangeStatusEvent.Remove(this, &RewardOnOffController::CheckStatus);
}

void RewardOnOffController::CheckStatus() {
    if (eng::ui::Text* text = EnableText.Get())
        text->SetText(ServicesKit::Get().TextForKey(IsOn(CurrentType) ? "SpecialEvent.Available"
                                                                      : "SpecialEvent.Disabled"));
}

void RewardOnOffController::ChangeStatus() {
    const std::string_view key = RewardOnOffListName(CurrentType);
    // A row without a reward has no key to flip.
    if (!key.empty()) eng::Store::SetInt(key, IsOn(CurrentType) ? 0 : 1);
    SoundController::PlaySound(Sounds::Button, 0.7f);
    // Must follow the store write, since ChangeTrailStatus reads the new value back through IsOn.
    // With trail 1 on, pressing trail 2 stores 1 for trail 2, then 0 for trail 1.
    ChangeTrailStatus(CurrentType);
    CheckStatus();
}

void RewardOnOffController::ChangeTrailStatus(RewardOnOffList type) {
    if (!IsOn(type)) return;
    if (type != RewardOnOffList::Trail_1_Enable && type != RewardOnOffList::Trail_2_Enable) return;
    const RewardOnOffList other = type == RewardOnOffList::Trail_2_Enable ? RewardOnOffList::Trail_1_Enable
                                                                          : RewardOnOffList::Trail_2_Enable;
    // When the other trail is already off nothing changed, so no event is raised.
    if (!IsOn(other)) return;
    eng::Store::SetInt(RewardOnOffListName(other), 0);
    ChangeStatusEvent.Invoke();
}
