#pragma once
// The services kit's own screens, drawn by the host above the game: the rewarded-video stand-in,
// the information notice and the rating prompt. The local kit calls the installed screens; the
// sdl host draws them, the headless host answers from its script. Callbacks run on the main
// thread, always on a later frame than the request.
#include <functional>
#include <string>

#include "platform/VideoOutcome.h"

class KitScreens {
public:
    virtual ~KitScreens() = default;

    // The installed screens, or nullptr (then the kit answers by itself: videos fail, notices
    // close on the next frame, rating prompts are logged).
    static KitScreens* Get();
    // Not owned; the host keeps it alive while installed. nullptr uninstalls.
    static void Install(KitScreens* screens);

    // Plays the stand-in video for `placement`; `done` is called once with the outcome.
    virtual void ShowRewardedVideo(const std::string& placement, std::function<void(VideoOutcome)> done) = 0;
    // A modal notice with a close button; `closed` is called once when the player closes it.
    virtual void ShowInfoNotice(const std::string& text, std::function<void()> closed) = 0;
    // The kit decided to show its rating prompt; `answered` is called once when the player leaves
    // it, true when they rated.
    virtual void ShowRatingPrompt(std::function<void(bool rated)> answered) = 0;
    // Runs due callbacks; the host calls it once per frame before the engine's frame.
    virtual void Poll() {}
};
