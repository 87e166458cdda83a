/*
 * Gives callers the tween calls and passes the work on to one shared runner, which owns the
 * records. A handle carries a slot and a generation; the setters look the record up again on each
 * call, so a stale handle changes nothing and the chain goes on. The builders wrap a getter and a
 * setter around the target and have the runner make a record from them. Delay and time base must
 * be set before the first step, and a member's delay before it joins a sequence.
 */
#include "engine/tween/Tween.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/TweenRunner.h"

namespace eng::tween {

namespace {
detail::TweenRunner& Runner() {
    return detail::TweenRunner::Instance();
}
}  // namespace

// ---------------------------------------------------------------------------------------------
// Handles

bool Tween::IsActive() const {
    return Runner().IsActive(*this);
}

void Tween::Kill() {
    Runner().Kill(*this);
}

float Tween::Duration() const {
    const detail::Record* r = Runner().Live(*this);
    if (!r) return 0.0f;
    // A sequence's length already counts its members' delays, so just its own delay is added. Two
    // appended tweens of 1 s, the second delayed by 0.5 s, give a length of 2.5; a sequence delay
    // of 1 makes this 3.5.
    return r->isSequence ? r->delay + static_cast<float>(r->length) : r->delay + r->duration;
}

Tween& Tween::SetId(TweenId id) {
    if (detail::Record* r = Runner().Live(*this)) r->id = std::move(id);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (detail::Record* r = Runner().Live(*this)) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    detail::Record* r = Runner().Live(*this);
    // The step code takes the delay off the elapsed time on each step, so changing it after the
    // first one would shift a clock that is already running.
    if (!r || r->stepped) return *this;
    if (r->parent != detail::kNoSlot) {
        // Its place in the sequence was worked out with the old delay.
        Log::Warning("Tweens: the delay of a sequence member is set before it joins; change ignored");
        return *this;
    }
    // NaN fails the comparison too, so it ends up as 0 like a negative delay.
    r->delay = seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    detail::Record* r = Runner().Live(*this);
    // A member may still store a value here, but it has no effect: the sequence steps its members
    // with its own time.
    if (r && !r->stepped) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    // There is room for one callback; a second call replaces the first.
    if (detail::Record* r = Runner().Live(*this)) r->onComplete = std::move(fn);
    return *this;
}

Sequence& Sequence::Append(Tween member) {
    // The 0.0f is a filler, since a place is read from it for Insert alone. If the runner refuses
    // the member it logs a warning, and the chain continues without it.
    Runner().Place(*this, member, detail::TweenRunner::Placement::Append, 0.0f);
    return *this;
}

Sequence& Sequence::Join(Tween member) {
    Runner().Place(*this, member, detail::TweenRunner::Placement::Join, 0.0f);
    return *this;
}

Sequence& Sequence::Insert(float at, Tween member) {
    Runner().Place(*this, member, detail::TweenRunner::Placement::Insert, at);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    Runner().AddInterval(*this, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    Runner().AddCallback(*this, true, 0.0f, std::move(fn));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    Runner().AddCallback(*this, false, at, std::move(fn));
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Builders

namespace detail {
template <class T>
Tween MakeChannel(const Identity* target, std::function<T()> get, std::function<void(T)> set, T end,
                  float duration, bool wrapAngles = false) {
    // The start value and the turn stay at T{} for now. The runner fills them in when the tween
    // first gets past its delay, so get is not called here.
    Channel<T> channel{std::move(get), std::move(set), T{}, end, wrapAngles, T{}};
    return TweenRunner::Instance().CreateTween(target, AnyChannel(std::move(channel)), duration);
}

Tween MakeTo(const Identity* target, std::function<float()> get, std::function<void(float)> set, float end,
             float duration) {
    return MakeChannel(target, std::move(get), std::move(set), end, duration);
}
Tween MakeTo(const Identity* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
             float duration) {
    return MakeChannel(target, std::move(get), std::move(set), end, duration);
}
Tween MakeTo(const Identity* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float duration) {
    return MakeChannel(target, std::move(get), std::move(set), end, duration);
}
Tween MakeTo(const Identity* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
             float duration) {
    return MakeChannel(target, std::move(get), std::move(set), end, duration);
}
}  // namespace detail

// The transform lives inside its object, so the raw pointer is good for as long as the target is,
// which is as long as the tween calls it.
Tween Move(Transform& transform, Vec3 world, float duration) {
    Transform* t = &transform;
    return detail::MakeTo(
        t->gameObject(), [t] { return t->position(); }, [t](Vec3 v) { t->SetPosition(v); }, world, duration);
}

Tween LocalMove(Transform& transform, Vec3 local, float duration) {
    Transform* t = &transform;
    return detail::MakeTo(
        t->gameObject(), [t] { return t->localPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, local,
        duration);
}

Tween LocalMoveX(Transform& transform, float x, float duration) {
    Transform* t = &transform;
    return detail::MakeTo(
        t->gameObject(), [t] { return t->localPosition().x; },
        [t](float v) {
            // Reads the whole position again on each write and replaces x alone, so that changes
            // made to y and z meanwhile, by another tween for example, are kept.
            Vec3 p = t->localPosition();
            p.x = v;
            t->SetLocalPosition(p);
        },
        x, duration);
}

Tween Scale(Transform& transform, Vec3 scale, float duration) {
    Transform* t = &transform;
    return detail::MakeTo(
        t->gameObject(), [t] { return t->localScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, scale,
        duration);
}

Tween Scale(Transform& transform, float scale, float duration) {
    return Scale(transform, Vec3{scale, scale, scale}, duration);
}

Tween ScaleY(Transform& transform, float y, float duration) {
    Transform* t = &transform;
    return detail::MakeTo(
        t->gameObject(), [t] { return t->localScale().y; },
        [t](float v) {
            Vec3 s = t->localScale();
            s.y = v;
            t->SetLocalScale(s);
        },
        y, duration);
}

Tween LocalRotate(Transform& transform, Vec3 euler, float duration) {
    Transform* t = &transform;
    // Goes straight to MakeChannel because MakeTo has no way to ask for wrapped angles. T is
    // spelled out since it cannot be deduced from lambdas. From 350 to 10 degrees this turns by
    // +20, not by -340.
    return detail::MakeChannel<Vec3>(
        t->gameObject(), [t] { return t->localEulerAngles(); }, [t](Vec3 v) { t->SetLocalEulerAngles(v); },
        euler, duration, true);
}

Sequence NewSequence(const Identity* owner) {
    return Runner().CreateSequence(owner);
}

Tween DelayedCall(const Identity* owner, float delay, std::function<void()> fn) {
    // With a delay of 2 the callback sits at 2 s and the sequence is 2 s long. With a delay of 0
    // fn still waits for the next frame's step. Returning the sequence as a Tween loses nothing,
    // as it adds no fields of its own.
    Sequence s = NewSequence(owner);
    s.InsertCallback(delay, std::move(fn));
    return s;
}

// ---------------------------------------------------------------------------------------------
// Killing and settings

int Kill(const TweenId& id) {
    return Runner().KillById(id);
}

int KillTarget(const Identity* target) {
    // A null target stops nothing, not even the tweens that were made without a target.
    return target ? Runner().KillByTarget(WeakRef(target)) : 0;
}

int KillTarget(const Transform& transform) {
    // The transform builders register the game object as their target, so that is what has to be
    // looked up.
    return KillTarget(transform.gameObject());
}

bool Init(const TweenSettings& settings) {
    return Runner().Init(settings);
}
bool IsInitialised() {
    return Runner().IsInitialised();
}
void SetDefaultUnscaled(bool unscaled) {
    Runner().SetDefaultUnscaled(unscaled);
}
bool DefaultUnscaled() {
    return Runner().DefaultUnscaled();
}
void SetCapacity(int tweens, int sequences) {
    Runner().SetCapacity(tweens, sequences);
}
TweenStats Stats() {
    return Runner().Stats();
}

}  // namespace eng::tween
