#pragma once
// The boundary around every callback the engine runs: an error the callback raises is logged as
// "<what>: <reason>" against `context` and ends only that callback. Only engine sources use this.
#include <exception>
#include <string>

#include "engine/Log.h"

namespace eng::detail {

template <class F>
void Guarded(const char* what, const Identity* context, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + ": " + e.what(), context);
    } catch (...) {
        Log::Error(std::string(what) + ": unknown failure", context);
    }
}

}  // namespace eng::detail
