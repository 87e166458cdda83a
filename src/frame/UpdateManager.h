#pragma once
// The one dispatcher of the game's per-frame, fixed-step and late work. Components add a
// parameterless callback to one of the three static lists and remove it when they are disabled or
// destroyed (or inside the callback itself); the single persistent dispatcher object runs the lists
// when the engine calls it. It also watches the back key (released: the app goes to the background).
//
// The lists are immutable: adding or removing replaces the whole sequence, so a run always works
// on the list as it stood when it began. A callback whose target was destroyed is skipped. The
// dispatcher catches nothing: a failing callback ends its own list's run for that frame (the
// engine logs it at the hook boundary); the other two lists run from separate engine hooks.
#include "engine/Event.h"
#include "frame/MonoSingleton.h"

class UpdateManager : public MonoSingleton<UpdateManager> {
public:
    // Far behind every other component's own per-frame call, so the game's lists see the frame's
    // finished engine-side work.
    static constexpr int kExecutionOrder = 32000;

    UpdateManager() { SetExecutionOrder(kExecutionOrder); }

    // Usable at any time, also before the dispatcher exists; they outlive every scene load.
    static inline eng::Event<> UpdateThis;
    static inline eng::Event<> FixedUpdateThis;
    static inline eng::Event<> LateUpdateThis;

    // Set once the dispatcher has been created in this run.
    static inline bool _onScene = false;

    // Creates the dispatcher once per run (the start-up sequence calls it at every scene load).
    static void CheckOnScreen();

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
};
