#pragma once
// Plays a script's commands on a host. A command means the same in every host: the runner decides
// what each one does, and the host only says how a touch, a key, a video outcome, a notice, a
// pause, a quit, frames and the state line reach its game.
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/MathTypes.h"
#include "host/Script.h"
#include "platform/VideoOutcome.h"

class ScriptRunner {
public:
    // Where a touch's point is measured: pixels with the origin at the bottom left, either of the
    // 1080x1920 reference screen the script's coordinates use or of the engine's own screen (where
    // a named UI object was found).
    enum class Space { Reference, Screen };

    // What the commands need of a host.
    class Host {
    public:
        virtual ~Host() = default;
        // Runs `frames` (> 0) frames, fewer when the run ends or the app goes to the background
        // meanwhile; the number run.
        virtual long RunFrames(long frames) = 0;
        // True once the run has ended (a quit seen): no further command is played.
        virtual bool Ended() const = 0;
        // The app is in the background: it gets no frames until it is resumed.
        virtual bool Paused() const = 0;
        // The first finger going down, moving or coming up at `point`; the game sees it in the next
        // frame. A tap is a Down and an Up in a row.
        virtual void Touch(eng::TouchEvent phase, eng::Vec2 point, Space space) = 0;
        // The back key pressed and released.
        virtual void KeyBack() = 0;
        virtual void SetPaused(bool paused) = 0;
        // Ends the run as the player closing the game would.
        virtual void Quit() = 0;
        // The outcome the next video the kit shows ends with.
        virtual void QueueVideo(VideoOutcome outcome) = 0;
        // Closes the kit's open information notice as the player would; false when none is open.
        virtual bool CloseNotice() = 0;
        // Writes one state line (without its newline) where the script's reader gets it.
        virtual void WriteState(const std::string& line) = 0;
        // Writes the picture the player sees now to `file` (a PNG) with its report beside it
        // (`file`.json); false, said on the error stream, when it cannot. A host without a
        // picture writes nothing, as it ignores --screenshot.
        virtual bool Screenshot(const std::string& file) { return true; }
    };

    // `err` gets one line for a command that fails, naming `source` (the script's file) and the line.
    ScriptRunner(Host& host, std::ostream& err, std::string source = {})
        : m_host(host), m_err(err), m_source(std::move(source)) {}

    // Plays `commands` in order until they end or the run ends. False when a command failed (the
    // reason written to `err`): the rest is not played and the run's exit code is 2.
    bool Play(const std::vector<ScriptCommand>& commands);

private:
    bool Execute(const ScriptCommand& c);
    // `frames` frames of 1/60 s; those that fall while the app is in the background run no frame
    // and move the wall clock instead (`seconds` in all when the whole command does).
    bool Advance(const ScriptCommand& c, long frames, double seconds);
    bool ShiftClock(const ScriptCommand& c, double seconds);
    bool Touch(const ScriptCommand& c, eng::TouchEvent phase);
    bool Locate(const ScriptCommand& c, eng::Vec2& point, Space& space);
    // "script s.txt, line 2: " (or "script line 2: " for a script without a file), as parse errors read.
    std::ostream& Fail(const ScriptCommand& c);

    Host& m_host;
    std::ostream& m_err;
    std::string m_source;
    double m_clockShift = 0.0;  // seconds the script has moved the wall clock so far
};
