#pragma once
// Runs an animator controller on its object: the current state's clip is sampled onto the object
// and its children once per frame, in the render pass, on scaled time times the animator's speed
// and the state's speed; transitions are checked after the time advances, at most one per frame.
//
// A disabled animator (own flag off or object inactive) is not evaluated. When it keeps its state
// while disabled, it resumes in the same state at the same time; otherwise disabling resets it to
// the default state at time 0 with every parameter back at its default.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/effects/AnimatorController.h"

namespace eng {

class Animator : public Component {
public:
    Animator();
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }
    // Starts the default state at time 0 with every parameter at its default. Transitions that
    // name unknown states or parameters are logged here once and never fire.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    float speed() const { return m_speed; }
    // Multiplies the playback rate; 0 holds the pose. Negative values count as 0.
    void SetSpeed(float speed);
    bool keepAnimatorStateOnDisable() const { return m_keepStateOnDisable; }
    void SetKeepAnimatorStateOnDisable(bool keep) { m_keepStateOnDisable = keep; }

    // Parameters. Unknown names and wrong types are logged as warnings and change nothing.
    // A trigger stays set until a transition that tests it fires, or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;

    // Switches to the state at once, at the given normalised time; the pose follows at the next
    // update. Unknown names are logged and change nothing.
    void Play(std::string_view state, float normalizedTime = 0.0f);

    // "" when there is no controller.
    const std::string& currentStateName() const;
    bool IsInState(std::string_view state) const { return currentStateName() == state; }
    // Seconds in the current state (not wrapped for looping clips).
    float stateTime() const { return m_stateTime; }
    // Time in the state over its clip's length: 1 at the end of the first play.
    float normalizedTime() const;

    void Awake() override;
    void OnDisable() override;

private:
    friend struct AnimatorAccess;
    void Advance(float scaledDelta);
    void ResetToDefault();
    void EnterState(int index, float time);
    bool ConditionsHold(const AnimatorTransition& t) const;
    bool TryTransitions(const std::vector<AnimatorTransition>& list);
    void Sample();
    int Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b,
                  const char* what) const;
    GameObject* Target(size_t track);

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<float> m_values;  // one per controller parameter
    int m_state = -1;
    float m_stateTime = 0.0f;
    float m_speed = 1.0f;
    bool m_keepStateOnDisable = false;
    bool m_registered = false;
    std::vector<Handle<GameObject>> m_targets;  // per track of the current state's clip
};

}  // namespace eng
