/*
 * Puts the game's art into the engine and lists the sprite names it promises. RegisterGameArt runs
 * the sprite and clip registration, then tells the engine which sprite particles fall back on and
 * how UI images learn their size. SpriteNames works from name tables alone, so it can be called
 * before anything is registered.
 */
#include "scene/art/Art.h"

#include <iterator>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "scene/art/ArtNames.h"
#include "scene/art/FlagSprites.h"
#include "scene/art/HudSprites.h"
#include "scene/art/SkinSprites.h"
#include "scene/art/SkyArt.h"
#include "scene/art/WorldSprites.h"

namespace art {
namespace {
// Kept by hand: a new shared sprite, or a ninth planet, has to be added here as well as
// registered.
const char* const kSpriteNames[] = {
    kRocketDefault,  kRocketBody,       kRocketNose,       kRocketFin,      kRocketWindow,
    kRocketNozzle,   kRocketUpperStage, kRocketLowerStage, kFlame,          kSmokePuff,
    kSpark,          kStreak,           kLaunchPad,        kGroundStrip,    kParachute,
    kCloud1,         kCloud2,           kCloud3,           kStar,           kCoin,
    kFuelCanister,   kPlanets[0],       kPlanets[1],       kPlanets[2],     kPlanets[3],
    kPlanets[4],     kPlanets[5],       kPlanets[6],       kPlanets[7],     kPanel,
    kButtonPrimary,  kButtonSecondary,  kButtonAccent,     kButtonDisabled, kButtonRound,
    kBarFrame,       kBarFill,          kSliderHandle,     kIconFuel,       kIconHeat,
    kIconCoin,       kIconSpeed,        kIconTank,         kIconEarnings,   kIconOffline,
    kIconVideo,      kIconSettings,     kIconClose,        kIconLock,       kIconHand,
    kIconRecordFlag, kIconStar,         kWhiteSquare,      kWhiteCircle,    kSoftGlow,
    kSwitchOff,      kSwitchOn,         kSkyPlanets[0],    kSkyPlanets[1],  kSkyPlanets[2],
    kSkyPlanets[3],  kSkyPlanets[4],    kSkyPlanets[5],    kSkyPlanets[6],  kSkyPlanets[7]};
}  // namespace

const char* const* SpriteNames(int* count) {
    // The catalogue: the shared sprites, then the sky's and the HUD's own.
    static const std::vector<const char*> all = [] {
        // Built on the first call and not changed afterwards, so the returned pointer stays valid.
        // The vector holds the name pointers, not copies of the text. `count` must not be null.
        std::vector<const char*> names(std::begin(kSpriteNames), std::end(kSpriteNames));
        names.insert(names.end(), std::begin(kSkySprites), std::end(kSkySprites));
        names.insert(names.end(), std::begin(kFlagWave), std::end(kFlagWave));
        return names;
    }();
    *count = static_cast<int>(all.size());
    return all.data();
}

void RegisterSprites() {
    RegisterWorldSprites();
    RegisterUiSprites();
    RegisterFlagSprites();
    RegisterHudSprites();
    RegisterSkinSprites();
    RegisterSkySprites();
}

}  // namespace art

void RegisterGameArt() {
    art::RegisterSprites();
    art::RegisterClips();
    // Particle systems whose material names no sprite draw the soft puff.
    eng::Sprites::SetDefaultParticleSprite(art::kSmokePuff);
    // UI images size themselves (SetNativeSize) from the painted sprites: one canvas unit a pixel.
    eng::ui::Image::SetSpriteSizeLookup([](const std::string& name, eng::Vec2* size) {
        // Looked up at the time of asking, so sprites registered later are found too. The size is
        // in pixels and known before painting: a flag frame gives 128 x 128. An unknown name
        // returns false and leaves `size` untouched.
        auto sprite = eng::Sprites::Find(name);
        if (!sprite) return false;
        *size = {static_cast<float>(sprite->width()), static_cast<float>(sprite->height())};
        return true;
    });
}
