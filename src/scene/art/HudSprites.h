#pragma once
// The flight HUD's own art: the frames of the flag that flies beside the height counter.

namespace art {

// The flag's cloth in the wind, one frame a phase of its wave; the frames loop in order.
constexpr int kFlagWaveFrames = 6;
// "UI/FlagWave0" .. "UI/FlagWave5".
extern const char* const kFlagWave[kFlagWaveFrames];

// True for the name of one of the frames above.
bool IsFlagWaveFrame(const char* sprite);

// Registers the frames (painted on first use); idempotent like the rest of the art.
void RegisterHudSprites();

}  // namespace art
