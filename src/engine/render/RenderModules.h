#pragma once
// The engine's render pass runs once per frame after the late hooks (modules::RenderersUpdate).
// Other render-side modules (particles, animators, audio sources) hook their own per-frame work
// into it here instead of each adding an entry point to the frame loop.
//
// A job registered with order < 0 runs before the visibility pass (so bounds it changes count this
// frame), a job with order >= 0 after it (so an animator enabled by OnBecameVisible advances this
// frame). Jobs run by ascending order, then in the order they were added. They stay registered
// across engine runs: register once, for example from a function-local static in the constructor
// of the module's first component, since an unreferenced static initialiser in the core library
// would never be linked in. Each job's reset runs at modules::RenderersReset (engine shutdown).
#include <functional>
#include <string>
#include <string_view>

namespace eng {

class RenderModules {
public:
    using UpdateFn = std::function<void(float scaledDelta, float unscaledDelta)>;
    using ResetFn = std::function<void()>;

    // Adds a job, or replaces the job of the same name (keeping its place in the order).
    static void AddUpdater(std::string name, int order, UpdateFn update, ResetFn reset = {});
    static void RemoveUpdater(std::string_view name);
    static bool HasUpdater(std::string_view name);
};

}  // namespace eng
