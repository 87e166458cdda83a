#include "host/headless/HeadlessHost.h"

#include <iostream>

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "game/GameBoot.h"
#include "host/ScriptRunner.h"
#include "host/headless/HeadlessKitScreens.h"
#include "platform/Device.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kWidth = 1080;
constexpr int kHeight = 1920;

// The headless host's side of a script: touches and keys go straight into the engine's queues,
// the kit's screens are the scripted stand-ins, and frames run back to back. A pause keeps a held
// finger down: nothing lifts it while no frame runs.
class HeadlessRun : public ScriptRunner::Host {
public:
    // KitScreens is handed the address of a member, so the destructor has to take it back before
    // m_screens goes.
    explicit HeadlessRun(std::ostream& out) : m_out(out) { KitScreens::Install(&m_screens); }
    ~HeadlessRun() override { KitScreens::Install(nullptr); }

    long RunFrames(long n) override {
        long ran = 0;
        for (; ran < n && !m_quit && !Paused(); ++ran) {
            m_realTime += kFrame;
            PollLocalKits(m_realTime);
            eng::Engine::RunFrame(kFrame);
            if (eng::Application::QuitRequested()) m_quit = true;
        }
        return ran;
    }
    bool Ended() const override { return m_quit; }
    bool Paused() const override { return eng::Application::IsPaused(); }
    // The headless screen is the reference screen: both spaces are the same pixels.
    void Touch(eng::TouchEvent phase, eng::Vec2 point, ScriptRunner::Space) override {
        eng::Input::QueueTouch(0, phase, point);
    }
    void KeyBack() override {
        eng::Input::QueueKey(eng::KeyCode::Escape, true);
        eng::Input::QueueKey(eng::KeyCode::Escape, false);
    }
    void SetPaused(bool paused) override { eng::Engine::SetApplicationPaused(paused); }
    void Quit() override { m_quit = true; }
    void QueueVideo(VideoOutcome outcome) override { m_screens.QueueVideoOutcome(outcome); }
    bool CloseNotice() override { return m_screens.CloseNotice(); }
    void WriteState(const std::string& line) override { m_out << line << '\n' << std::flush; }

private:
    std::ostream& m_out;
    double m_realTime = 0.0;
    bool m_quit = false;
    HeadlessKitScreens m_screens;
};

}  // namespace

int RunHeadlessHost(const HostOptions& options, std::ostream& out, std::ostream& err) {
    ScriptParseResult script;
    if (!options.script.empty()) {
        script = LoadScriptFile(options.script, err);
        if (!script.ok()) return 2;
    }

    // The language of the locale, as a phone reports its system language.
    if (auto* device = LocalDeviceOrNull()) device->SetSystemLanguage(LanguageFromEnvironment());
    const BootResult boot = BootGame(BootOptions{options.dataDir, options.remoteSettings}, kWidth, kHeight,
                                     options.seed.value_or(1));
    if (!boot.ok) {
        err << "liftoff: " << boot.error << "\n";
        return 2;
    }

    HeadlessRun run(out);
    const int code = ScriptRunner(run, err, script.source).Play(script.commands) ? 0 : 2;
    if (code == 0 && !run.Ended()) {
        if (options.frames) {
            run.RunFrames(*options.frames);
        } else if (options.script.empty()) {
            run.RunFrames(600);
        }
        if (options.script.empty()) out << GameStateLine() << '\n';
    }
    const std::string unsaved = ShutdownGame(true);
    if (unsaved.empty()) return code;
    err << "liftoff: " << unsaved << "\n";
    return code == 0 ? 1 : code;
}
