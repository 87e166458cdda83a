#pragma once
// Names of the game's procedural sprites, sound clips and the renderer's shaders, for the scene
// builders. Every sprite and clip named here exists once RegisterGameArt() has run.
//
// World sprites are 100 pixels per world unit with the pivot at their centre unless a line says
// otherwise. UI sprites are drawn at one pixel per canvas unit of the 1080x1920 reference canvas
// (Image::SetNativeSize gives that size); the 9-slice ones carry their borders.

#include "engine/render/Shaders.h"

namespace art {

// ---- rockets ---------------------------------------------------------------------------------
// The default rocket as one picture (1.6 x 3.4 units, nozzle at the bottom).
constexpr const char* kRocketDefault = "Rocket/Default";
// Its parts, for skins built from pieces: body (0.8 x 2.2), nose cone (0.8 x 0.8, pivot at its
// base), left fin (0.5 x 1.3; flip x for the right one), round window (0.44 x 0.44).
constexpr const char* kRocketBody = "Rocket/Body";
constexpr const char* kRocketNose = "Rocket/Nose";
constexpr const char* kRocketFin = "Rocket/Fin";
constexpr const char* kRocketWindow = "Rocket/Window";
// The nozzle under the body (0.56 x 0.3, pivot at its top).
constexpr const char* kRocketNozzle = "Rocket/Nozzle";
// The two-stage "move-up" rocket: the upper stage (1.0 x 2.6, pivot at its bottom centre) flies on
// after the lower stage (1.5 x 1.8, pivot at its top centre) drops away.
constexpr const char* kRocketUpperStage = "Rocket/UpperStage";
constexpr const char* kRocketLowerStage = "Rocket/LowerStage";

// ---- effects ---------------------------------------------------------------------------------
// The engine flame (0.8 x 1.6) hangs from its pivot at the top centre, so a vertical scale grows it
// downwards.
constexpr const char* kFlame = "Fx/Flame";
// Soft round puff for smoke, steam and dust particles (white: tint it).
constexpr const char* kSmokePuff = "Fx/Puff";
// A spark for explosions (white core, tint it).
constexpr const char* kSpark = "Fx/Spark";
// A vertical streak for the falling-streak background (white, fades at both ends).
constexpr const char* kStreak = "Fx/Streak";

// ---- ground and sky --------------------------------------------------------------------------
// Launch pad (3.0 x 1.2, pivot at the bottom centre).
constexpr const char* kLaunchPad = "World/LaunchPad";
// Ground strip (5.12 x 1.6, grass on top, pivot at the top centre; tiles side by side).
constexpr const char* kGroundStrip = "World/Ground";
// Parachute canopy with its lines (2.6 x 2.0, pivot at the bottom centre where the lines meet).
constexpr const char* kParachute = "World/Parachute";
constexpr const char* kCloud1 = "World/Cloud1";
constexpr const char* kCloud2 = "World/Cloud2";
constexpr const char* kCloud3 = "World/Cloud3";
// A four-point twinkle for the space sky (white: tint it), 0.5 x 0.5.
constexpr const char* kStar = "World/Star";
// A coin to catch (0.8 x 0.8).
constexpr const char* kCoin = "World/Coin";
// The extra-fuel canister pickup (0.9 x 1.1).
constexpr const char* kFuelCanister = "World/FuelCanister";
// One planet per world, 2.56 x 2.56; index 0..7 by world stage.
constexpr int kPlanetCount = 8;
constexpr const char* kPlanets[kPlanetCount] = {"World/Planet1", "World/Planet2", "World/Planet3",
                                                "World/Planet4", "World/Planet5", "World/Planet6",
                                                "World/Planet7", "World/Planet8"};
// The same planets as the sky shows them sliding in: the disc over a tall transparent margin, its
// centre the pivot.
constexpr const char* kSkyPlanets[kPlanetCount] = {"World/SkyPlanet1", "World/SkyPlanet2", "World/SkyPlanet3",
                                                   "World/SkyPlanet4", "World/SkyPlanet5", "World/SkyPlanet6",
                                                   "World/SkyPlanet7", "World/SkyPlanet8"};
// The margin under the sky planets' disc, in pixels of the 100-pixels-per-unit sprite.
constexpr int kSkyPlanetMargin = 320;

// ---- UI --------------------------------------------------------------------------------------
// Rounded window panel with an outline, 9-slice.
constexpr const char* kPanel = "UI/Panel";
// Rounded buttons, 9-slice: primary (mint, buy), secondary (sky blue), accent (orange, videos and
// rewards), disabled (grey).
constexpr const char* kButtonPrimary = "UI/ButtonPrimary";
constexpr const char* kButtonSecondary = "UI/ButtonSecondary";
constexpr const char* kButtonAccent = "UI/ButtonAccent";
constexpr const char* kButtonDisabled = "UI/ButtonDisabled";
// Round icon button (sky blue), 128 x 128.
constexpr const char* kButtonRound = "UI/ButtonRound";
// Progress bar frame and its fill (white: the bar's colour tints it), 9-slice.
constexpr const char* kBarFrame = "UI/BarFrame";
constexpr const char* kBarFill = "UI/BarFill";
constexpr const char* kSliderHandle = "UI/SliderHandle";
// An on/off switch, 200 x 96: off is grey with its knob on the left, on is mint with its knob on
// the right (the knob is part of the picture, so the picture alone tells the state).
constexpr const char* kSwitchOff = "UI/SwitchOff";
constexpr const char* kSwitchOn = "UI/SwitchOn";

// Icons, 128 x 128, in their own colours.
constexpr const char* kIconFuel = "UI/IconFuel";
constexpr const char* kIconHeat = "UI/IconHeat";
constexpr const char* kIconCoin = "UI/IconCoin";
constexpr const char* kIconSpeed = "UI/IconSpeed";
constexpr const char* kIconTank = "UI/IconTank";
constexpr const char* kIconEarnings = "UI/IconEarnings";
constexpr const char* kIconOffline = "UI/IconOffline";
constexpr const char* kIconVideo = "UI/IconVideo";
constexpr const char* kIconSettings = "UI/IconSettings";
constexpr const char* kIconClose = "UI/IconClose";
constexpr const char* kIconLock = "UI/IconLock";
constexpr const char* kIconHand = "UI/IconHand";
constexpr const char* kIconRecordFlag = "UI/IconRecordFlag";
constexpr const char* kIconStar = "UI/IconStar";

// Plain shapes for tinting: a white square (32 x 32, 9-slice with no border so it stretches
// cleanly), a white circle (128 x 128) and a soft white glow (128 x 128, fading to nothing).
constexpr const char* kWhiteSquare = "Shape/WhiteSquare";
constexpr const char* kWhiteCircle = "Shape/WhiteCircle";
constexpr const char* kSoftGlow = "Shape/SoftGlow";

// ---- sound clips -----------------------------------------------------------------------------
// One clip per sound-effect kind that has one, named as the kind.
constexpr const char* kClipBoomRocket = "Sfx/BoomRocket";
constexpr const char* kClipNewRecord = "Sfx/NewRecord";
constexpr const char* kClipWinBot = "Sfx/WinBot";
constexpr const char* kClipPurchaseSound = "Sfx/PurchaseSound";
constexpr const char* kClipUnavail = "Sfx/Unavail";
constexpr const char* kClipFinalWindow = "Sfx/FinalWindow";
constexpr const char* kClipButton = "Sfx/Button";
constexpr const char* kClipGetPrise = "Sfx/GetPrise";
constexpr const char* kClipBackSound = "Sfx/BackSound";
constexpr const char* kClipOpenVip = "Sfx/OpenVip";
constexpr const char* kClipCarFly = "Sfx/CarFly";
// The engine loop (12 s, loops seamlessly; the final explosion seeks it to 9.4 s, where its roar
// swells) and the steam hiss loop (3 s).
constexpr const char* kClipFlyLoop = "Sfx/FlyLoop";
constexpr const char* kClipSteamLoop = "Sfx/SteamLoop";
constexpr double kFlyLoopSeconds = 12.0;

// ---- shaders ----------------------------------------------------------------------------------
// The renderer's own (engine/render/Shaders.h), under the names the scene builders use.
constexpr const char* kShaderSprite = eng::shaders::kSprite;
constexpr const char* kShaderBackGradient = eng::shaders::kBackGradient;
constexpr const char* kShaderDome = eng::shaders::kDome;
constexpr const char* kShaderOutline = eng::shaders::kOutline;
constexpr const char* kShaderLit = eng::shaders::kLit;
constexpr const char* kShaderAdditive = eng::shaders::kAdditive;
constexpr const char* kMainTexture = eng::shaders::kMainTexture;

}  // namespace art
