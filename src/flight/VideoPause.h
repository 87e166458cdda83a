#pragma once
// The one pause that in-flight rewarded videos share: tweens created meanwhile follow the frozen
// time scale, the engine sounds hold, the rocket is held still and the time scale goes to 0; the
// resume undoes it all.
class VideoPause {
public:
    // Returns the tweens' unscaled-time default as it was, for Resume.
    static bool Pause();
    static void Resume(bool cachedDefault);
};
