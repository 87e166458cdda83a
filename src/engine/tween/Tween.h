#pragma once
// The tween facility: timed changes of a value on a target (floats, 2D and 3D vectors, colours, and
// transform position, scale and rotation), sequences of tweens, intervals and callbacks, and delayed
// calls.
//
// Timing. A tween or sequence belongs to the frame it is created in: its clock starts at that frame's
// time and it first advances in the next frame's tween step, so it lands on the frame whose clock
// reaches start + delay + duration, the same frame a timer with that delay fires in. This holds for
// tweens created inside a tween callback too. A tween takes its start value when it first advances past
// its delay (a sequence member: when the sequence reaches it), never when it is created, so a delayed
// tween or a later member starts from whatever the value is by then.
//
// Time base. Each tween or sequence captures the facility's unscaled-time default when it is created;
// SetUnscaled overrides that. Scaled time stands still at time scale 0, unscaled time does not. The
// members of a sequence follow the sequence's time base.
//
// Lifetime. A tween keeps a weak reference to its target and dies silently (no callback) once the
// target is destroyed or marked for destruction; a sequence dies the same way with its owner or with
// the target of any member that has not finished. Killing never completes: values stay where they are
// and no completion callback runs. Kill and KillTarget stop a sequence whole when it or any of its
// members matches. Handles are weak: once a tween has finished or been killed its handle tests
// inactive and every call on it does nothing.
//
// Errors. An exception from a getter, setter or callback is caught at that boundary, logged as an error
// and ends the tween (the whole sequence, for a member or a sequence callback).
#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenId.h"

namespace eng {
class Identity;
class Transform;
}  // namespace eng

namespace eng::tween {

namespace detail {
class TweenRunner;
}

// Weak handle to a tween or a sequence. The setters return the handle so that a tween is set up in
// the chain that creates it:
//   tween::To(slider, get, set, 1.0f, 2.3f).SetEase(Ease::Linear).SetId("AccelSpeed");
class Tween {
public:
    Tween() = default;

    // Neither finished nor killed, and its target still alive.
    bool IsActive() const;
    // Stops it where it is, without completing. Killing a sequence member stops its whole sequence.
    void Kill();
    // Seconds from its start to its end, its delay included.
    float Duration() const;

    Tween& SetId(TweenId id);
    Tween& SetEase(Ease ease);
    // Seconds to wait before it starts. Set it before the tween joins a sequence: a member's delay
    // leads in to its place there.
    Tween& SetDelay(float seconds);
    // true: unscaled time; false: scaled time. Effective until its first step; a member follows its
    // sequence instead.
    Tween& SetUnscaled(bool unscaled);
    // Runs once when it finishes (a member: when the sequence gets past it); never when it is killed
    // or its target dies.
    Tween& OnComplete(std::function<void()> fn);

    bool operator==(const Tween&) const = default;

protected:
    friend class detail::TweenRunner;
    Tween(uint32_t slot, uint32_t generation) : m_slot(slot), m_generation(generation) {}
    uint32_t m_slot = 0;
    uint32_t m_generation = 0;  // 0: the empty handle
};

// A timeline of tweens, intervals and callbacks that runs as one tween. It is built in the frame it
// is created in, before its first step; later changes are refused with a warning. A member is a
// tween that has not run yet and belongs to no other sequence; from then on it runs only as part of
// this one.
class Sequence : public Tween {
public:
    Sequence() = default;

    // After everything so far.
    Sequence& Append(Tween member);
    // At the same place as the tween appended, joined or inserted last (the start, when there is none).
    Sequence& Join(Tween member);
    // At `at` seconds from the sequence's start; the sequence grows when the member ends later.
    Sequence& Insert(float at, Tween member);
    // Lengthens the sequence by `seconds`; the next append starts after it.
    Sequence& AppendInterval(float seconds);
    // Runs fn when the sequence reaches its end so far.
    Sequence& AppendCallback(std::function<void()> fn);
    // Runs fn at `at` seconds from the sequence's start.
    Sequence& InsertCallback(float at, std::function<void()> fn);

    Sequence& SetId(TweenId id) {
        Tween::SetId(std::move(id));
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetUnscaled(bool unscaled) {
        Tween::SetUnscaled(unscaled);
        return *this;
    }
    Sequence& OnComplete(std::function<void()> fn) {
        Tween::OnComplete(std::move(fn));
        return *this;
    }
    // A sequence has no ease of its own; its members have theirs.
    Sequence& SetEase(Ease) = delete;

private:
    friend class detail::TweenRunner;
    Sequence(uint32_t slot, uint32_t generation) : Tween(slot, generation) {}
};

template <class T>
inline constexpr bool kTweenable = std::is_same_v<T, float> || std::is_same_v<T, Vec2> ||
                                   std::is_same_v<T, Vec3> || std::is_same_v<T, Color>;

namespace detail {
Tween MakeTo(const Identity* target, std::function<float()> get, std::function<void(float)> set, float end,
             float duration);
Tween MakeTo(const Identity* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end,
             float duration);
Tween MakeTo(const Identity* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
             float duration);
Tween MakeTo(const Identity* target, std::function<Color()> get, std::function<void(Color)> set, Color end,
             float duration);
}  // namespace detail

// Tweens a value reached through `get` and `set` from its value at the start to `end` over `duration`
// seconds (default ease). `get` and `set` run only while `target` lives, so they may hold raw pointers
// into it; a null target ties the tween to nothing. T: float, Vec2, Vec3 or Color.
template <class T>
Tween To(const Identity* target, std::type_identity_t<std::function<T()>> get,
         std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    static_assert(kTweenable<T>, "tweens run on float, Vec2, Vec3 and Color values");
    return detail::MakeTo(target, std::move(get), std::move(set), end, duration);
}

// Tweens from a fixed `from` to `end`, feeding `set` only (a value that has no getter).
template <class T>
Tween FromTo(const Identity* target, T from, T end, float duration,
             std::type_identity_t<std::function<void(T)>> set) {
    static_assert(kTweenable<T>, "tweens run on float, Vec2, Vec3 and Color values");
    return detail::MakeTo(
        target, [from] { return from; }, std::move(set), end, duration);
}

// Transform tweens. Their target is the transform's object.
Tween Move(Transform& transform, Vec3 world, float duration);
Tween LocalMove(Transform& transform, Vec3 local, float duration);
Tween LocalMoveX(Transform& transform, float x, float duration);
Tween Scale(Transform& transform, Vec3 scale, float duration);
// All three axes to `scale`.
Tween Scale(Transform& transform, float scale, float duration);
Tween ScaleY(Transform& transform, float y, float duration);
// Local Euler angles in degrees, each axis the shorter way round; it ends on `euler` exactly.
Tween LocalRotate(Transform& transform, Vec3 euler, float duration);

// An empty sequence. It dies silently with `owner` (give the component whose state its callbacks
// touch), and KillTarget(owner) kills it.
Sequence NewSequence(const Identity* owner = nullptr);
// Calls fn once after `delay` seconds; a sequence with that one callback, tied to `owner` the same way.
Tween DelayedCall(const Identity* owner, float delay, std::function<void()> fn);

// Kill every tween and sequence that carries `id` or holds a member that does; none completes.
// Returns how many were running.
int Kill(const TweenId& id);
// The same for every tween on `target`, and every sequence owned by it or holding a member on it.
int KillTarget(const Identity* target);
int KillTarget(const Transform& transform);

struct TweenSettings {
    bool defaultUnscaled = false;  // what tweens created from now on run on
    int tweenCapacity = 200;       // tweens alive at once (sequence members included) before growing
    int sequenceCapacity = 50;     // sequences alive at once before growing
};

// Sets the facility up for this run. Only the first call of a run has an effect; later calls return
// false and change nothing. Tweens made before it run with the built-in settings above.
bool Init(const TweenSettings& settings = {});
bool IsInitialised();
// The time base that tweens and sequences take when they are created; running ones keep theirs.
void SetDefaultUnscaled(bool unscaled);
bool DefaultUnscaled();
// Room held ready for that many tweens and sequences. More may be alive: the room then grows, with a
// warning, and nothing is dropped.
void SetCapacity(int tweens, int sequences);

struct TweenStats {
    int tweens = 0;     // alive, sequence members included
    int sequences = 0;  // alive
    int tweenCapacity = 0;
    int sequenceCapacity = 0;
};
TweenStats Stats();

}  // namespace eng::tween
