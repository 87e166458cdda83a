#pragma once
// The one road from floating point to integers for all game code: truncation toward zero,
// saturating at the bounds of the target type, NaN giving 0. Money and heights are computed in
// float and must never wrap or hit undefined behaviour on the way to an integer.
#include <cstdint>
#include <limits>

namespace Numbers {

template <class Int, class Real>
constexpr Int TruncSaturated(Real value) {
    if (value != value) return 0;  // NaN
    // Both bounds of a signed type are powers of two, so they are exact in float and double.
    constexpr Real kUpper = static_cast<Real>(std::numeric_limits<Int>::max()) + Real(1);
    constexpr Real kLower = static_cast<Real>(std::numeric_limits<Int>::min());
    if (value >= kUpper) return std::numeric_limits<Int>::max();
    if (value <= kLower) return std::numeric_limits<Int>::min();
    return static_cast<Int>(value);  // the conversion itself truncates toward zero
}

}  // namespace Numbers

inline int64_t TruncToInt64(float value) {
    return Numbers::TruncSaturated<int64_t>(value);
}
inline int64_t TruncToInt64(double value) {
    return Numbers::TruncSaturated<int64_t>(value);
}
inline int32_t TruncToInt32(float value) {
    return Numbers::TruncSaturated<int32_t>(value);
}
inline int32_t TruncToInt32(double value) {
    return Numbers::TruncSaturated<int32_t>(value);
}

// Sum of two money amounts, held at the 64-bit bounds instead of wrapping.
inline int64_t AddSaturated(int64_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return sum;
}

// Product of a money amount and a factor, held at the 64-bit bounds instead of wrapping.
inline int64_t MulSaturated(int64_t a, int64_t b) {
    int64_t product = 0;
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) == (b < 0) ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    return product;
}
