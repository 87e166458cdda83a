#pragma once
// The painters behind RegisterGameArt, one per family of sprites.
namespace art {
void RegisterWorldSprites();
void RegisterUiSprites();
}  // namespace art
