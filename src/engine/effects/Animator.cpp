/*
 * Runs animation state machines and writes the sampled track values to objects. SetController
 * reports broken names and resets to the default state; the parameter setters then change
 * m_values, and an updater installed by the first constructor calls Advance on enabled animators.
 * Advance moves the state time, takes at most one transition and samples the state it ends up in.
 * m_values runs parallel to the controller's parameters and m_targets to the current clip's
 * tracks, so both must be rebuilt when their counterpart changes. Sampling can call setters that
 * re-enter the animator, which is why controller and clip are held locally.
 */
#include "engine/effects/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/GameObject.h"
#include "engine/Guarded.h"
#include "engine/Log.h"
#include "engine/render/RenderModules.h"

namespace eng {

namespace {
// Awake animators in wake order; an animator leaves in its destructor, never during an update.
std::vector<Animator*>& Animators() {
    static std::vector<Animator*> list;
    return list;
}

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "integer";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}
}  // namespace

// --- clips ---

float AnimatorTrack::Evaluate(float time) const {
    // Keys must be sorted by time: outside their range the end values hold, and inside it the loop
    // takes the first segment that ends after `time`. With keys (0, 0) and (2, 10), time 0.5 lies
    // a quarter of the way along and gives 2.5, or 0 when the track steps. Between the ends, two
    // keys at one time make a jump, and the later key wins at that time.
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const AnimatorKey& a = keys[i];
        const AnimatorKey& b = keys[i + 1];
        if (time >= b.time) continue;
        if (step) return a.value;
        const float span = b.time - a.time;
        return span > 0.0f ? Lerp(a.value, b.value, (time - a.time) / span) : b.value;
    }
    return keys.back().value;
}

float AnimatorClip::Length() const {
    // A set length overrides the keys and may exceed them, in which case the tracks hold their
    // last values. Otherwise the track that ends last decides: ends at 0.5 and 1.2 give 1.2, and a
    // clip without keys has length 0.
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const auto& t : tracks)
        if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
    return last;
}

// --- the animator ---

struct AnimatorAccess {
    static void AdvanceAll(float scaledDelta) {
        auto& list = Animators();
        // Index loop: an animator added by a setter joins the list and waits for the next frame.
        const size_t count = list.size();
        // `count` leaves out animators that join during the pass; the second test covers a list
        // that has shrunk meanwhile.
        for (size_t i = 0; i < count && i < list.size(); ++i) {
            Animator* a = list[i];
            if (!a->isActiveAndEnabled()) continue;
            detail::Guarded("Animator", a, [&] { a->Advance(scaledDelta); });
        }
    }
};

Animator::Animator() {
    static const bool hooked = [] {
        RenderModules::AddUpdater("Animators", 10,
                                  [](float scaled, float) { AnimatorAccess::AdvanceAll(scaled); });
        return true;
    }();
    (void)hooked;
}

Animator::~Animator() {
    if (!m_registered) return;
    auto& list = Animators();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void Animator::Awake() {
    if (m_registered) return;
    m_registered = true;
    Animators().push_back(this);
}

// Sample can reach this in mid-loop when a track switches off the animator's own object.
void Animator::OnDisable() {
    if (!m_keepStateOnDisable) ResetToDefault();
}

// Broken names are logged but the controller is still installed: TryTransitions skips unknown
// destinations, and a condition on an unknown parameter does not hold. Setting the same controller
// again also resets the animator, and null leaves it without a state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    m_controller = std::move(controller);
    if (m_controller) {
        const AnimatorController& c = *m_controller;
        if (!c.defaultState.empty() && c.StateIndex(c.defaultState) < 0)
            Log::Error("Animator default state '" + c.defaultState + "' does not exist", this);
        auto check = [&](const std::vector<AnimatorTransition>& list, const std::string& from) {
            for (const auto& t : list) {
                if (c.StateIndex(t.destination) < 0)
                    Log::Error("Animator transition from '" + from + "' goes to unknown state '" +
                                   t.destination + "'",
                               this);
                for (const auto& cond : t.conditions)
                    if (c.ParameterIndex(cond.parameter) < 0)
                        Log::Error("Animator transition from '" + from + "' tests unknown parameter '" +
                                       cond.parameter + "'",
                                   this);
            }
        };
        check(c.anyStateTransitions, "any state");
        for (const auto& s : c.states) check(s.transitions, s.name);
    }
    ResetToDefault();
}

// Speed 0 freezes the state time, while transitions are still tested and tracks still written.
// There is no upper limit.
void Animator::SetSpeed(float speed) {
    m_speed = std::isnan(speed) || speed < 0.0f ? 0.0f : speed;
}

// Values are pushed in the order of the controller's parameters, so an index from ParameterIndex
// is valid in both lists. State -1 means there is nothing to run, and Advance and Sample return
// early on it.
void Animator::ResetToDefault() {
    m_values.clear();
    if (!m_controller) {
        EnterState(-1, 0.0f);
        return;
    }
    for (const auto& p : m_controller->parameters) m_values.push_back(p.defaultValue);
    EnterState(m_controller->DefaultStateIndex(), 0.0f);
}

void Animator::EnterState(int index, float time) {
    m_state = index;
    m_stateTime = time;
    // Cached targets belong to the tracks of the state being left. They are dropped even when the
    // same state is entered again, and Sample relies on that to notice a restart.
    m_targets.clear();
}

// Finds a parameter that has one of two accepted types; callers that accept a single type pass it
// twice. The result also indexes m_values. On -1, which follows a logged warning, setters do
// nothing and getters return zero or false.
int Animator::Parameter(std::string_view name, AnimatorParameterType a, AnimatorParameterType b,
                        const char* what) const {
    const int i = m_controller ? m_controller->ParameterIndex(name) : -1;
    if (i < 0) {
        Log::Warning("Animator parameter '" + std::string(name) + "' does not exist", this);
        return -1;
    }
    const AnimatorParameterType t = m_controller->parameters[static_cast<size_t>(i)].type;
    if (t != a && t != b) {
        Log::Warning(std::string("Animator parameter '") + std::string(name) + "' is a " + TypeName(t) +
                         ", not a " + what,
                     this);
        return -1;
    }
    return i;
}

// The trigger stays set until a transition that tests it is taken, or until ResetTrigger or
// ResetToDefault clears it.
void Animator::SetTrigger(std::string_view name) {
    using T = AnimatorParameterType;
    if (int i = Parameter(name, T::Trigger, T::Trigger, "trigger"); i >= 0)
        m_values[static_cast<size_t>(i)] = 1.0f;
}
void Animator::ResetTrigger(std::string_view name) {
    using T = AnimatorParameterType;
    if (int i = Parameter(name, T::Trigger, T::Trigger, "trigger"); i >= 0)
        m_values[static_cast<size_t>(i)] = 0.0f;
}
void Animator::SetBool(std::string_view name, bool value) {
    using T = AnimatorParameterType;
    if (int i = Parameter(name, T::Bool, T::Bool, "bool"); i >= 0)
        m_values[static_cast<size_t>(i)] = value ? 1.0f : 0.0f;
}
// Triggers can be read here too, and reading one does not use it up.
bool Animator::GetBool(std::string_view name) const {
    using T = AnimatorParameterType;
    const int i = Parameter(name, T::Bool, T::Trigger, "bool");
    return i >= 0 && m_values[static_cast<size_t>(i)] != 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    using T = AnimatorParameterType;
    if (int i = Parameter(name, T::Float, T::Float, "float"); i >= 0)
        m_values[static_cast<size_t>(i)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    using T = AnimatorParameterType;
    const int i = Parameter(name, T::Float, T::Float, "float");
    return i >= 0 ? m_values[static_cast<size_t>(i)] : 0.0f;
}
// Integers share the float storage, which holds whole numbers exactly up to 16777216 in magnitude.
void Animator::SetInteger(std::string_view name, int value) {
    using T = AnimatorParameterType;
    if (int i = Parameter(name, T::Int, T::Int, "integer"); i >= 0)
        m_values[static_cast<size_t>(i)] = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
    using T = AnimatorParameterType;
    const int i = Parameter(name, T::Int, T::Int, "integer");
    return i >= 0 ? static_cast<int>(m_values[static_cast<size_t>(i)]) : 0;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int i = m_controller ? m_controller->StateIndex(state) : -1;
    if (i < 0) {
        Log::Warning("Animator state '" + std::string(state) + "' does not exist", this);
        return;
    }
    const auto& clip = m_controller->states[static_cast<size_t>(i)].clip;
    const float length = clip ? clip->Length() : 0.0f;
    // Half way into a 2 s clip means a state time of 1 s, and negative input starts at 0. Values
    // above 1 are kept: 1.5 gives 3 s, which Sample wraps to 1 s if the clip loops. Tracks are not
    // written until the next Advance.
    EnterState(i, std::max(0.0f, normalizedTime) * length);
}

const std::string& Animator::currentStateName() const {
    // Static, so the returned reference outlives the call.
    static const std::string kNone;
    if (!m_controller || m_state < 0) return kNone;
    return m_controller->states[static_cast<size_t>(m_state)].name;
}

// The result is not wrapped for loops: 3 s into a 2 s clip gives 1.5, so an exit time of 2 waits
// for two full rounds.
float Animator::normalizedTime() const {
    if (!m_controller || m_state < 0) return 0.0f;
    const auto& clip = m_controller->states[static_cast<size_t>(m_state)].clip;
    const float length = clip ? clip->Length() : 0.0f;
    // A state without length has played out the moment it starts.
    return length > 0.0f ? m_stateTime / length : 1.0f;
}

// The conditions are joined by "and", so an empty list holds and such a transition depends on its
// exit time alone. Triggers are read here without being cleared, because a later condition may
// still fail.
bool Animator::ConditionsHold(const AnimatorTransition& t) const {
    for (const auto& c : t.conditions) {
        const int i = m_controller->ParameterIndex(c.parameter);
        if (i < 0) return false;
        const float v = m_values[static_cast<size_t>(i)];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0.0f;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0.0f;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// The first transition in list order that passes wins. The current state is a valid destination
// and is restarted by it. `list` lives inside the controller, so the caller must keep that alive.
bool Animator::TryTransitions(const std::vector<AnimatorTransition>& list) {
    for (const auto& t : list) {
        const int dest = m_controller->StateIndex(t.destination);
        if (dest < 0) continue;
        // An exit time of 0.9 on a 2 s clip opens the transition at 1.8 s.
        if (t.hasExitTime && normalizedTime() < t.exitTime) continue;
        if (!ConditionsHold(t)) continue;
        // Triggers are used up once the transition is certain. The index cannot be -1 here, since
        // ConditionsHold has already refused unknown parameters.
        for (const auto& c : t.conditions) {
            const int i = m_controller->ParameterIndex(c.parameter);
            if (m_controller->parameters[static_cast<size_t>(i)].type == AnimatorParameterType::Trigger)
                m_values[static_cast<size_t>(i)] = 0.0f;
        }
        EnterState(dest, 0.0f);
        return true;
    }
    return false;
}

void Animator::Advance(float scaledDelta) {
    // Held for the whole step: a setter may swap the controller.
    const std::shared_ptr<const AnimatorController> controller = m_controller;
    if (!controller || m_state < 0) return;
    const AnimatorState& state = controller->states[static_cast<size_t>(m_state)];
    // A delta of 0.1 at animator speed 2 and state speed 0.5 adds 0.1 s. The floor stops a state
    // with negative speed at its start.
    m_stateTime = std::max(0.0f, m_stateTime + scaledDelta * m_speed * state.speed);
    // The state's own list is tried when no any-state transition was taken, so m_state still
    // matches `state` at that point.
    if (!TryTransitions(controller->anyStateTransitions)) TryTransitions(state.transitions);
    Sample();
}

// Requires m_targets to be sized for the current state's clip, as Sample does. A cached object is
// reused until it is gone or being destroyed; then the path is looked up again, so a replacement
// under the same path is picked up. An empty path means the animator's own object.
GameObject* Animator::Target(size_t track) {
    Handle<GameObject>& cached = m_targets[track];
    if (GameObject* o = cached.Get(); o && !o->IsDestroying()) return o;
    const auto& path = m_controller->states[static_cast<size_t>(m_state)].clip->tracks[track].path;
    GameObject* found = nullptr;
    if (path.empty()) {
        found = gameObject();
    } else if (Transform* t = transform().Find(path)) {
        found = t->gameObject();
    }
    if (found && found->IsDestroying()) found = nullptr;
    cached = found;
    return found;
}

void Animator::Sample() {
    const std::shared_ptr<const AnimatorController> controller = m_controller;
    if (!controller || m_state < 0) return;
    const int stateIndex = m_state;
    const std::shared_ptr<const AnimatorClip> clip = controller->states[static_cast<size_t>(stateIndex)].clip;
    if (!clip) return;
    const float length = clip->Length();
    float t = m_stateTime;
    // With a length of 2, time 5 samples at 1 in a loop and at 2 otherwise. A finished one-time
    // clip therefore goes on writing its end values.
    if (clip->loop && length > 0.0f)
        t = std::fmod(t, length);
    else
        t = std::min(t, length);
    // The size doubles as a restart marker. If a setter re-enters the same state, controller and
    // index still match, but EnterState has emptied this list, so the check in the loop stops the
    // pass.
    m_targets.resize(clip->tracks.size());
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        // A track may switch objects off, including this one (which can reset the state).
        if (m_controller != controller || m_state != stateIndex || m_targets.size() != clip->tracks.size())
            return;
        GameObject* o = Target(i);
        if (!o) continue;
        const AnimatorTrack& track = clip->tracks[i];
        const float v = track.Evaluate(t);
        Transform& tr = o->transform();
        // Read afresh for each track, because one track replaces a single component: X, Y and Z
        // tracks on one object build on each other's results.
        Vec3 p = tr.localPosition(), s = tr.localScale(), e = tr.localEulerAngles();
        switch (track.property) {
            case AnimatorProperty::LocalPositionX:
                p.x = v;
                tr.SetLocalPosition(p);
                break;
            case AnimatorProperty::LocalPositionY:
                p.y = v;
                tr.SetLocalPosition(p);
                break;
            case AnimatorProperty::LocalPositionZ:
                p.z = v;
                tr.SetLocalPosition(p);
                break;
            case AnimatorProperty::LocalScaleX:
                s.x = v;
                tr.SetLocalScale(s);
                break;
            case AnimatorProperty::LocalScaleY:
                s.y = v;
                tr.SetLocalScale(s);
                break;
            case AnimatorProperty::LocalScaleZ:
                s.z = v;
                tr.SetLocalScale(s);
                break;
            case AnimatorProperty::LocalEulerX:
                e.x = v;
                tr.SetLocalEulerAngles(e);
                break;
            case AnimatorProperty::LocalEulerY:
                e.y = v;
                tr.SetLocalEulerAngles(e);
                break;
            case AnimatorProperty::LocalEulerZ:
                e.z = v;
                tr.SetLocalEulerAngles(e);
                break;
            case AnimatorProperty::Active: {
                const bool on = v > 0.5f;
                // Called on a change alone, so a track that holds its value does not switch the
                // object again at each sample.
                if (o->activeSelf() != on) o->SetActive(on);
                break;
            }
            case AnimatorProperty::Custom:
                // The setter may swap the controller or change the state; the check at the top of
                // the loop catches that before the next track is touched.
                if (track.setter) track.setter(*o, v);
                break;
        }
    }
}

}  // namespace eng
