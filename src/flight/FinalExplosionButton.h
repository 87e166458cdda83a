#pragma once
// The final-explosion offer's button, which travels with the rocket from the launch. A press plays
// the rewarded video with the game paused; a finished video hands the explosion to the rocket
// (isExplosionRV) and hides the button, any other outcome leaves it to be pressed again.
#include "engine/GameObject.h"
#include "engine/Handle.h"
#include "frame/MonoSingleton.h"

class FinalExplosionButton : public MonoSingleton<FinalExplosionButton> {
public:
    // The visible button; inactive until the offer shows.
    eng::Handle<eng::GameObject> MainButton;
    // The tweens' unscaled-time default as it was at the pause.
    bool _DTcache = false;
    // The hide tween runs; the button takes no press meanwhile.
    bool _isHiding = false;

    void Start() override;
    void OnDestroy() override;

    // Pops the button in; nothing when it already shows.
    void ShowButton();
    // Shrinks the button away; nothing when it is not showing.
    void HiddenButton();
    // The press: the video, paused around it. Only while the climb runs and the button is not
    // hiding, so that no explosion can be handed over once the descent began.
    void StartFinalExplosion();
    void GamePause();
    void GameStart();
    // The video's result; `apply` when it was watched to the end.
    void ExplosionEnable(bool apply);

    // Shows and takes a press (the headless state line).
    bool Offered() const;

private:
    void LaunchBegun();
};
