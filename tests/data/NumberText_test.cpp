/*
 * Checks number text in both directions: tables of strings go through the SaveManager parsers and
 * NumberText::ParseInt64, and floats go through FormatFloat and back. The SaveManager parsers
 * answer a refused text with zero, while ParseInt64 gives an empty optional, so only the latter
 * can tell a real 0 from a failure. No store or kit is set up, since the tests touch nothing but
 * conversions.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>

#include "data/NumberText.h"
#include "data/SaveManager.h"

namespace {

TEST(NumberTextTest, ParsersAcceptTheInvariantStyles) {
    struct Case {
        const char* text;
        int32_t asInt;
        int64_t asLong;
        float asFloat;
    };
    // One text goes to all three parsers, and each applies its own range and its own rule for
    // fractions: "12.5" is 0 as an integer but 12.5 as a float, and 2147483648 is 0 as int32_t yet
    // fits int64_t. The literal with the currency sign is split before the 5 because a hex escape
    // takes in every hex digit that follows it.
    const Case cases[] = {
        {"42", 42, 42, 42.0f},
        {"  42\t\n", 42, 42, 42.0f},
        {"+42", 42, 42, 42.0f},
        {"-42", -42, -42, -42.0f},
        {"42-", -42, -42, -42.0f},
        {"(42)", -42, -42, -42.0f},
        {"1,000", 1000, 1000, 1000.0f},
        {"1,0,0", 100, 100, 100.0f},
        {"12.0", 12, 12, 12.0f},
        {"1e3", 1000, 1000, 1000.0f},
        {"1.5E1", 15, 15, 15.0f},
        {"\xC2\xA4"
         "5",
         5, 5, 5.0f},
        {"5\xC2\xA4", 5, 5, 5.0f},
        {"007", 7, 7, 7.0f},
        {".5", 0, 0, 0.5f},
        {"12.5", 0, 0, 12.5f},
        {"2147483648", 0, 2147483648LL, 2147483648.0f},
        {"-2147483648", std::numeric_limits<int32_t>::min(), -2147483648LL, -2147483648.0f},
        {"9223372036854775807", 0, std::numeric_limits<int64_t>::max(), 9.223372e18f},
        {"-9223372036854775808", 0, std::numeric_limits<int64_t>::min(), -9.223372e18f},
        {"9223372036854775808", 0, 0, 9.223372e18f},
        {"0e99999", 0, 0, 0.0f},
        {"1e40", 0, 0, 0.0f},
        {"1e-50", 0, 0, 0.0f},
        {"", 0, 0, 0.0f},
        {"abc", 0, 0, 0.0f},
        {"- 5", 0, 0, 0.0f},
        {"( 5)", 0, 0, 0.0f},
        {"(5", 0, 0, 0.0f},
        {"5)", 0, 0, 0.0f},
        {",5", 0, 0, 0.0f},
        {"5 5", 0, 0, 0.0f},
        {"--5", 0, 0, 0.0f},
        {"-5-", 0, 0, 0.0f},
        {"0x10", 0, 0, 0.0f},
        {"1e", 0, 0, 0.0f},
        {"NaN", 0, 0, 0.0f},
        {"Infinity", 0, 0, 0.0f},
        {".", 0, 0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaveManager::StringToInt(c.text), c.asInt) << '"' << c.text << '"';
        EXPECT_EQ(SaveManager::StringToLong(c.text), c.asLong) << '"' << c.text << '"';
        EXPECT_FLOAT_EQ(SaveManager::StringToFloat(c.text), c.asFloat) << '"' << c.text << '"';
    }
    // The explicit length of 4 keeps the two NULs in the string; built from the literal alone it
    // would end after "12".
    EXPECT_EQ(SaveManager::StringToInt(std::string("12\0\0", 4)), 12) << "trailing NULs are allowed";
}

TEST(NumberTextTest, IntegerStyleIsStricter) {
    using NumberText::ParseInt64;
    using NumberText::Style;
    EXPECT_EQ(ParseInt64(" -2500 ", Style::Integer), -2500);
    EXPECT_EQ(ParseInt64("+2500", Style::Integer), 2500);
    // Thousands commas, a zero fraction, parentheses, a trailing minus, an exponent and a currency
    // sign all pass the SaveManager parsers above, but not this style.
    for (const char* text : {"2,500", "2500.0", "(2500)", "2500-", "2e3",
                             "\xC2\xA4"
                             "2500",
                             ""})
        EXPECT_EQ(ParseInt64(text, Style::Integer), std::nullopt) << text;
}

TEST(NumberTextTest, FloatsAreWrittenWithSevenSignificantDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // 12345678 has eight digits, so it is rounded to 1.234568 and gets an exponent, while 1234567
    // fits in seven and stays plain.
    for (Case c : {Case{12345.678f, "12345.68"}, Case{2500.0f, "2500"}, Case{0.5f, "0.5"},
                   Case{1234567.0f, "1234567"}, Case{12345678.0f, "1.234568E+07"}, Case{0.0001f, "0.0001"},
                   Case{0.00001f, "1E-05"}, Case{-3.25f, "-3.25"}, Case{3.0e38f, "3E+38"}}) {
        EXPECT_EQ(NumberText::FormatFloat(c.value), c.text);
    }
    // What is read back is the text's value: the record rounded to 7 digits, exponent form included.
    EXPECT_EQ(SaveManager::StringToFloat(NumberText::FormatFloat(12345678.0f)), 12345680.0f);
    EXPECT_EQ(SaveManager::StringToFloat(NumberText::FormatFloat(3.0e38f)), 3.0e38f);
    EXPECT_EQ(SaveManager::StringToFloat(NumberText::FormatFloat(1.5e-7f)), 1.5e-7f);
}

}  // namespace
