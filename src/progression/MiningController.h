#pragma once
// Offline income: the moment the app is left is stamped in the store (at pause and at quit); when
// the main menu comes back (a resume on the pad, or the first frame of a scene) the time away is
// paid at the offline upgrade's rate, after a grace delay and up to a cap. The amount shows in the
// offline window with its doubling display and a x2 or x3 video offer ("double_while_away"), which
// shares its rhythm with the results window; collecting credits it, always doubled.
//
// The component's own object stays active (it must hear the pause, resume and quit moments); the
// visible window is its first child, the panel.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "frame/MonoSingleton.h"

class MiningController : public MonoSingleton<MiningController> {
public:
    eng::Handle<eng::ui::CanvasGroup> ToAlpha;  // fade and input of the window
    eng::Handle<eng::ui::Text> CountMining;     // "$ " and the amount
    eng::Handle<eng::GameObject> DoubleButton;  // x2 offer
    eng::Handle<eng::GameObject> TripleButton;  // x3 offer
    eng::Handle<eng::GameObject> x2Box;         // the doubling badge
    eng::Handle<eng::GameObject> x2BoxToAnim;   // its pulsing mark

    // The amount waiting to be collected; 0 when none.
    int64_t _plusMining = 0;
    // The window is open: no second payout starts meanwhile.
    bool _isOpen = false;
    // The window is shown; the no-connection window hides and restores it.
    bool isShow = false;
    // A video asked for from this window is pending (its result handler is subscribed).
    bool _rewardOn = false;
    // The x3 offer is the one shown.
    bool _x3 = false;

    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

    // Stamps the leave time; a new stamp replaces an older one.
    void StartMining();
    // Pays for the time since the stamp, if any; the stamp is consumed whether or not it pays
    // (unless the window is still open, when it waits).
    void EndMining();
    // Shows the window with the x2 or x3 offer.
    void OpenWindowMining();
    // The doubling display for the amount `count`: it counts up to 2 x count.
    void SetDouble(int64_t count);
    // The x2 and x3 buttons: asks for the "double_while_away" video.
    void DoubleScore();
    // Collects: the collect control passes false, a video result true only for a finished video.
    void CloseWindowMining(bool isMultiply);
    // Connectivity changed while the window is open: the reward buttons are refreshed.
    void InternetCheck(bool online);

    // The stored form of a moment: the 100 ns ticks since 0001-01-01 00:00 UTC of the instant with
    // the top bit set as the local-time mark, as decimal text (so negative).
    static std::string TimeCode(std::chrono::system_clock::time_point moment);
    // The 100 ns ticks since 0001-01-01 00:00 UTC of the moment a stored text names; nothing when it
    // is not such a code. Ticks, not a clock time: a code may name a moment the clock cannot hold.
    static std::optional<int64_t> ParseTimeCode(std::string_view text);
    static int64_t Ticks(std::chrono::system_clock::time_point moment);
    // The seconds to pay for `secondsAway` with the grace delay and the cap given: 0 when the
    // absence is not longer than the grace plus 60 s. Computed in 64 bits, so a corrupt or ancient
    // stamp pays the cap rather than wrapping.
    static int32_t SecondsToPay(int64_t secondsAway, int32_t grace, int32_t cap);
    // Money for `seconds` away at the offline upgrade's rate per minute; at least 1.
    static int64_t AmountFor(int32_t seconds);

    // What the window shows, for the headless state line.
    struct MiningState {
        bool shown = false;
        int64_t amount = 0;
    };
    static MiningState Report();

private:
    eng::GameObject* Panel() const;
    void FadeMenu(float alpha) const;
};
