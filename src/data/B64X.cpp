#include "data/B64X.h"

#include <unistd.h>

#include <random>
#include <vector>

#include "data/TextCodec.h"

namespace {

std::array<uint8_t, 16> DrawKey() {
    std::array<uint8_t, 16> key{};
    // The scrambling only keeps the numbers out of plain sight in memory; any fresh bytes do. The
    // system's own serve without starting OpenSSL's generator, which costs every start a
    // millisecond or two when nothing else of the run needs OpenSSL.
    if (getentropy(key.data(), key.size()) != 0) {
        std::random_device device;
        for (auto& b : key) b = static_cast<uint8_t>(device());
    }
    return key;
}

std::array<uint8_t, 16>& KeySlot() {
    static std::array<uint8_t, 16> key = DrawKey();
    return key;
}

std::vector<uint8_t> Xor(std::span<const uint8_t> bytes) {
    const auto& key = KeySlot();
    std::vector<uint8_t> out(bytes.begin(), bytes.end());
    for (size_t i = 0; i < out.size(); ++i) out[i] ^= key[i % key.size()];
    return out;
}

}  // namespace

std::string B64X::Encode(std::string_view value) {
    return TextCodec::Base64Encode(
        Xor(std::span(reinterpret_cast<const uint8_t*>(value.data()), value.size())));
}

std::string B64X::Decode(std::string_view value) {
    auto bytes = TextCodec::Base64Decode(value);
    if (!bytes) return {};
    return TextCodec::RepairUtf8(Xor(*bytes));
}

const std::array<uint8_t, 16>& B64X::Key() {
    return KeySlot();
}

void B64X::ResetForTests() {
    KeySlot() = DrawKey();
}
