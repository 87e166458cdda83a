#pragma once
// The services kit's screens in the window: the rewarded-video stand-in (full screen, a
// countdown, then Finished; the close button before the end gives Skipped; offline gives
// FailedNoInternet), the information notice with its close button, and the rating prompt. They
// are drawn by the host above the game and take every touch while they show. Requests queue up;
// answers always arrive on a later frame than their request.
#include <SDL.h>

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/KitScreens.h"

class FrameRenderer;

class KitOverlay : public KitScreens {
public:
    static constexpr double kVideoSeconds = 5.0;

    void ShowRewardedVideo(const std::string& placement, std::function<void(VideoOutcome)> done) override;
    void ShowInfoNotice(const std::string& text, std::function<void()> closed) override;
    void ShowRatingPrompt(std::function<void(bool rated)> answered) override;
    // Hands out the answers that are due (once a frame, before the engine's frame).
    void Poll() override;

    // --- the host ---
    // A screen is up; it takes every touch meanwhile.
    bool IsShowing() const { return !m_queue.empty(); }
    // Once a frame, after Poll: runs the video's countdown on real time.
    void Advance(double realDelta);
    // A pointer or key event while a screen shows; true when the overlay took it. Positions are
    // render-target pixels.
    bool HandlePointer(bool down, bool up, SDL_FPoint p);
    bool HandleBack();
    void Draw(FrameRenderer& r);

    enum class Kind { None, Video, Notice, Rating };
    Kind showing() const { return m_queue.empty() ? Kind::None : m_queue.front().kind; }
    // The showing screen's text: the video's title from the kit's texts, or the notice.
    std::string showingText() const { return m_queue.empty() ? std::string() : m_queue.front().text; }
    // The title the video stand-in shows for `placement`.
    static std::string VideoTitle(const std::string& placement);
    // Where a screen's main button is (close on the video and the notice, "Later" on the rating
    // prompt), in render-target pixels; false when nothing shows.
    bool CloseButtonCentre(SDL_FPoint* p) const;
    // The rating prompt's "Rate" button and its stars (1 to 5), as drawn last; false when not shown.
    bool RateButtonCentre(SDL_FPoint* p) const;
    bool StarCentre(int star, SDL_FPoint* p) const;
    // Ends the showing video with this outcome (scripted runs: failures the stand-in cannot show).
    void EndVideo(VideoOutcome outcome);
    double videoRemaining() const;

private:
    struct Request {
        Kind kind = Kind::None;
        std::string text;
        std::function<void(VideoOutcome)> done;
        std::function<void()> closed;
        std::function<void(bool)> answered;
        double elapsed = 0.0;
        int stars = 0;
    };
    struct Button {
        SDL_FRect rect{};
        int id = 0;
    };
    void Close(std::optional<VideoOutcome> videoOutcome);
    void Later(std::function<void()> fn);
    const Button* HitButton(SDL_FPoint p) const;
    bool ButtonCentre(int id, SDL_FPoint* p) const;

    std::deque<Request> m_queue;
    // Answers wait here for the next Update, so none arrives in the frame that asked.
    std::vector<std::function<void()>> m_due;
    std::vector<std::function<void()>> m_running;
    std::vector<Button> m_buttons;
    int m_pressed = -1;
};
