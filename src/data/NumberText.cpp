#include "data/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace NumberText {
namespace {

// A parsed number: 0.DIGITS x 10^scale, DIGITS without leading zeros.
struct Parsed {
    bool negative = false;
    bool nonZero = false;
    std::string digits;
    int64_t scale = 0;
};

constexpr std::string_view kCurrency = "\xC2\xA4";  // the invariant currency sign

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool Match(std::string_view text, size_t pos, std::string_view what) {
    return text.substr(pos, what.size()) == what;
}

// The invariant culture's number parser, state for state.
std::optional<Parsed> ParseNumber(std::string_view s, Style style) {
    const bool any = style == Style::Any;
    Parsed n;
    bool sign = false, parens = false, currencySeen = false, haveDigits = false, decimal = false;
    size_t p = 0;
    const size_t end = s.size();
    auto ch = [&]() -> char { return p < end ? s[p] : '\0'; };

    // Leading part: white space (not after a sign), one sign or an opening parenthesis, one
    // currency sign.
    while (p < end) {
        const char c = s[p];
        if (IsWhite(c) && (!sign || currencySeen)) {
            ++p;
        } else if (!sign && (c == '+' || c == '-')) {
            sign = true;
            n.negative = c == '-';
            ++p;
        } else if (any && !sign && c == '(') {
            sign = parens = true;
            n.negative = true;
            ++p;
        } else if (any && !currencySeen && Match(s, p, kCurrency)) {
            currencySeen = true;
            p += kCurrency.size();
        } else {
            break;
        }
    }

    // Digits, one decimal point, group separators after the first digit and before the point.
    while (p < end) {
        const char c = s[p];
        if (IsDigit(c)) {
            haveDigits = true;
            if (c != '0' || n.nonZero) {
                n.digits.push_back(c);
                if (!decimal) ++n.scale;
                n.nonZero = true;
            } else if (decimal) {
                --n.scale;
            }
        } else if (any && !decimal && c == '.') {
            decimal = true;
        } else if (any && haveDigits && !decimal && c == ',') {
            // group separator: skipped
        } else {
            break;
        }
        ++p;
    }
    if (!haveDigits) return std::nullopt;

    if (any && (ch() == 'E' || ch() == 'e')) {
        const size_t mark = p;
        ++p;
        bool negExp = false;
        if (ch() == '+') {
            ++p;
        } else if (ch() == '-') {
            negExp = true;
            ++p;
        }
        if (IsDigit(ch())) {
            int64_t exp = 0;
            while (IsDigit(ch())) {
                exp = exp * 10 + (ch() - '0');
                ++p;
                if (exp > 1000) {
                    exp = 9999;
                    while (IsDigit(ch())) ++p;
                }
            }
            n.scale += negExp ? -exp : exp;
        } else {
            p = mark;  // not an exponent: the 'e' is left for the trailing part, which refuses it
        }
    }

    // Trailing part: white space, a sign when none came before, the closing parenthesis, the
    // currency sign when it did not lead.
    while (p < end) {
        const char c = s[p];
        if (IsWhite(c)) {
            ++p;
        } else if (any && !sign && (c == '+' || c == '-')) {
            sign = true;
            n.negative = c == '-';
            ++p;
        } else if (any && parens && c == ')') {
            parens = false;
            ++p;
        } else if (any && !currencySeen && Match(s, p, kCurrency)) {
            currencySeen = true;
            p += kCurrency.size();
        } else {
            break;
        }
    }
    if (parens) return std::nullopt;
    // Only NULs may follow.
    for (; p < end; ++p)
        if (s[p] != '\0') return std::nullopt;
    if (!n.nonZero) {
        n.negative = false;
        n.scale = 0;
    }
    return n;
}

// A whole number within [-limit - 1, limit]; fractions and overflow give nothing.
template <class Int>
std::optional<Int> ToInteger(const Parsed& n) {
    if (!n.nonZero) return Int{0};
    size_t significant = n.digits.size();
    while (significant > 0 && n.digits[significant - 1] == '0') --significant;
    if (n.scale < static_cast<int64_t>(significant)) return std::nullopt;  // a fraction is left
    if (n.scale > std::numeric_limits<Int>::digits10 + 1) return std::nullopt;
    const uint64_t limit = static_cast<uint64_t>(std::numeric_limits<Int>::max()) + (n.negative ? 1u : 0u);
    uint64_t magnitude = 0;
    for (int64_t i = 0; i < n.scale; ++i) {
        const uint64_t digit =
            i < static_cast<int64_t>(significant) ? static_cast<uint64_t>(n.digits[i] - '0') : 0;
        if (magnitude > (limit - digit) / 10) return std::nullopt;
        magnitude = magnitude * 10 + digit;
    }
    if (n.negative) return static_cast<Int>(-static_cast<__int128>(magnitude));
    return static_cast<Int>(magnitude);
}

}  // namespace

std::optional<int32_t> ParseInt32(std::string_view text, Style style) {
    auto n = ParseNumber(text, style);
    return n ? ToInteger<int32_t>(*n) : std::nullopt;
}

std::optional<int64_t> ParseInt64(std::string_view text, Style style) {
    auto n = ParseNumber(text, style);
    return n ? ToInteger<int64_t>(*n) : std::nullopt;
}

std::optional<float> ParseFloat(std::string_view text) {
    auto n = ParseNumber(text, Style::Any);
    if (!n) return std::nullopt;
    if (!n->nonZero) return 0.0f;
    // Far outside the float range either way: no need to build the text.
    if (n->scale > 60) return std::nullopt;
    if (n->scale < -60) return 0.0f;
    std::string canonical = "0." + n->digits + "e" + std::to_string(n->scale);
    float value = 0.0f;
    auto [ptr, ec] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    if (ec == std::errc::result_out_of_range) {
        if (n->scale > 0) return std::nullopt;  // beyond the largest float
        return 0.0f;                            // below the smallest: rounds to zero
    }
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return n->negative ? -value : value;
}

std::string FormatInt(int64_t value) {
    return std::to_string(value);
}

std::string FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    auto [ptr, ec] =
        std::to_chars(buf, buf + sizeof buf, static_cast<double>(value), std::chars_format::general, 7);
    std::string out(buf, ptr);
    for (char& c : out)
        if (c == 'e') c = 'E';
    return out;
}

}  // namespace NumberText
