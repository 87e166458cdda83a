/*
 * Converts bytes to and from Base64 through OpenSSL's block functions and turns arbitrary bytes
 * into well-formed UTF-8. The decoder checks the form of the text before OpenSSL sees it and
 * answers bad input with nullopt, while empty text gives an empty vector. The repair has no
 * failure result: it copies valid sequences and puts U+FFFD in place of the rest. No state is kept
 * between calls.
 */
#include "data/TextCodec.h"

#include <openssl/evp.h>

namespace TextCodec {
namespace {

bool IsAlphabet(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::string Base64Encode(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return {};
    // Each started group of 3 bytes takes 4 characters: 4 bytes give 4 * ((4 + 2) / 3) = 8. The
    // NUL that EVP_EncodeBlock adds lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<size_t>(n) : 0);
    return out;
}

std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text) {
    if (text.empty()) return std::vector<uint8_t>{};
    if (text.size() % 4 != 0) return std::nullopt;
    // OpenSSL's block decoder is lenient about white space and padding; check the form first.
    size_t padding = 0;
    // The length is at least 4 here, so looking two characters back stays inside the text.
    if (text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;
    for (size_t i = 0; i < text.size() - padding; ++i)
        if (!IsAlphabet(text[i])) return std::nullopt;
    std::vector<uint8_t> out(text.size() / 4 * 3);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    // OpenSSL counts padding as zero bytes: "QQ==" returns n = 3, and taking off the padding of 2
    // leaves the one real byte.
    if (n < 0 || static_cast<size_t>(n) < padding) return std::nullopt;
    out.resize(static_cast<size_t>(n) - padding);
    return out;
}

std::string RepairUtf8(std::span<const uint8_t> bytes) {
    static constexpr char kReplacement[] = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    const size_t n = bytes.size();
    size_t i = 0;
    while (i < n) {
        const uint8_t b = bytes[i];
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        int need = 0;
        // These bounds apply to the first continuation byte only, where overlong forms, surrogates
        // and too large values show; later bytes use 80..BF.
        uint8_t lo = 0x80, hi = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            need = 1;
        } else if (b == 0xE0) {
            need = 2;
            lo = 0xA0;
        } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
            need = 2;
        } else if (b == 0xED) {
            need = 2;
            hi = 0x9F;  // no surrogates
        } else if (b == 0xF0) {
            need = 3;
            lo = 0x90;
        } else if (b >= 0xF1 && b <= 0xF3) {
            need = 3;
        } else if (b == 0xF4) {
            need = 3;
            hi = 0x8F;  // nothing above U+10FFFF
        } else {
            out += kReplacement;
            ++i;
            continue;
        }
        size_t j = i + 1;
        bool ok = true;
        for (int k = 0; k < need; ++k, ++j) {
            if (j >= n || bytes[j] < lo || bytes[j] > hi) {
                ok = false;
                break;
            }
            lo = 0x80;
            hi = 0xBF;
        }
        if (ok)
            out.append(reinterpret_cast<const char*>(bytes.data() + i), j - i);
        else
            out += kReplacement;  // the maximal invalid prefix becomes one replacement character
        // On failure j rests on the byte that did not fit, which is then read as a new start: E2
        // 82 41 gives one U+FFFD and then "A".
        i = j;
    }
    return out;
}

}  // namespace TextCodec
