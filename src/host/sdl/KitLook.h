#pragma once
// The services kit's own look for its screens in the window (KitOverlay): the kit is not the game,
// so its video stand-in, notice and rating prompt draw with sprites and colours of the kit's own,
// never with the game's art. The sprites are painted here, on the engine's canvas.
#include "engine/MathTypes.h"

class KitLook {
public:
    // Sprite names; the 9-slice ones carry their borders.
    static constexpr const char* kCard = "Kit/Card";      // white rounded card (9-slice)
    static constexpr const char* kButton = "Kit/Button";  // white pill, tinted when drawn (9-slice)
    static constexpr const char* kRound = "Kit/Round";    // white disc, tinted when drawn
    static constexpr const char* kCross = "Kit/Cross";    // white cross
    static constexpr const char* kPlay = "Kit/Play";      // white ring with a play triangle
    static constexpr const char* kStar = "Kit/Star";      // white star, tinted when drawn
    static constexpr const char* kGlow = "Kit/Glow";      // soft white radial glow
    static constexpr const char* kTrack = "Kit/Track";    // white rounded bar (9-slice)

    // Colours.
    static constexpr eng::Color kBackdrop = eng::Color::Hex(0x101317);
    static constexpr eng::Color kDim = eng::Color::Hex(0x0B0D10, 0.72f);
    static constexpr eng::Color kText = eng::Color::Hex(0x1C1F24);
    static constexpr eng::Color kTextSoft = eng::Color::Hex(0x5B626D);
    static constexpr eng::Color kTextOnDark = eng::Color::Hex(0xF2F4F7);
    static constexpr eng::Color kTextOnDarkSoft = eng::Color::Hex(0xA7AEB9);
    static constexpr eng::Color kAccent = eng::Color::Hex(0x2F6FEB);
    static constexpr eng::Color kSecondary = eng::Color::Hex(0x8A919C);
    static constexpr eng::Color kCountdown = eng::Color::Hex(0xFFC83D);
    static constexpr eng::Color kProgress = eng::Color::Hex(0x34C77B);
    static constexpr eng::Color kTrackColour = eng::Color::Hex(0x2A2F37);
    static constexpr eng::Color kStarLit = eng::Color::Hex(0xFFB800);
    static constexpr eng::Color kStarDim = eng::Color::Hex(0xC9CDD3);
    static constexpr eng::Color kCloseDisc = eng::Color::Hex(0x000000, 0.55f);

    // Registers the kit's sprites that are not registered, to be painted when first drawn or behind
    // the frames with the rest of the art (the engine forgets its sprites at every start, so this
    // runs at the window's start and before each draw of a screen; it is cheap once they exist).
    static void EnsureSprites();
};
