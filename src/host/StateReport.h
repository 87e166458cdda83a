#pragma once
// The headless `state` line: one JSON object with the frame clocks, the scene and the game's
// state as the scripts and tests read it.
#include <string>

std::string BuildStateLine();
