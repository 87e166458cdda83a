#pragma once
// Number text of the protected save, as the invariant culture writes and reads it: integers in
// plain decimal digits, floats in the general format with 7 significant digits ("12345.68",
// "1.234568E+07"). Parsing follows the invariant number styles: `Any` allows leading and trailing
// white space, a leading or trailing sign, parentheses for a negative number, group separators
// (",") in the integer part, a decimal point, an exponent and the currency sign ("¤"); `Integer`
// allows only white space around a leading sign and digits. Text that does not parse, or does not
// fit the type, gives nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace NumberText {

enum class Style { Any, Integer };

std::optional<int32_t> ParseInt32(std::string_view text, Style style = Style::Any);
std::optional<int64_t> ParseInt64(std::string_view text, Style style = Style::Any);
// Infinity and NaN are not numbers a save holds: they do not parse.
std::optional<float> ParseFloat(std::string_view text);

std::string FormatInt(int64_t value);
std::string FormatFloat(float value);

}  // namespace NumberText
