/*
 * Reads and writes process-wide settings and run flags kept in the shared EngineRuntime, so the
 * class holds no state of its own. Setters only store the value; whoever reads it must act on it.
 */
#include "engine/Application.h"

#include "engine/EngineRuntime.h"

namespace eng {

using detail::EngineRuntime;

void Application::SetTargetFrameRate(int fps) {
    EngineRuntime::Get().targetFrameRate = fps;
}
int Application::TargetFrameRate() {
    return EngineRuntime::Get().targetFrameRate;
}
void Application::SetVSyncCount(int c) {
    EngineRuntime::Get().vSync = c;
}
int Application::VSyncCount() {
    return EngineRuntime::Get().vSync;
}
void Application::SetBackgroundLoadingPriority(ThreadPriority p) {
    EngineRuntime::Get().loadingPriority = p;
}
Application::ThreadPriority Application::BackgroundLoadingPriority() {
    return EngineRuntime::Get().loadingPriority;
}
bool Application::IsPaused() {
    return EngineRuntime::Get().paused;
}
void Application::Quit() {
    // Only raises a flag and interrupts nothing; Engine::Init lowers it again.
    EngineRuntime::Get().quitRequested = true;
}
bool Application::QuitRequested() {
    return EngineRuntime::Get().quitRequested;
}

}  // namespace eng
