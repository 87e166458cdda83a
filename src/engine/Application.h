#pragma once
// Process-wide settings that the start-up code sets, and whether the run is paused or asked to end.

namespace eng {

class Application {
public:
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    static void SetVSyncCount(int count);
    static int VSyncCount();
    enum class ThreadPriority { Low, BelowNormal, Normal, High };
    static void SetBackgroundLoadingPriority(ThreadPriority p);
    static ThreadPriority BackgroundLoadingPriority();
    static bool IsPaused();
    // Asks the host to end the run after this frame.
    static void Quit();
    static bool QuitRequested();
};

}  // namespace eng
