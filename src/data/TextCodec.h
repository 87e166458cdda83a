#pragma once
// Base64 (standard alphabet, "=" padding, no line breaks) and UTF-8 repair, shared by the two
// stored-value encoders.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace TextCodec {

std::string Base64Encode(std::span<const uint8_t> bytes);
// Strict: only the standard alphabet, a length that is a multiple of 4 and padding at the end.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);
// The bytes as UTF-8 text, each maximal invalid sequence replaced by U+FFFD.
std::string RepairUtf8(std::span<const uint8_t> bytes);

}  // namespace TextCodec
