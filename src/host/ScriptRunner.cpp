#include "host/ScriptRunner.h"

#include <cmath>

#include "engine/Random.h"
#include "engine/ui/UiLocator.h"
#include "game/GameBoot.h"
#include "platform/Device.h"
#include "platform/LocalServicesKit.h"

bool ScriptRunner::Play(const std::vector<ScriptCommand>& commands) {
    for (const ScriptCommand& c : commands) {
        if (m_host.Ended()) break;
        if (!Execute(c)) return false;
    }
    return true;
}

bool ScriptRunner::Execute(const ScriptCommand& c) {
    using K = ScriptCommand::Kind;
    switch (c.kind) {
        case K::Frames:
            if (c.count > 0) m_host.RunFrames(c.count);
            return true;
        case K::Wait: {
            const long frames = std::lround(c.seconds * 60.0);
            if (frames > 0) m_host.RunFrames(frames);
            return true;
        }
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
            if (auto* d = LocalDeviceOrNull()) d->ShiftClock(c.seconds);
            return true;
        case K::Online:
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

std::ostream& ScriptRunner::Fail(const ScriptCommand& c) {
    if (m_source.empty()) return m_err << "script line " << c.line << ": ";
    return m_err << "script " << m_source << ", line " << c.line << ": ";
}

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
    if (!eng::ui::UiLocator::FindScreenCenter(c.name, &point)) {
        Fail(c) << "no active UI object named \"" << c.name << "\"\n";
        return false;
    }
    space = Space::Screen;
    return true;
}
