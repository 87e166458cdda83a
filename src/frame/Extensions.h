#pragma once
// Number text, price rounding, count-up text and the scene search used by the singleton base.
// Numbers shown to the player are cut to "K", "M" or "B" once they grow too long for the HUD and
// grouped by three digits with a hair space; callers add their own prefix such as "$ ".
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Find.h"

namespace eng::ui {
class Text;
}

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

    // Counts the label from `current` to `newValue` in at most `countSteps` steps over about `time`
    // seconds, with a scale pulse (up when rising, down when falling); every step writes
    // startsymbol + number text + endSymbol, the last one the new value exactly. A new count on the
    // same label stops the running one where it is. Equal values change nothing. Tweens run on the
    // facility's default time base.
    static void ChangeNumberIncrease(eng::ui::Text* target, int64_t current, int64_t newValue, float time,
                                     const std::string& endSymbol, const std::string& startsymbol,
                                     int32_t countSteps);
    static void ChangeNumberIncrease(eng::ui::Text* target, int64_t current, int64_t newValue, float time) {
        ChangeNumberIncrease(target, current, newValue, time, "", "", 15);
    }
    static void ChangeNumberIncrease(eng::ui::Text* target, int64_t current, int64_t newValue, float time,
                                     int32_t countSteps) {
        ChangeNumberIncrease(target, current, newValue, time, "", "", countSteps);
    }

    // Every T in the loaded scenes, inactive ones included, in scene and hierarchy order.
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        return eng::FindObjectsOfTypeAll<T>();
    }
};
