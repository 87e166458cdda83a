#pragma once
// The move to the next world. A flight that reaches the next planet's opening height ends in this
// window instead of the results window, and a reachable planet of the planet list opens it too.
// Accepting credits the flight's height money doubled plus its coins, raises the world stage, banks
// the absolute record as the new world's base height, restarts the flight levels of speed and fuel,
// selects the new planet and its world rocket and reloads the main scene. Declining closes the
// window; after a flight the results window follows.
//
// Hidden -> shown (after a flight, or from the planet list) -> moved (reload) or declined. Each
// opening moves at most once: a second accept before the reload credits nothing more.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frame/MonoSingleton.h"

class WipeController : public MonoSingleton<WipeController> {
public:
    // The last world stage.
    static inline int32_t MaxWipe = 7;
    // The window was opened from the planet list; cleared on the window's first frame and when a
    // decline completes. Survives reloads.
    static inline bool _isMenu = false;

    eng::Handle<eng::ui::CanvasGroup> FadeWindow;  // the window's group; its transform pops in
    // Its scene text carries the next world's multiplier as the digit "2".
    eng::Handle<eng::ui::Text> BonusEarning;
    eng::Handle<eng::ui::Image> IconImage;  // the next world's icon
    // World icons by world stage; entries 1 to 7 are shown.
    std::vector<std::string> SkinsSprite;

    // The earnings multiplier of the current world: world stage + 1.
    static float GetBonusEarning();

    // Hides the window and writes the next world's multiplier and icon into it.
    void Start() override;

    // Opens the window; false at the last world stage, where nothing is shown. The end of a flight
    // passes false, the planet list true.
    bool ShowWindowWipe(bool isMenu);
    // The accept button: the move to the next world, then the reload.
    void StartWipe();
    // The decline button.
    void CancelWipe();

    // The window is open (for the headless state line).
    bool Shown() const { return _shown; }

    // The world base height the rebase banks for a record `record` over the base `oldHeight`: the
    // absolute record rounded down to a whole hundred, less 100, never below 0.
    static int32_t RebaseHeight(float record, float oldHeight);

private:
    bool _shown = false;
    bool _moved = false;
};
