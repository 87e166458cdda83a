// Placeholders for engine modules that are not built yet. Each module's own source file takes its
// functions over; delete them here when it does.
#include "engine/EngineModules.h"

namespace eng::modules {}  // namespace eng::modules
