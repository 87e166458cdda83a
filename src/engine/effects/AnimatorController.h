#pragma once
// The state machine an animator runs: parameters (floats, integers, bools, triggers), states that
// each play one clip, and transitions that fire on conditions over the parameters, on the state's
// normalised time (clip end is 1), or both. Scene code builds a controller once and shares it; each
// animator keeps its own parameter values, state and time.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/effects/AnimatorClip.h"

namespace eng {

enum class AnimatorParameterType : uint8_t { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Trigger;
    float defaultValue = 0.0f;  // bools and triggers: non-zero is set
};

enum class AnimatorConditionMode : uint8_t {
    If,        // bool or trigger set
    IfNot,     // bool not set
    Greater,   // float or int above the threshold
    Less,      // float or int below the threshold
    Equals,    // int equal to the threshold
    NotEqual,  // int not equal to the threshold
};

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

// Fires when every condition holds and, with an exit time, once the state's normalised time has
// reached it. Triggers among the conditions are consumed when it fires. The new state starts at
// time 0 with no blending.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;  // normalised: 1 is the end of the clip's first play
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimatorClip> clip;  // may be empty: the state samples nothing
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    // Checked before the current state's own transitions, from any state (the current one too).
    std::vector<AnimatorTransition> anyStateTransitions;
    // Empty: the first state.
    std::string defaultState;

    int StateIndex(std::string_view name) const {
        for (size_t i = 0; i < states.size(); ++i)
            if (states[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int ParameterIndex(std::string_view name) const {
        for (size_t i = 0; i < parameters.size(); ++i)
            if (parameters[i].name == name) return static_cast<int>(i);
        return -1;
    }
    int DefaultStateIndex() const {
        if (states.empty()) return -1;
        const int i = defaultState.empty() ? 0 : StateIndex(defaultState);
        return i < 0 ? 0 : i;
    }
};

}  // namespace eng
