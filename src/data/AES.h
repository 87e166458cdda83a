#pragma once
// The stored form of a protected value: AES-128-CBC of the text's UTF-8 bytes under a key derived
// with PBKDF2-HMAC-SHA1 (1,000 rounds) from a per-value password and the shared salt, with zero
// padding, written as Base64. The initialisation vector is the per-value piece followed by the
// shared second piece. Every call derives the key anew; nothing is cached.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class AES {
public:
    // Key length in bits; the derived key has KeyLength / 8 bytes.
    static constexpr int32_t KeyLength = 128;
    static constexpr int kIterations = 1000;

    // The shared pieces of the current protection setting (never log them).
    static const std::string& SaltKey();
    static const std::string& VIKeyTwo();

    // Never fails; the empty text gives the empty text.
    static std::string Encrypt(std::string_view value, std::string_view password, std::string_view VIKey);
    static std::string Encrypt(std::span<const uint8_t> value, std::string_view password,
                               std::string_view VIKey);
    // The plain text with trailing NULs (the padding) removed; invalid UTF-8 becomes U+FFFD.
    // Text that is not Base64, or not a whole number of 16-byte blocks, gives the empty text.
    static std::string Decrypt(std::string_view value, std::string_view password, std::string_view VIKey);
};
