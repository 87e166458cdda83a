#include "frame/Extensions.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace {

// "·" in the expectations stands for one hair space (U+200A).
std::string Hair(std::string text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "\xC2\xB7") == 0) {
            out += "\xE2\x80\x8A";
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

struct TextCase {
    int64_t number;
    bool doobleSpace;
    const char* text;
};

TEST(ExtensionsTest, NumberTextCutsGroupsAndKeepsNegativesPlain) {
    const TextCase cases[] = {
        {0, false, "0"},
        {999, false, "999"},
        {1000, false, "1·000"},
        {123456, false, "123·456"},
        {999999, false, "999·999"},
        {1234567, false, "1·234·567"},
        {10'000'000, false, "10·000·000"},  // not above the threshold: shown uncut
        {10'000'001, false, "10·000K"},
        {12345678, false, "12·345K"},
        {10'000'000'000, false, "10·000·000K"},
        {12345678901, false, "12·345M"},
        {10'000'000'000'000, false, "10·000·000M"},
        {10'000'000'000'001, false, "10·000B"},
        {std::numeric_limits<int64_t>::max(), false, "9·223·372·036B"},
        {10'001'000, false, "10·001K"},
        {1234567, true, "1··234··567"},
        {999, true, "999"},
        {12345678, true, "12··345K"},
        {-5, false, "-5"},
        {-1000, false, "-1000"},
        {-12345678901, false, "-12345678901"},
        {std::numeric_limits<int64_t>::min(), false, "-9223372036854775808"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Extensions::GetThiusendString(c.number, c.doobleSpace), Hair(c.text))
            << c.number << (c.doobleSpace ? " (double space)" : "");
    EXPECT_EQ(Extensions::GetThiusendString(int32_t{-2000000}), "-2000000");
    EXPECT_EQ(Extensions::GetThiusendString(std::numeric_limits<int32_t>::max()), Hair("2·147·483K"));
}

TEST(ExtensionsTest, CutNumberReturnsTheLetterAndCutsInPlace) {
    int64_t n = 10'000'000'000'000;
    EXPECT_EQ(Extensions::CutNumber(n), "M");
    EXPECT_EQ(n, 10'000'000);
    n = 10'000'000;
    EXPECT_EQ(Extensions::CutNumber(n), "");
    EXPECT_EQ(n, 10'000'000);
    n = -20'000'000;
    EXPECT_EQ(Extensions::CutNumber(n), "");
    EXPECT_EQ(n, -20'000'000);
}

TEST(ExtensionsTest, PriceIsRoundedToWhatItsTextShows) {
    const int64_t max = std::numeric_limits<int64_t>::max();
    const struct {
        int64_t number, price;
    } cases[] = {
        {0, 0},
        {-123'456'789, -123'456'789},
        {10'000'000, 10'000'000},
        {12'345'678, 12'345'000},
        {10'000'000'000, 10'000'000'000},
        {10'000'000'001, 10'000'000'000},
        {12'345'678'901, 12'345'000'000},
        {10'000'000'000'000, 10'000'000'000'000},
        {12'345'678'901'234, 12'345'000'000'000},
        // The quotient no longer fits 32 bits here; it must not wrap.
        {5'000'000'000'123'456'789, 5'000'000'000'000'000'000},
        {max, max / 1'000'000'000 * 1'000'000'000},
    };
    for (const auto& c : cases) EXPECT_EQ(Extensions::UpdatePriceNumber(c.number), c.price) << c.number;
    // Inside a band, what the player reads is what is charged.
    EXPECT_EQ(Extensions::GetThiusendString(Extensions::UpdatePriceNumber(12'345'678'901)),
              Extensions::GetThiusendString(int64_t{12'345'678'901}));
}

}  // namespace
