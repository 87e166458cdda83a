#pragma once
// The game's procedural art: every sprite painted by our own code and every sound clip synthesised
// at start. Names are in scene/art/ArtNames.h, colours in scene/art/Palette.h.
#include "engine/render/Sprite.h"

// Registers every sprite (size, pivot, 9-slice borders) and synthesises every clip that is not
// registered yet, and tells UI images how large their sprites are. Idempotent: call it after every
// engine start (the engine forgets its sprites at shutdown; clips stay for the process).
//
// A sprite's pixels are painted the first time they are asked for (eng::Sprites::PaintIfDue): the
// window host asks before it uploads a sprite, so a run without a window never pays for painting.
void RegisterGameArt();

namespace art {
// Paints every sprite whose painting is due (tests, tools): the engine's own call, under the art's
// name.
inline void PaintAll() {
    eng::Sprites::PaintAllDue();
}
// The two halves, for tests and tools.
void RegisterSprites();
void RegisterClips();
// Every sprite and clip name the catalogue promises.
const char* const* SpriteNames(int* count);
const char* const* ClipNames(int* count);
}  // namespace art
