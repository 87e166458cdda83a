#pragma once
// Number text, price rounding, count-up text and the scene search used by the singleton base.
// Numbers shown to the player are cut to "K", "M" or "B" once they grow too long for the HUD and
// grouped by three digits with a hair space; callers add their own prefix such as "$ ".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Scene.h"

class Extensions {
public:
    // Suffix per cut level: none, thousands, millions, billions.
    static const std::array<std::string, 4> character;

    // Cuts `number` in place (thousands above 10^7, millions above 10^10, billions above 10^13;
    // negative numbers are never cut) and returns the suffix letter, empty when nothing was cut.
    static std::string CutNumber(int64_t& number);

    // The display text of a number: cut as above, then grouped by three digits with one hair
    // space (two with `doobleSpace`), suffix appended. Negative numbers come out in plain decimal.
    static std::string GetThiusendString(int64_t number, bool doobleSpace = false);
    static std::string GetThiusendString(int32_t number, bool doobleSpace = false) {
        return GetThiusendString(static_cast<int64_t>(number), doobleSpace);
    }

    // A price rounded down to the precision its display text shows, so the price the player reads
    // is exactly the price paid.
    static int64_t UpdatePriceNumber(int64_t number);

    // Every T in the loaded scenes, inactive ones included, in scene and hierarchy order.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        return eng::FindObjectsOfTypeAll<T>();
    }
};
