#include "host/headless/HeadlessHost.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ui/UiLocator.h"
#include "game/GameBoot.h"
#include "host/headless/HeadlessKitScreens.h"
#include "host/headless/Script.h"
#include "platform/Device.h"
#include "platform/LocalServicesKit.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

class HeadlessRun {
public:
    HeadlessRun(std::ostream& out, std::ostream& err) : m_out(out), m_err(err) {
        KitScreens::Install(&m_screens);
    }
    ~HeadlessRun() { KitScreens::Install(nullptr); }

    void Frames(long n) {
        for (long i = 0; i < n && !m_quit; ++i) {
            m_realTime += kFrame;
            PollLocalKits(m_realTime);
            eng::Engine::RunFrame(kFrame);
            if (eng::Application::QuitRequested()) m_quit = true;
        }
    }

    // Returns false (after printing why) when the script must stop with exit code 2.
    bool Execute(const ScriptCommand& c) {
        using K = ScriptCommand::Kind;
        switch (c.kind) {
            case K::Frames:
                Frames(c.count);
                return true;
            case K::Wait:
                Frames(std::lround(c.seconds * 60.0));
                return true;
            case K::Press:
                return Touch(c, eng::TouchEvent::Down);
            case K::Move:
                return Touch(c, eng::TouchEvent::Move);
            case K::Release:
                return Touch(c, eng::TouchEvent::Up);
            case K::Tap: {
                // Down and up queued together: the finger is seen going down in the next frame
                // and coming up in the one after, a real tap.
                eng::Vec2 p;
                if (!Locate(c, p)) return false;
                eng::Input::QueueTouch(0, eng::TouchEvent::Down, p);
                eng::Input::QueueTouch(0, eng::TouchEvent::Up, p);
                return true;
            }
            case K::KeyBack:
                eng::Input::QueueKey(eng::KeyCode::Escape, true);
                eng::Input::QueueKey(eng::KeyCode::Escape, false);
                return true;
            case K::Pause:
                eng::Engine::SetApplicationPaused(true);
                return true;
            case K::Resume:
                eng::Engine::SetApplicationPaused(false);
                return true;
            case K::Quit:
                m_quit = true;
                return true;
            case K::Clock:
                if (auto* d = LocalDeviceOrNull()) d->ShiftClock(c.seconds);
                return true;
            case K::Online:
                if (auto* d = LocalDeviceOrNull()) d->SetOnline(c.count != 0);
                return true;
            case K::Video:
                return Video(c);
            case K::Notice:
                return Notice(c);
            case K::Settings:
                if (auto* kit = LocalServicesKit::Installed()) kit->ReceiveSettingsFile(c.name);
                return true;
            case K::Seed:
                eng::Random::Seed(static_cast<uint32_t>(c.count));
                return true;
            case K::State:
                m_out << GameStateLine() << '\n' << std::flush;
                return true;
        }
        return true;
    }

    bool quit() const { return m_quit; }

private:
    bool Locate(const ScriptCommand& c, eng::Vec2& p) {
        if (c.hasPoint) {
            p = {c.x, c.y};
            return true;
        }
        if (!eng::ui::UiLocator::FindScreenCenter(c.name, &p)) {
            m_err << "script line " << c.line << ": no active UI object named \"" << c.name << "\"\n";
            return false;
        }
        return true;
    }

    bool Touch(const ScriptCommand& c, eng::TouchEvent e) {
        eng::Vec2 p;
        if (!Locate(c, p)) return false;
        eng::Input::QueueTouch(0, e, p);
        return true;
    }

    bool Video(const ScriptCommand& c);
    bool Notice(const ScriptCommand& c);

    std::ostream& m_out;
    std::ostream& m_err;
    double m_realTime = 0.0;
    bool m_quit = false;
    HeadlessKitScreens m_screens;
};

bool HeadlessRun::Video(const ScriptCommand& c) {
    VideoOutcome o = VideoOutcome::Finished;
    if (c.name == "skipped") o = VideoOutcome::Skipped;
    if (c.name == "failed") o = VideoOutcome::Failed;
    if (c.name == "nointernet") o = VideoOutcome::FailedNoInternet;
    m_screens.QueueVideoOutcome(o);
    return true;
}

bool HeadlessRun::Notice(const ScriptCommand& c) {
    if (!m_screens.CloseNotice()) {
        m_err << "script line " << c.line << ": no information notice is open\n";
        return false;
    }
    return true;
}

}  // namespace

int RunHeadlessHost(const HostOptions& options, std::ostream& out, std::ostream& err) {
    ScriptParseResult script;
    if (!options.script.empty()) {
        if (options.script == "-") {
            script = ParseScript(std::cin);
        } else {
            std::ifstream file(options.script);
            if (!file) {
                err << "cannot read the script " << options.script << "\n";
                return 2;
            }
            script = ParseScript(file);
        }
        if (!script.ok()) {
            err << "script " << (options.script == "-" ? "<stdin>" : options.script) << ", " << script.error
                << "\n";
            return 2;
        }
    }

    // The language of the locale, as a phone reports its system language.
    if (auto* device = LocalDeviceOrNull()) device->SetSystemLanguage(LanguageFromEnvironment());
    const BootResult boot = BootGame(BootOptions{options.dataDir, options.remoteSettings}, kWidth, kHeight,
                                     options.seed.value_or(1));
    if (!boot.ok) {
        err << "liftoff: " << boot.error << "\n";
        return 2;
    }

    HeadlessRun run(out, err);
    int code = 0;
    for (const ScriptCommand& c : script.commands) {
        if (run.quit()) break;
        if (!run.Execute(c)) {
            code = 2;
            break;
        }
    }
    if (code == 0 && !run.quit()) {
        if (options.frames) {
            run.Frames(*options.frames);
        } else if (options.script.empty()) {
            run.Frames(600);
        }
        if (options.script.empty()) out << GameStateLine() << '\n';
    }
    ShutdownGame(true);
    return code;
}
