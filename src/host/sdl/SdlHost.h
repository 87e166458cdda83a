#pragma once
#include "host/HostOptions.h"

// Runs the game in a window; returns the process exit code.
int RunSdlHost(const HostOptions& options);
