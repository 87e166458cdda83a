#include "services/NoConnectionController.h"

#include "engine/Log.h"

void NoConnectionController::OpenWindow() {
    ++s_openRequests;
    eng::Log::Info("No-connection window asked for: a rewarded video was requested while offline");
}
