#pragma once
// Scrambles the in-memory copies of the protected values: the UTF-8 bytes XOR a 16-byte key that
// is random in every run and never stored, as Base64. Texts scrambled in one run cannot be read
// in another.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class B64X {
public:
    static std::string Encode(std::string_view value);
    // Text that is not Base64 gives the empty text; invalid UTF-8 becomes U+FFFD.
    static std::string Decode(std::string_view value);

    // The run's key, drawn at first use.
    static const std::array<uint8_t, 16>& Key();
    // Draws a new key, as a new run would.
    static void ResetForTests();
};
