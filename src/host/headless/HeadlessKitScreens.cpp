/*
 * Requests from the game are only stored here; Poll later runs their callbacks, each under
 * KitGuarded. Poll takes a record out of its member before it calls back, so a callback may ask
 * for another video or notice at once. The script's outcomes meet the requests in either order,
 * through the pending video or the queue.
 */
#include "host/headless/HeadlessKitScreens.h"

#include <exception>

#include "engine/Log.h"
#include "platform/KitGuard.h"

void HeadlessKitScreens::ShowRewardedVideo(const std::string& placement,
                                           std::function<void(VideoOutcome)> done) {
    m_lastPlacement = placement;
    if (m_video) {
        // One video at a time, as on a phone: a second request while one plays fails, answered
        // on the next frame like any other outcome.
        eng::Log::Warning("A rewarded video was asked for while another one plays");
        m_refused.push_back(std::move(done));
        return;
    }
    m_video = PendingVideo{placement, std::move(done), std::nullopt};
    // An outcome scripted before the request is used up here, oldest first, but the answer still
    // waits for Poll.
    if (!m_queued.empty()) {
        m_video->outcome = m_queued.front();
        m_queued.pop_front();
    }
}

void HeadlessKitScreens::ShowInfoNotice(const std::string& text, std::function<void()> closed) {
    m_notices.push_back({text, std::move(closed), false});
}

void HeadlessKitScreens::QueueVideoOutcome(VideoOutcome outcome) {
    // A second outcome for the same video goes to the queue and answers the next request.
    if (m_video && !m_video->outcome) {
        m_video->outcome = outcome;
    } else {
        m_queued.push_back(outcome);
    }
}

bool HeadlessKitScreens::CloseNotice() {
    for (auto& n : m_notices)
        if (!n.closing) {
            n.closing = true;
            return true;
        }
    return false;
}

void HeadlessKitScreens::Poll() {
    // Moved out first, so a refusal added by one of these callbacks waits for the next Poll.
    auto refused = std::move(m_refused);
    m_refused.clear();
    for (auto& cb : refused)
        if (cb) KitGuarded("Rewarded video callback", [&] { cb(VideoOutcome::Failed); });
    if (m_video && m_video->outcome) {
        PendingVideo v = std::move(*m_video);
        m_video.reset();
        if (v.done) KitGuarded("Rewarded video callback", [&] { v.done(*v.outcome); });
    }
    // CloseNotice marks the oldest first, so looking at the front is enough.
    while (!m_notices.empty() && m_notices.front().closing) {
        Notice n = std::move(m_notices.front());
        m_notices.pop_front();
        if (n.closed) KitGuarded("Notice callback", [&] { n.closed(); });
    }
}
