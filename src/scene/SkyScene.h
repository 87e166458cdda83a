#pragma once
// Scene data of the sky and the engine's effects in "MainScene": the parallax layers (far and near
// hills, the extra sky), decor pieces, cloud groups and stars over the whole climb, the next planet,
// the falling streaks and the edge trees; and on every rocket skin the trail holder with its three
// trails, the domes, the red glow, the heat outline and the steam.
//
// Names others find the objects by: "Parallax", "FarHills", "NearHills", "SkyesAdditional",
// "DecorLayer", "Clouds", "Stars", "PlanetBackground", "FallFon"; on a skin "TrailHolder" (with
// "Trail_Default", "Trail_Reward1", "Trail_Reward2"), "Domes", "RedGlow", "Outline", "Steam"; on a
// move-up skin's RotateBox "Train".
namespace eng {
class GameObject;
}
class SkinBox;

namespace SkyScene {

// Dresses one rocket skin: `root` is the object the effects ride on, the skin's steering box (origin
// at the skin's centre), `height` the skin's height and `nozzle` how far above its bottom the flame
// hangs. The trail holder joins the skin's flames,
// so its vertical scale follows the throttle as theirs does. Call once the skin's SkinBox exists.
void DressSkin(SkinBox* box, eng::GameObject* root, float width, float height, float nozzle);

}  // namespace SkyScene

// The sky of "MainScene". Build it after the rockets: it gives the move-up skins their trail
// objects.
void BuildSkyScene();
