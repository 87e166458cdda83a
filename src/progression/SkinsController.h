#pragma once
// The rocket and planet skins. Only the identity of the selected rocket, which the flight's end
// report reads, is here so far; the skins themselves come with the skins work.
#include <cstdint>
#include <string_view>

#include "frame/MonoSingleton.h"

// Rocket identities; the names form stored keys and analytics ids.
enum class ListRockets : int32_t {
    none = 0,
    Rocket_VIP = 1,
    Rocket_0 = 2,
    Rocket_1 = 3,
    Rocket_2 = 4,
    Rocket_3 = 5,
    Rocket_4 = 6,
    Rocket_5 = 7,
    Rocket_6 = 8,
    Rocket_7 = 9,
    Rocket_8 = 10,
    Rocket_9 = 11,
    Rocket_10 = 12,
    Rocket_World_1 = 13,
    Rocket_World_2 = 14,
    Rocket_World_3 = 15,
    Rocket_World_4 = 16,
    Rocket_World_5 = 17,
    Rocket_World_6 = 18,
    Rocket_World_7 = 19,
    Rocket_Unique_1 = 20,
    Rocket_Unique_2 = 21,
    Rocket_Unique_3 = 22,
    Rocket_Unique_4 = 23,
    Rocket_Unique_5 = 24,
    Rocket_Buy_1 = 25,
    Rocket_Buy_2 = 26,
};
// The enumerator name exactly as declared; a value outside the list gives its number as text.
std::string ListRocketsName(ListRockets rocket);

class SkinsController : public MonoSingleton<SkinsController> {
public:
    // The selected rocket; none until the skins first hand one to the rocket in a run.
    static inline ListRockets CurrentSkinRocket = ListRockets::none;
};
