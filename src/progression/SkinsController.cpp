#include "progression/SkinsController.h"

#include <array>
#include <string>

std::string ListRocketsName(ListRockets rocket) {
    static constexpr std::array<std::string_view, 27> kNames = {"none",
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
    const auto index = static_cast<int32_t>(rocket);
    if (index < 0 || index >= static_cast<int32_t>(kNames.size())) return std::to_string(index);
    return std::string(kNames[static_cast<size_t>(index)]);
}
