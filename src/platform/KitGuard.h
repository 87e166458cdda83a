#pragma once
// The one guard around the game callbacks that the kits run (a video's outcome, a notice closing,
// the settings-changed raise of the watcher): they run outside every frame step the engine guards,
// so a failure in one is logged here and ends only that callback, never the process. Anything
// thrown counts, not only standard exceptions.
#include <exception>
#include <string>

#include "engine/Log.h"

template <class F>
void KitGuarded(const char* what, F&& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        eng::Log::Error(std::string(what) + " failed: " + e.what());
    } catch (...) {
        eng::Log::Error(std::string(what) + " failed: unknown failure");
    }
}
