#pragma once
// Scene data of the rest of the flight: what every rocket skin carries for it, and the objects,
// templates and UI of coins, steering, separation, the extra-fuel pickup and the final-explosion
// offer.
//
// Names others find the objects by: "CoinParent", "ControlManager", "SideContol", "CollectHud" with
// "HandSideController", "FinalExplosionButton" (travels with the rocket from the launch) with
// "FinalExplosionOffer" (its button), "FuelParent" (on the camera), and in each pickup
// "ExtraFuelButton". Templates: "CoinPrefab", "ScoreLabelPrefab", "FuelPickupPrefab". In each skin:
// "SteerSpace" (holds "MoveBox"), "CoinCatcher" (tagged "CoinTrigger", in "MoveBox"), "Skin_3D",
// "ExplosionCenter", the side pieces and "FireExplosion" objects.
#include "engine/GameObject.h"

class SkinBox;

namespace FlightPartsScene {
constexpr const char* kCoinPrefab = "CoinPrefab";
constexpr const char* kScoreLabelPrefab = "ScoreLabelPrefab";
constexpr const char* kFuelPickupPrefab = "FuelPickupPrefab";
}  // namespace FlightPartsScene

// The parts of one skin of `width` by `height` units (origin at its centre): the catching collider,
// the steering space, the 3D model holder, the separable side pieces and the fire where they broke
// off. Called by the skin builder once the skin's SkinBox is wired.
void AddFlightParts(SkinBox& skin, float width, float height);
// Once every skin has its look: each skin's main body (its MainRocketPart) goes into its 3D model
// and an identical separable piece takes its place as MainRocketPart, shown when the skin blows apart.
void FinishFlightParts();
// The flight's controllers, templates, pools and UI of the collect phase and the offers.
void BuildFlightPartsScene();
