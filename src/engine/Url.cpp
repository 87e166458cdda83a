/*
 * Encodes text one byte at a time, so a character of several UTF-8 bytes becomes several escapes.
 */
#include "engine/Url.h"

namespace eng {

std::string Url::Escape(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Worst case is three output characters per byte.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            out += ch;
        } else if (c == ' ') {
            out += '+';
        } else {
            // Byte 0xE9 splits into 14 and 9, giving "%E9".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace eng
