/*
 * Builds the shared core state on first use and keeps it until program exit.
 */
#include "engine/EngineRuntime.h"

namespace eng::detail {

EngineRuntime& EngineRuntime::Get() {
    static EngineRuntime runtime;
    return runtime;
}

}  // namespace eng::detail
