#pragma once
// The results window: it closes every flight that does not open the world-move window. It turns the
// flight into money (the earned amount from the height, the world, the earnings upgrade and the
// coins), shows it with a doubling display, offers a x2 or x3 multiplication by a rewarded video, and
// on continue credits the award, reports the level end and reloads the main scene. The money total
// before the credit and whether a video multiplied it outlive the reload, for the HUD's count-up.
//
// Shown -> (optional) video pending -> credited and reloaded. Each opening credits once: whatever
// arrives after the first credit (a second continue, a late video result) changes nothing.
#include <cstdint>
#include <optional>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frame/MonoSingleton.h"

class FinalWindow : public MonoSingleton<FinalWindow> {
public:
    eng::Handle<eng::ui::Text> Score;            // "$ " and the amount
    eng::Handle<eng::ui::Text> TextTitle;        // the scene's title; the game-over text after an explosion
    eng::Handle<eng::ui::CanvasGroup> ToAlpha;   // fade and input of the whole window
    eng::Handle<eng::GameObject> AnimateWindow;  // pops in
    eng::Handle<eng::GameObject> DoubleButton;   // x2 offer
    eng::Handle<eng::GameObject> TripleButton;   // x3 offer
    eng::Handle<eng::GameObject> x2Box;          // the doubling badge
    eng::Handle<eng::GameObject> x2BoxToAnim;    // its pulsing mark

    // New-record bonus of this flight; set only when the flight beats the stored record.
    int64_t Bonus = 0;
    // A video asked for from this window is pending (its result handler is subscribed).
    bool _rewardOn = false;
    // The x3 offer is the one shown.
    bool _x3 = false;

    // The money total just before the last results credit; -1 when there is nothing to count up.
    // The HUD reads it after the reload and sets it back to -1.
    static inline int64_t OldCounts = -1;
    // The last results credit was multiplied by a video.
    static inline bool Double = false;

    void Start() override;

    // Opens the window for the flight that just ended.
    void ShowWindow();
    // The x2 and x3 buttons: asks for the "double_game_over" video.
    void DoubleScore();
    // Credits the award (multiplied when `isMultiply`) and reloads the main scene. The continue
    // control passes false; a video result passes true only for a finished video.
    void Restart(bool isMultiply);
    // The doubling display for the shown amount `count`: it counts up to 2 x count, as every award
    // of this window is doubled when credited.
    void SetDouble(int64_t count);
    // Connectivity changed while the window is open: the reward buttons are refreshed.
    void InternetCheck(bool online);

    // The flight's earned amount E: from the best height and the world base height, the world bonus,
    // the game-over factor after an overheat explosion and the earnings percentage; never below 0.
    static int64_t EarnedAmount();
    // Money of the coins caught in this flight.
    static int32_t CoinMoney();

    // What the open window shows, for the headless state line: nothing while no window is open.
    struct ResultsState {
        int64_t shown = 0;  // the amount shown S = E + coins
        int64_t bonus = 0;  // the new-record bonus the credit adds
        bool x3 = false;    // the x3 offer is shown
    };
    static std::optional<ResultsState> OpenState();

private:
    // Displayed metres x world bonus of this flight, before any truncation.
    static float HeightMoney();

    int64_t _shown = 0;
    bool _opened = false;
    bool _credited = false;
};
