#pragma once
// The sky's own sprites: the parallax hills and the extra sky, decor pieces for the ground part
// and the space part of the climb, trees for the screen edges and the two domes. 100 pixels per
// world unit; the pivot is given beside each name. All of them exist once RegisterGameArt() ran.
namespace art {

// Far hills (10.24 x 3.2) and near hills (10.24 x 2.4), pivot at the bottom centre; they tile side
// by side.
constexpr const char* kHillsFar = "Sky/HillsFar";
constexpr const char* kHillsNear = "Sky/HillsNear";
// The extra sky: soft high cloud bands (10.24 x 4.0, white: tint it), centred.
constexpr const char* kSkyBand = "Sky/Band";
// Ground decor: a bird (0.6 x 0.4), a hot-air balloon (1.2 x 1.6), a small plane (1.8 x 0.7).
constexpr const char* kBird = "Sky/Bird";
constexpr const char* kBalloon = "Sky/Balloon";
constexpr const char* kPlane = "Sky/Plane";
// Space decor: a satellite (1.6 x 0.9) and a rock (0.9 x 0.8), painted light grey for a lit
// material to colour.
constexpr const char* kSatellite = "Sky/Satellite";
constexpr const char* kAsteroid = "Sky/Asteroid";
// A round tree (1.4 x 2.2), pivot at the bottom centre.
constexpr const char* kTree = "Sky/Tree";
// The domes around the nose (2.0 x 1.4, pivot at the bottom centre): air (white-blue) and fire.
constexpr const char* kDomeAir = "Sky/DomeAir";
constexpr const char* kDomeFire = "Sky/DomeFire";

constexpr int kSkySpriteCount = 11;
constexpr const char* kSkySprites[kSkySpriteCount] = {kHillsFar, kHillsNear, kSkyBand,   kBird,
                                                      kBalloon,  kPlane,     kSatellite, kAsteroid,
                                                      kTree,     kDomeAir,   kDomeFire};

void RegisterSkySprites();

}  // namespace art
