#pragma once
// The flags the competitor lines carry: small made-up banners in stripes, crosses, discs and stars.

namespace art {

constexpr int kFlagCount = 12;
// "Flag/0" .. "Flag/11".
extern const char* const kFlags[kFlagCount];

// Registers the flag sprites (painted on first use); idempotent like the rest of the art.
void RegisterFlagSprites();

}  // namespace art
