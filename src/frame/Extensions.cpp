/*
 * Shortens large amounts for display, rounds prices to match and animates a label between two
 * amounts. GetThiusendString cuts through CutNumber and then groups the digits, and
 * ChangeNumberIncrease writes each step through it. CutNumber and UpdatePriceNumber hold the same
 * three thresholds and divisors; change them together, or a price will differ from its text.
 */
#include "frame/Extensions.h"

#include <algorithm>
#include <string_view>

#include "engine/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

namespace {
// U+200A HAIR SPACE in UTF-8: narrow enough that grouped digits still read as one number.
constexpr std::string_view kHairSpace = "\xE2\x80\x8A";
}  // namespace

// Indexed by the level CutNumber chooses, so the order must match its branches.
const std::array<std::string, 4> Extensions::character = {"", "K", "M", "B"};

// The limits are exclusive and the division drops the rest: 10,000,000 stays whole, while
// 12,345,678 becomes 12,345 with "K".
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
    // A cut number is at least 10,000, so only uncut ones leave here, negative ones among them,
    // and the suffix is empty.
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
    // Dividing first drops the digits the text hides: 12,345,678 becomes 12,345,000, shown as 12
    // 345K.
    return number / step * step;
}

void Extensions::ChangeNumberIncrease(eng::ui::Text* target, int64_t current, int64_t newValue, float time,
                                      const std::string& endSymbol, const std::string& startsymbol,
                                      int32_t countSteps) {
    if (!target || target->IsDestroying() || newValue == current) return;
    const float rest = target->transform().localScale().x;
    const bool rising = newValue > current;
    // Unsigned, so the distance between any two money values fits.
    const uint64_t distance = rising ? static_cast<uint64_t>(newValue) - static_cast<uint64_t>(current)
                                     : static_cast<uint64_t>(current) - static_cast<uint64_t>(newValue);
    // Equal values have already returned and countSteps is raised to at least 1, so steps is never
    // 0 and the division below is valid.
    const uint64_t steps = std::min<uint64_t>(distance, static_cast<uint64_t>(std::max(countSteps, 1)));
    const uint64_t step = distance / steps;

    namespace tw = eng::tween;
    const std::string& name = target->name();
    // Both ids are built from the label's name, so labels that count at the same time need
    // different names.
    const std::string pulseId = "ChangeNumberIncrease" + name;
    tw::Kill(pulseId);
    eng::Transform& t = target->transform();
    tw::NewSequence(target)
        .SetId(pulseId)
        .Append(tw::Scale(t, rest * (rising ? 1.3f : 0.7f), 0.7f * time))
        .Append(tw::Scale(t, rest, 0.3f * time));

    const std::string countId = "ChangeNumberIncreaseNum" + name;
    tw::Kill(countId);
    // With a single step, steps - 1 would be 0, hence the second form.
    const float interval =
        steps >= 2 ? time / static_cast<float>(steps - 1) : time / static_cast<float>(steps);
    tw::Sequence count = tw::NewSequence(target).SetId(countId);
    // The callbacks run later, when the label may be gone; the handle then comes back empty and
    // the write is skipped.
    const eng::Handle<eng::ui::Text> label(target);
    for (uint64_t i = 0; i <= steps; ++i) {
        // Every value lies between current and the new value, so wrapping arithmetic is exact.
        const uint64_t moved = (i + 1) * step;
        // The last write takes the remainder of the division. From 0 to 100 in 15 steps, step is
        // 6: the label shows 6, 12 and so on up to 90, then 100.
        const int64_t value = i == steps ? newValue
                              : rising   ? static_cast<int64_t>(static_cast<uint64_t>(current) + moved)
                                         : static_cast<int64_t>(static_cast<uint64_t>(current) - moved);
        count.AppendInterval(interval).AppendCallback([label, value, startsymbol, endSymbol] {
            if (eng::ui::Text* text = label.Get())
                text->SetText(startsymbol + GetThiusendString(value) + endSymbol);
        });
    }
}
