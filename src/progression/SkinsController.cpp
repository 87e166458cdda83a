#include "progression/SkinsController.h"

#include <array>
#include <limits>
#include <string_view>

#include "data/Numbers.h"
#include "data/StoreKeys.h"
#include "engine/Store.h"
#include "frame/Constant.h"
#include "progression/SkinOpen.h"

namespace {

using R = ListRockets;

// Skin number -> rocket: the default, the seven height rockets, the seven world rockets (world s at
// s + 7), the VIP, the three real-life rockets, the five unique ones and the two bought ones (the
// special event's prize last, at 25).
constexpr std::array<ListRockets, SkinsController::kRocketSkins> kRockets = {
    R::Rocket_0,        R::Rocket_1,        R::Rocket_2,        R::Rocket_3,        R::Rocket_4,
    R::Rocket_5,        R::Rocket_6,        R::Rocket_7,        R::Rocket_World_1,  R::Rocket_World_2,
    R::Rocket_World_3,  R::Rocket_World_4,  R::Rocket_World_5,  R::Rocket_World_6,  R::Rocket_World_7,
    R::Rocket_VIP,      R::Rocket_8,        R::Rocket_9,        R::Rocket_10,       R::Rocket_Unique_1,
    R::Rocket_Unique_2, R::Rocket_Unique_3, R::Rocket_Unique_4, R::Rocket_Unique_5, R::Rocket_Buy_1,
    R::Rocket_Buy_2};

constexpr std::array<std::string_view, 27> kNames = {"none",
                                                     "Rocket_VIP",
                                                     "Rocket_0",
                                                     "Rocket_1",
                                                     "Rocket_2",
                                                     "Rocket_3",
                                                     "Rocket_4",
                                                     "Rocket_5",
                                                     "Rocket_6",
                                                     "Rocket_7",
                                                     "Rocket_8",
                                                     "Rocket_9",
                                                     "Rocket_10",
                                                     "Rocket_World_1",
                                                     "Rocket_World_2",
                                                     "Rocket_World_3",
                                                     "Rocket_World_4",
                                                     "Rocket_World_5",
                                                     "Rocket_World_6",
                                                     "Rocket_World_7",
                                                     "Rocket_Unique_1",
                                                     "Rocket_Unique_2",
                                                     "Rocket_Unique_3",
                                                     "Rocket_Unique_4",
                                                     "Rocket_Unique_5",
                                                     "Rocket_Buy_1",
                                                     "Rocket_Buy_2"};

// The unlock percentage a listed button carries: its table entry, except for the buttons that the
// height never opens (the VIP rocket and the force-open-only prize keep 0).
int32_t PercentOfSkin(int skinNumber) {
    const ListRockets rocket = SkinsController::RocketOfSkin(skinNumber);
    if (rocket == R::Rocket_VIP || rocket == R::Rocket_Buy_2) return 0;
    const auto& table = SkinOpen::PercentHeight();
    return skinNumber >= 0 && static_cast<size_t>(skinNumber) < table.size()
               ? table[static_cast<size_t>(skinNumber)]
               : 0;
}

// A listed button whose real-life switch is off is hidden, and so not listed; its entry is -1.
int FirstSkinWithPercent(int percentage) {
    for (int i = 0; i < SkinsController::kRocketSkins; ++i)
        if (PercentOfSkin(i) == percentage) return i;
    return -1;
}

}  // namespace

std::string ListRocketsName(ListRockets rocket) {
    const int32_t i = static_cast<int32_t>(rocket);
    if (i < 0 || static_cast<size_t>(i) >= kNames.size()) return std::to_string(i);
    return std::string(kNames[static_cast<size_t>(i)]);
}

ListRockets SkinsController::RocketOfSkin(int skinNumber) {
    return skinNumber >= 0 && skinNumber < kRocketSkins ? kRockets[static_cast<size_t>(skinNumber)] : R::none;
}

int32_t SkinsController::HeightUnit() {
    const int32_t displayed = TruncToInt32(Constant::ScoreX * static_cast<float>(SkinOpen::MaxHeight()));
    return TruncToInt32(static_cast<float>(displayed) / 100.0f);
}

std::string SkinsController::GetRocketID(int percentage) {
    const int skin = FirstSkinWithPercent(percentage);
    return skin < 0 ? std::string("none") : ListRocketsName(RocketOfSkin(skin));
}

int32_t SkinsController::GetRocketHeight(int percentage) {
    if (FirstSkinWithPercent(percentage) < 0) return 0;
    // Held at the 32-bit bounds: remote percentages and heights are not trusted to fit.
    const int64_t needed = static_cast<int64_t>(percentage) * HeightUnit();
    if (needed > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (needed < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(needed);
}

void SkinsController::Start() {
    if (CurrentSkinRocket == R::none)
        CurrentSkinRocket = RocketOfSkin(eng::Store::GetInt(StoreKeys::NumSkin));
}
