#pragma once
// A reward toggle row: shows and flips one of the rewards the player can switch, each a stored
// integer under its RewardOnOffList name (1 = on). The two rocket trails exclude each other.
#include <cstdint>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/ui/Text.h"

// The switchable rewards; each name is its stored key.
enum class RewardOnOffList : int32_t {
    none = 0,
    Trail_1_Enable = 1,
    Trail_2_Enable = 2,
    AutoEndBoostEnable = 3
};
// The stored key of a reward ("" for none or a value outside the list).
std::string_view RewardOnOffListName(RewardOnOffList reward);

class RewardOnOffController : public eng::Component {
public:
    RewardOnOffList CurrentType = RewardOnOffList::none;
    eng::Handle<eng::ui::Text> EnableText;

    // Raised when switching one trail on switched the other one off.
    static inline eng::Event<> ChangeStatusEvent;

    void OnEnable() override;
    void OnDisable() override;

    // The row's button: flips the row's reward.
    void ChangeStatus();
    // After `type` was switched on: a trail switches the other trail off. Nothing for anything else.
    static void ChangeTrailStatus(RewardOnOffList type);
    // The row's text: on or off.
    void CheckStatus();

    // The reward is switched on (stored exactly 1).
    static bool IsOn(RewardOnOffList reward);
};
