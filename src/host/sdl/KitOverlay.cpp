/*
 * Keeps a queue of screens, draws the one at its front and turns presses into the answer its
 * caller waits for. The Show methods add requests at the back. Advance, HandlePointer, HandleBack
 * and EndVideo end the front one through Close, which leaves the answer with Later for the next
 * Poll to call. Draw also records the rectangles of the buttons it paints, and hit tests and
 * centre lookups read that list, so a new screen has nothing to press until it has been drawn
 * once.
 */
#include "host/sdl/KitOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "host/sdl/FrameRenderer.h"
#include "host/sdl/KitLook.h"
#include "platform/Device.h"
#include "platform/KitGuard.h"
#include "platform/KitScreenTexts.h"
#include "platform/ServicesKit.h"
#include "services/LocalisationKeys.h"

namespace {

// Button ids start above zero because -1 stands for no button; the five stars take 10 to 14.
constexpr int kClose = 1;
constexpr int kRate = 2;
constexpr int kFirstStar = 10;

// The extra alpha multiplies the colour's own. Adding 0.5 rounds to nearest: 0.72 becomes 184,
// where plain truncation would give 183.
SDL_Color Sdl(eng::Color c, float alpha = 1.0f) {
    auto q = [](float v) { return static_cast<Uint8>(eng::Clamp01(v) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a * alpha)};
}

bool Inside(const SDL_FRect& r, SDL_FPoint p) {
    return p.x >= r.x && p.x <= r.x + r.w && p.y >= r.y && p.y <= r.y + r.h;
}

}  // namespace

void KitOverlay::ShowRewardedVideo(const std::string& placement, std::function<void(VideoOutcome)> done) {
    Request r;
    r.kind = Kind::Video;
    r.text = VideoTitle(placement);
    r.done = std::move(done);
    if (!Device::Get().IsOnline()) {
        // No network, no video: the answer still waits for a later frame.
        auto answer = std::move(r.done);
        // This answer bypasses m_queue, so it arrives at the next Poll even while other screens
        // are still waiting their turn.
        Later([answer] {
            if (answer) answer(VideoOutcome::FailedNoInternet);
        });
        return;
    }
    m_queue.push_back(std::move(r));
}

std::string KitOverlay::VideoTitle(const std::string& placement) {
    // The placement's id is ours; the player reads what the video is for, in their language.
    ServicesKit& kit = ServicesKit::Get();
    const std::string key = "RewardedVideo." + placement;
    const std::string title = kit.TextForKey(key);
    // Getting the key itself back counts as having no text for this placement, and the general
    // title is used instead.
    return title != key ? title : kit.TextForKey(LocalisationKeys::RewardedVideo_Other);
}

void KitOverlay::ShowInfoNotice(const std::string& text, std::function<void()> closed) {
    Request r;
    r.kind = Kind::Notice;
    r.text = text;
    r.closed = std::move(closed);
    m_queue.push_back(std::move(r));
}

void KitOverlay::ShowRatingPrompt(std::function<void(bool rated)> answered) {
    Request r;
    r.kind = Kind::Rating;
    r.answered = std::move(answered);
    m_queue.push_back(std::move(r));
}

void KitOverlay::Later(std::function<void()> fn) {
    m_due.push_back(std::move(fn));
}

// The swap relies on m_running being empty. Callbacks may add to m_due while the loop runs, so the
// loop walks a separate vector whose iterators stay valid.
void KitOverlay::Poll() {
    // Answers queued since the last frame run now; ones queued by these answers wait again.
    m_running.swap(m_due);
    for (auto& fn : m_running) KitGuarded("Kit screen callback", fn);
    m_running.clear();
}

// Time passes for the front request alone, so a video queued behind a notice still gets its full
// five seconds. Close destroys the request that r refers to, so nothing may use r after it.
void KitOverlay::Advance(double realDelta) {
    if (m_queue.empty()) return;
    Request& r = m_queue.front();
    r.elapsed += realDelta;
    if (r.kind == Kind::Video && r.elapsed >= kVideoSeconds) Close(VideoOutcome::Finished);
}

double KitOverlay::videoRemaining() const {
    if (m_queue.empty() || m_queue.front().kind != Kind::Video) return 0.0;
    return std::max(0.0, kVideoSeconds - m_queue.front().elapsed);
}

// The request is moved out before the pop, and its callback is deferred, so the caller's code
// never runs in the middle of this change. Empty callbacks are dropped here.
void KitOverlay::Close(std::optional<VideoOutcome> videoOutcome) {
    if (m_queue.empty()) return;
    Request r = std::move(m_queue.front());
    m_queue.pop_front();
    // Forgetting the press and the old buttons keeps a press begun on this screen from firing the
    // next one's button, since screens share kClose.
    m_pressed = -1;
    m_buttons.clear();
    if (r.kind == Kind::Video && r.done) {
        const VideoOutcome outcome = videoOutcome.value_or(VideoOutcome::Skipped);
        Later([done = std::move(r.done), outcome] { done(outcome); });
    } else if (r.kind == Kind::Notice && r.closed) {
        Later(std::move(r.closed));
    } else if (r.kind == Kind::Rating) {
        if (r.stars > 0) eng::Log::Info("Rating prompt: " + std::to_string(r.stars) + " stars");
        if (r.answered) Later([answered = std::move(r.answered), rated = r.stars > 0] { answered(rated); });
    }
}

// Does nothing unless a video is at the front; one waiting behind another screen is left alone.
void KitOverlay::EndVideo(VideoOutcome outcome) {
    if (showing() == Kind::Video) Close(outcome);
}

// The pointer leads into m_buttons and is good only until Close or Draw clears that list. Edges
// count as inside, and the first match wins.
const KitOverlay::Button* KitOverlay::HitButton(SDL_FPoint p) const {
    for (const Button& b : m_buttons)
        if (Inside(b.rect, p)) return &b;
    return nullptr;
}

// A button acts on release, and only if the press began on it. One m_pressed serves all pointers,
// so a second finger going down replaces the first one's press. Returns true even when no button
// was hit, as the screen takes every touch.
bool KitOverlay::HandlePointer(bool down, bool up, SDL_FPoint p) {
    if (m_queue.empty()) return false;
    const Button* b = HitButton(p);
    if (down) m_pressed = b ? b->id : -1;
    if (up) {
        // The id is copied because Close empties the list b points into.
        const int id = b ? b->id : -1;
        // Without the check for -1, pressing and releasing outside every button would count as a
        // match.
        if (id >= 0 && id == m_pressed) {
            Request& r = m_queue.front();
            if (id == kClose) {
                Close(r.kind == Kind::Video ? std::optional(VideoOutcome::Skipped) : std::nullopt);
            } else if (id == kRate) {
                // A rating is what the player chose: without a star there is nothing to send yet.
                if (r.stars > 0) Close(std::nullopt);
            } else if (id >= kFirstStar && id < kFirstStar + 5) {
                // Id 12 gives 3 stars. Choosing again replaces the count, and the prompt stays
                // open.
                r.stars = id - kFirstStar + 1;
            }
        }
        m_pressed = -1;
    }
    return true;
}

bool KitOverlay::HandleBack() {
    if (m_queue.empty()) return false;
    Close(m_queue.front().kind == Kind::Video ? std::optional(VideoOutcome::Skipped) : std::nullopt);
    return true;
}

// Writes to p only when the button was in the last drawn picture.
bool KitOverlay::ButtonCentre(int id, SDL_FPoint* p) const {
    for (const Button& b : m_buttons)
        if (b.id == id) {
            *p = {b.rect.x + b.rect.w * 0.5f, b.rect.y + b.rect.h * 0.5f};
            return true;
        }
    return false;
}

bool KitOverlay::CloseButtonCentre(SDL_FPoint* p) const {
    return ButtonCentre(kClose, p);
}

bool KitOverlay::RateButtonCentre(SDL_FPoint* p) const {
    return ButtonCentre(kRate, p);
}

bool KitOverlay::StarCentre(int star, SDL_FPoint* p) const {
    // The range check comes first because other numbers can land on another button: star -7 would
    // give id 2, the Rate button.
    return star >= 1 && star <= 5 && ButtonCentre(kFirstStar + star - 1, p);
}

void KitOverlay::Draw(FrameRenderer& r) {
    if (m_queue.empty()) return;
    KitLook::EnsureSprites();
    using L = KitLook;
    using T = KitScreenTexts;
    const float w = static_cast<float>(r.outputWidth()), h = static_cast<float>(r.outputHeight());
    // One unit is a pixel of the 1080x1920 reference screen.
    const float u = std::min(w / 1080.0f, h / 1920.0f);
    const float cx = w * 0.5f, cy = h * 0.5f;
    Request& q = m_queue.front();
    // Rectangles depend on the window's size and the screen showing, so they are collected afresh
    // at each draw.
    m_buttons.clear();
    TextPainter::Plain text;
    // Each label has its own slot in the text painter's cache; keep them distinct and below 100,
    // as the host uses 900 for its notice. The size never falls below 6 pixels.
    auto label = [&](int slot, const std::string& s, SDL_FRect box, float size, bool bold, eng::Color color) {
        text.pixelSize = std::max(6, static_cast<int>(size * u));
        text.bold = bold;
        text.color = Sdl(color);
        r.text().DrawString(r.batch(), slot, s, box, text);
    };
    auto button = [&](int id, eng::Color colour, SDL_FRect box, const std::string& caption, int slot) {
        r.DrawSprite(L::kButton, box, Sdl(colour), true, u * 1.4f);
        label(slot, caption, {box.x, box.y - 6 * u, box.w, box.h}, 54, true, L::kTextOnDark);
        m_buttons.push_back({box, id});
    };
    auto closeButton = [&](SDL_FRect box) {
        r.DrawSprite(L::kRound, box, Sdl(L::kCloseDisc));
        const float inset = box.w * 0.28f;
        r.DrawSprite(L::kCross, {box.x + inset, box.y + inset, box.w - 2 * inset, box.h - 2 * inset},
                     SDL_Color{255, 255, 255, 255});
        m_buttons.push_back({box, kClose});
    };

    if (q.kind == Kind::Video) {
        r.FillRect({0, 0, w, h}, Sdl(L::kBackdrop));
        // A slow glow behind the card so the stand-in feels alive.
        const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(q.elapsed) * 3.0f);
        // The sine takes pulse from 0 to 1 and back about every 2.1 seconds, moving the alpha
        // factor between 0.35 and 0.55.
        r.DrawSprite(L::kGlow, {cx - 520 * u, cy - 620 * u, 1040 * u, 1040 * u},
                     Sdl(L::kAccent, 0.35f + 0.2f * pulse));
        label(1, T::Text(T::Label::VideoHeading), {0, cy - 700 * u, w, 120 * u}, 80, true, L::kTextOnDark);
        label(2, q.text, {0, cy - 580 * u, w, 80 * u}, 46, false, L::kTextOnDarkSoft);
        r.DrawSprite(L::kPlay, {cx - 200 * u, cy - 320 * u, 400 * u, 400 * u}, SDL_Color{255, 255, 255, 255});
        const double remaining = videoRemaining();
        // Rounds up, so 4.2 seconds left shows 5. The tiny subtraction keeps a rounding error just
        // above 3 from showing 4.
        const int secs = static_cast<int>(std::ceil(remaining - 1e-6));
        label(3, secs > 0 ? T::RewardIn(secs) : T::Text(T::Label::RewardEarned),
              {0, cy + 140 * u, w, 110 * u}, 72, true, L::kCountdown);
        const SDL_FRect bar{cx - 400 * u, cy + 300 * u, 800 * u, 64 * u};
        r.DrawSprite(L::kTrack, bar, Sdl(L::kTrackColour), true, u * 2.0f);
        const float t = static_cast<float>(std::clamp(q.elapsed / kVideoSeconds, 0.0, 1.0));
        const float inset = 10 * u;
        // The fill is left out for the first 0.1 second, while it would be at most 15.6 of its 780
        // units wide.
        if (t > 0.02f)
            r.DrawSprite(L::kTrack,
                         {bar.x + inset, bar.y + inset, (bar.w - 2 * inset) * t, bar.h - 2 * inset},
                         Sdl(L::kProgress), true, u * 1.4f);
        label(4, T::Text(T::Label::CloseEarly), {0, cy + 400 * u, w, 70 * u}, 38, false, L::kTextOnDarkSoft);
        closeButton({w - 170 * u, 50 * u, 120 * u, 120 * u});
        return;
    }

    r.FillRect({0, 0, w, h}, Sdl(L::kDim));
    if (q.kind == Kind::Notice) {
        const SDL_FRect panel{cx - 440 * u, cy - 330 * u, 880 * u, 620 * u};
        r.DrawSprite(L::kCard, panel, SDL_Color{255, 255, 255, 255}, true, u * 1.4f);
        label(10, T::Text(T::Label::NoticeTitle), {panel.x, panel.y + 40 * u, panel.w, 90 * u}, 64, true,
              L::kText);
        label(11, q.text, {panel.x + 70 * u, panel.y + 150 * u, panel.w - 140 * u, 250 * u}, 46, false,
              L::kTextSoft);
        // Sharing kClose with the other screens lets CloseButtonCentre and HandlePointer work here
        // without a case of their own.
        button(kClose, L::kAccent, {cx - 200 * u, panel.y + panel.h - 190 * u, 400 * u, 140 * u},
               T::Text(T::Label::NoticeOk), 12);
        return;
    }

    // Rating prompt.
    const SDL_FRect panel{cx - 440 * u, cy - 380 * u, 880 * u, 720 * u};
    r.DrawSprite(L::kCard, panel, SDL_Color{255, 255, 255, 255}, true, u * 1.4f);
    label(20, T::Text(T::Label::RatingTitle), {panel.x, panel.y + 50 * u, panel.w, 100 * u}, 66, true,
          L::kText);
    label(21, T::Text(T::Label::RatingMessage), {panel.x, panel.y + 150 * u, panel.w, 70 * u}, 42, false,
          L::kTextSoft);
    const float star = 130 * u, gap = 20 * u;
    // Centres the row: five stars of 130 and four gaps of 20 make 730 units, so it starts 365 left
    // of the middle.
    const float x0 = cx - (5 * star + 4 * gap) * 0.5f;
    for (int i = 0; i < 5; ++i) {
        const SDL_FRect box{x0 + i * (star + gap), panel.y + 250 * u, star, star};
        const bool lit = i < q.stars;
        r.DrawSprite(L::kStar, box, Sdl(lit ? L::kStarLit : L::kStarDim));
        // HandlePointer turns this id back into a count, so the stars must be numbered from the
        // left without gaps.
        m_buttons.push_back({box, kFirstStar + i});
    }
    // Faded until a star is chosen: till then the button takes the press and does nothing.
    button(kRate, q.stars > 0 ? L::kAccent : L::kAccent.WithAlpha(0.45f),
           {panel.x + 60 * u, panel.y + panel.h - 200 * u, 360 * u, 140 * u}, T::Text(T::Label::RatingRate),
           22);
    button(kClose, L::kSecondary,
           {panel.x + panel.w - 420 * u, panel.y + panel.h - 200 * u, 360 * u, 140 * u},
           T::Text(T::Label::RatingLater), 23);
}
