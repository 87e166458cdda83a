#include "frame/Extensions.h"

#include <string_view>

namespace {
// U+200A HAIR SPACE in UTF-8: narrow enough that grouped digits still read as one number.
constexpr std::string_view kHairSpace = "\xE2\x80\x8A";
}  // namespace

const std::array<std::string, 4> Extensions::character = {"", "K", "M", "B"};

std::string Extensions::CutNumber(int64_t& number) {
    int level = 0;
    if (number > 10'000'000'000'000LL) {
        number /= 1'000'000'000LL;
        level = 3;
    } else if (number > 10'000'000'000LL) {
        number /= 1'000'000LL;
        level = 2;
    } else if (number > 10'000'000LL) {
        number /= 1'000LL;
        level = 1;
    }
    return character[level];
}

std::string Extensions::GetThiusendString(int64_t number, bool doobleSpace) {
    int64_t cut = number;
    const std::string suffix = CutNumber(cut);
    if (cut < 1000) return std::to_string(cut) + suffix;

    const std::string digits = std::to_string(cut);
    const size_t separatorWidth = kHairSpace.size() * (doobleSpace ? 2 : 1);
    std::string text;
    text.reserve(digits.size() + (digits.size() / 3) * separatorWidth + suffix.size());
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator before every digit that starts a group of three counted from the right.
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += kHairSpace;
            if (doobleSpace) text += kHairSpace;
        }
        text += digits[i];
    }
    return text + suffix;
}

int64_t Extensions::UpdatePriceNumber(int64_t number) {
    // The quotient stays 64-bit: prices above 2 * 10^18 would wrap a 32-bit one.
    int64_t step = 1;
    if (number > 10'000'000'000'000LL)
        step = 1'000'000'000LL;
    else if (number > 10'000'000'000LL)
        step = 1'000'000LL;
    else if (number > 10'000'000LL)
        step = 1'000LL;
    return number / step * step;
}
