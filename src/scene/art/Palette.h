#pragma once
// The game's colours: one bright, flat palette shared by the procedural art and the scene builders
// (label colours, tints, sky gradients), so everything looks of one piece.
#include "engine/MathTypes.h"

namespace art::palette {

// Outlines and dark text.
constexpr eng::Color kNavy = eng::Color::Hex(0x1F2A4A);
constexpr eng::Color kNavySoft = eng::Color::Hex(0x3A4A73);
constexpr eng::Color kWhite = eng::Color::Hex(0xFFFFFF);
constexpr eng::Color kOffWhite = eng::Color::Hex(0xF3F7FC);
constexpr eng::Color kCloudShade = eng::Color::Hex(0xD4E9F7);

// Sky, from the ground up to space.
constexpr eng::Color kSkyLight = eng::Color::Hex(0xBDEBFF);
constexpr eng::Color kSky = eng::Color::Hex(0x5EC8F2);
constexpr eng::Color kSkyDeep = eng::Color::Hex(0x2A7FD4);
constexpr eng::Color kSpace = eng::Color::Hex(0x151C3D);
constexpr eng::Color kSpaceDeep = eng::Color::Hex(0x0A0E24);

// Flames and money.
constexpr eng::Color kYellow = eng::Color::Hex(0xFFD23F);
constexpr eng::Color kGold = eng::Color::Hex(0xFFC233);
constexpr eng::Color kGoldDark = eng::Color::Hex(0xE09A00);
// Window labels: gold captions on dark ink, and the ink's outline.
constexpr eng::Color kLabelGold = eng::Color::Hex(0xFFD34D);
constexpr eng::Color kLabelInk = eng::Color::Hex(0x14192B);
constexpr eng::Color kLabelOutline = kLabelInk.WithAlpha(0.85f);
constexpr eng::Color kOrange = eng::Color::Hex(0xFF9F1C);
constexpr eng::Color kOrangeDark = eng::Color::Hex(0xE0700B);

// Danger and heat.
constexpr eng::Color kRed = eng::Color::Hex(0xFF5A5F);
constexpr eng::Color kRedDark = eng::Color::Hex(0xD63A44);

// Buy buttons and good news.
constexpr eng::Color kMint = eng::Color::Hex(0x3DDC97);
constexpr eng::Color kMintDark = eng::Color::Hex(0x1FAE74);

// Quiet things: disabled buttons, metal.
constexpr eng::Color kGrey = eng::Color::Hex(0xB8C2CC);
constexpr eng::Color kGreyDark = eng::Color::Hex(0x7A8794);
constexpr eng::Color kMetal = eng::Color::Hex(0x9AA8B8);
constexpr eng::Color kMetalDark = eng::Color::Hex(0x64748A);

// Ground.
constexpr eng::Color kGrass = eng::Color::Hex(0x7BD35B);
constexpr eng::Color kGrassDark = eng::Color::Hex(0x4EA83A);
constexpr eng::Color kSoil = eng::Color::Hex(0xC68B59);
constexpr eng::Color kSoilDark = eng::Color::Hex(0x9C6440);

constexpr eng::Color kPurple = eng::Color::Hex(0x9B5DE5);
constexpr eng::Color kBlue = eng::Color::Hex(0x3A86FF);

}  // namespace art::palette
