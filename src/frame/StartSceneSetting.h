#pragma once
// Prepares the process for play when it is created, reacts to resume and quit, and offers the
// game's one scene-loading operation. The start-up runs again at every load of the scene that
// holds it; every step is safe to repeat.
#include <string>

#include "engine/Component.h"

class StartSceneSetting : public eng::Component {
public:
    // The time scale applied at start-up (scene data).
    float SpeedTime = 1.0f;

    // Above this stored height record (world units) the kit is asked for its rating prompt.
    static constexpr float kRatingRecord = 50.0f;

    // Empties every pool, then loads the named scene at the end of this frame; whatever is spawned
    // until then is taken back too.
    static void LoadScene(const std::string& nameScene);

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static void ActivateSocialApp();
};
