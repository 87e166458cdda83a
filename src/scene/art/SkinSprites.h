#pragma once
// The skins panels' art: one picture per rocket skin (the flight's look and the panel's icon), the
// special event's planet, the locked rocket's shadow, the selection frame and the check mark.
#include <string>

namespace art {

// The rocket skin pictures by skin number, 2.0 units wide, their nozzle at the bottom edge and the
// pivot at the centre; skins 0 (the default rocket) and the move-up skin use their own art.
std::string RocketSkinSprite(int skinNumber);
// Height of that picture in world units (100 pixels a unit).
float RocketSkinHeight(int skinNumber);
constexpr int kRocketSkinPictures = 26;

// The special event's planet, 2.56 x 2.56 like the world planets.
constexpr const char* kPlanetSpecial = "World/PlanetSpecial";
// A locked rocket's icon: a dark rocket shape (100 x 200).
constexpr const char* kRocketShadow = "UI/RocketShadow";
// A locked planet's icon: a dark disc (128 x 128).
constexpr const char* kPlanetShadow = "UI/PlanetShadow";
// The selection frame of a skin button: a gold rounded outline, 9-slice (64 x 64, 24 border).
constexpr const char* kSkinFrame = "UI/SkinFrame";
// The selected planet's check mark (64 x 64).
constexpr const char* kCheckMark = "UI/CheckMark";

void RegisterSkinSprites();

}  // namespace art
