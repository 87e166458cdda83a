#pragma once
// The headless host: the game without a window, at exactly 60 frames per second of simulated
// time on a 1080x1920 screen, driven by a script. Returns the process exit code: 0 at the end of
// the script (or --frames), 2 for a bad script, a missing object or a failed start, 1 when the
// progress could not all be saved at the quit.
#include <iosfwd>

#include "host/HostOptions.h"

int RunHeadlessHost(const HostOptions& options, std::ostream& out, std::ostream& err);
