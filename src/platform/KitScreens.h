#pragma once
// The local services kit's own screens, which a host shows over the game: the rewarded-video
// stand-in, the information notice and the rating prompt. The kit calls this interface and never
// includes host headers; the window host draws the screens, the headless host answers them from
// its script. Main thread only; every callback also arrives on the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// How a rewarded video ended; the values are those of the kit's VideoOutcome, so the kit converts
// with a cast.
enum class KitVideoEnd : uint8_t { Failed = 0, FailedNoInternet = 1, Skipped = 2, Finished = 3 };

class KitScreens {
public:
    virtual ~KitScreens() = default;

    // The screens the host installed, or nullptr when it installed none (then the kit decides
    // itself, as a test kit would).
    static KitScreens* Installed();
    // Replaces the installed screens; nullptr uninstalls them.
    static void Install(std::unique_ptr<KitScreens> screens);

    // Plays the rewarded-video stand-in for `placement` (a placement name such as "extra_fuel").
    // `done` is called exactly once, on a later frame than this call. Offline, it ends with
    // FailedNoInternet. A request made while another screen shows waits for it.
    virtual void ShowVideo(const std::string& placement, std::function<void(KitVideoEnd)> done) = 0;
    // A modal notice with `text` and a close button; `closed` runs once when the player closes it,
    // on a later frame than this call.
    virtual void ShowNotice(const std::string& text, std::function<void()> closed) = 0;
    // Asks the player to rate the game; nothing is reported back.
    virtual void ShowRatingPrompt() = 0;
    // A screen is up (it takes every touch meanwhile).
    virtual bool IsShowing() const = 0;
};
