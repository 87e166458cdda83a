/*
 * Carries out parsed script commands one after another, turning each into calls on the host, the
 * local device or kit, or the random generator. Play hands each command to Execute, which sends
 * frames and waits through Advance and touches through Locate, where the point and the space it is
 * measured in are settled before the host hears of them. A false from any step has already been
 * explained through Fail and stops the script, so callers only pass it on. Clock lines and time
 * spent in the background add to one running total, which lasts as long as the runner.
 */
#include "host/ScriptRunner.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/ui/UiLocator.h"
#include "game/GameBoot.h"
#include "platform/Device.h"
#include "platform/LocalServicesKit.h"

namespace {

// The script's frames are 1/60 s long in every host.
constexpr double kFramesPerSecond = 60.0;

}  // namespace

bool ScriptRunner::Play(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        // A run that has ended is no failure: the remaining commands are skipped and the result is
        // still true.
        if (m_host.Ended()) break;
        if (!Execute(c)) return false;
    }
    return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Frames:
            return Advance(c, c.count, static_cast<double>(c.count) / kFramesPerSecond);
        case K::Wait:
            // Rounded to the nearest frame: 0.02 s is 1.2 frames and runs 1, 0.001 s runs none.
            // The unrounded seconds go along for the case where the app is paused.
            return Advance(c, std::lround(c.seconds * kFramesPerSecond), c.seconds);
        case K::Press:
            return Touch(c, eng::TouchEvent::Down);
        case K::Move:
            return Touch(c, eng::TouchEvent::Move);
        case K::Release:
            return Touch(c, eng::TouchEvent::Up);
        case K::Tap: {
            // Down and up queued together: the finger is seen going down in the next frame and
            // coming up in the one after, a real tap.
            eng::Vec2 p;
            Space space;
            // Looked up before anything is queued, so a missing object never leaves a finger down
            // without its up.
            if (!Locate(c, p, space)) return false;
            m_host.Touch(eng::TouchEvent::Down, p, space);
            m_host.Touch(eng::TouchEvent::Up, p, space);
            return true;
        }
        case K::KeyBack:
            m_host.KeyBack();
            return true;
        case K::Pause:
            m_host.SetPaused(true);
            return true;
        case K::Resume:
            m_host.SetPaused(false);
            return true;
        case K::Quit:
            m_host.Quit();
            return true;
        case K::Clock:
            return ShiftClock(c, c.seconds);
        case K::Online:
            // Without a local device the line does nothing and still succeeds.
            if (auto* d = LocalDeviceOrNull()) d->SetOnline(c.count != 0);
            return true;
        case K::Video: {
            // The parser lets only these four names through.
            VideoOutcome o = VideoOutcome::Finished;
            if (c.name == "skipped") o = VideoOutcome::Skipped;
            if (c.name == "failed") o = VideoOutcome::Failed;
            if (c.name == "nointernet") o = VideoOutcome::FailedNoInternet;
            m_host.QueueVideo(o);
            return true;
        }
        case K::Notice:
            if (!m_host.CloseNotice()) {
                Fail(c) << "no information notice is open\n";
                return false;
            }
            return true;
        case K::Settings:
            if (auto* kit = LocalServicesKit::Installed()) kit->ReceiveSettingsFile(c.name);
            return true;
        case K::Seed:
            eng::Random::Seed(static_cast<uint32_t>(c.count));
            return true;
        case K::State:
            m_host.WriteState(GameStateLine());
            return true;
        case K::Screenshot:
            if (!m_host.Screenshot(c.name)) {
                Fail(c) << "the screenshot " << c.name << " was not written\n";
                return false;
            }
            return true;
    }
    return true;
}

bool ScriptRunner::Advance(const ScriptCommand& c, long frames, double seconds) {
    // The whole command in the background: exactly its seconds (a wait of 0.001 s is not rounded
    // away to no time at all).
    if (m_host.Paused()) return ShiftClock(c, seconds);
    // The host may stop early, so what is left is worked out after each call. With 120 frames
    // asked and a pause after 50, the other 70 move the clock by 70/60 s, about 1.17 s.
    while (frames > 0 && !m_host.Ended()) {
        const long ran = m_host.RunFrames(frames);
        frames -= ran;
        // Sent to the background part way (the back key in a window): the rest is time away.
        if (frames > 0 && m_host.Paused())
            return ShiftClock(c, static_cast<double>(frames) / kFramesPerSecond);
        // A host that makes no progress would otherwise keep this loop going forever.
        if (ran <= 0) break;
    }
    return true;
}

bool ScriptRunner::ShiftClock(const ScriptCommand& c, double seconds) {
    const double total = m_clockShift + seconds;
    // The limit applies to the net total, so +S followed by -S cancels out. Written as a negation
    // so that a NaN total is refused too.
    if (!(std::fabs(total) <= kMostClockShiftSeconds)) {
        Fail(c) << "this would move the wall clock by " << std::llround(total)
                << " s in all, more than 100 years (" << std::llround(kMostClockShiftSeconds)
                << " s) either way\n";
        return false;
    }
    // Stored only once accepted, so a refused shift leaves both the total and the device's clock
    // as they were.
    m_clockShift = total;
    if (auto* d = LocalDeviceOrNull()) d->ShiftClock(seconds);
    return true;
}

// Writes only the prefix; the caller adds the reason and the newline.
std::ostream& ScriptRunner::Fail(const ScriptCommand& c) {
    if (m_source.empty()) return m_err << "script line " << c.line << ": ";
    return m_err << "script " << m_source << ", line " << c.line << ": ";
}

// A release by name looks the object up again, so it must still be active then; one at coordinates
// needs no object.
bool ScriptRunner::Touch(const ScriptCommand& c, eng::TouchEvent phase) {
    eng::Vec2 p;
    Space space;
    if (!Locate(c, p, space)) return false;
    m_host.Touch(phase, p, space);
    return true;
}

bool ScriptRunner::Locate(const ScriptCommand& c, eng::Vec2& point, Space& space) {
    if (c.hasPoint) {
        point = {c.x, c.y};
        space = Space::Reference;
        return true;
    }
    // Names are resolved when the command is played, so the object must be active by that point of
    // the script.
    if (!eng::ui::UiLocator::FindScreenCenter(c.name, &point)) {
        Fail(c) << "no active UI object named \"" << ScriptTextForMessage(c.name) << "\"\n";
        return false;
    }
    space = Space::Screen;
    return true;
}
