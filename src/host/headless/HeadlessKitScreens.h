#pragma once
// The services kit's screens in the headless host, answered by the script: `video OUTCOME` gives
// the outcome of the pending video (or of the next one asked for), `notice` closes the oldest open
// information notice. Answers reach the game on the next frame, never within the request's frame.
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "platform/KitScreens.h"

class HeadlessKitScreens : public KitScreens {
public:
    void ShowRewardedVideo(const std::string& placement, std::function<void(VideoOutcome)> done) override;
    void ShowInfoNotice(const std::string& text, std::function<void()> closed) override;
    // A script cannot rate: the prompt counts and is left unanswered.
    void ShowRatingPrompt(std::function<void(bool)>) override { ++m_ratingPrompts; }
    void Poll() override;

    // Script side.
    void QueueVideoOutcome(VideoOutcome outcome);
    // False when no notice is open.
    bool CloseNotice();

    bool videoPlaying() const { return m_video.has_value(); }
    const std::string& lastPlacement() const { return m_lastPlacement; }
    size_t openNotices() const { return m_notices.size(); }
    int ratingPrompts() const { return m_ratingPrompts; }

private:
    struct PendingVideo {
        std::string placement;
        std::function<void(VideoOutcome)> done;
        std::optional<VideoOutcome> outcome;
    };
    struct Notice {
        std::string text;
        std::function<void()> closed;
        bool closing = false;
    };
    std::optional<PendingVideo> m_video;
    std::deque<VideoOutcome> m_queued;
    std::deque<std::function<void(VideoOutcome)>> m_refused;
    std::deque<Notice> m_notices;
    std::string m_lastPlacement;
    int m_ratingPrompts = 0;
};
