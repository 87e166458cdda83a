// Arbitrary stored entries and scrambled copies: decoding never crashes, always gives valid UTF-8,
// and the number parsers accept anything.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/AES.h"
#include "data/B64X.h"
#include "data/SaveManager.h"
#include "data/TextCodec.h"

namespace {
bool IsValidUtf8(const std::string& s) {
    const auto* p = reinterpret_cast<const uint8_t*>(s.data());
    return TextCodec::RepairUtf8(std::span(p, s.size())) == s;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string plain = AES::Decrypt(text, "Qm7#tR2vLx9!pZ4k", "aB3dE5");
    if (!IsValidUtf8(plain) || (!plain.empty() && plain.back() == '\0')) std::abort();
    const std::string unscrambled = B64X::Decode(text);
    if (!IsValidUtf8(unscrambled)) std::abort();
    // What the getters do with whatever came out.
    (void)SaveManager::StringToInt(plain);
    (void)SaveManager::StringToLong(text);
    (void)SaveManager::StringToFloat(text);
    // Scrambling is its own inverse for any valid text.
    if (IsValidUtf8(std::string(text)) && B64X::Decode(B64X::Encode(text)) != text) std::abort();
    return 0;
}
