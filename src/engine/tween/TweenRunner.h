#pragma once
// The tween facility's runtime: a pool of tween and sequence records addressed by slot and
// generation, the list of those alive in creation order, and the per-frame step. Engine-internal;
// game code uses engine/tween/Tween.h.
#include <cstdint>
#include <deque>
#include <functional>
#include <variant>
#include <vector>

#include "engine/Handle.h"
#include "engine/MathTypes.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"

namespace eng::tween::detail {

constexpr uint32_t kNoSlot = 0xffffffffu;

template <class T>
struct Channel {
    std::function<T()> get;
    std::function<void(T)> set;
    T from{};
    T to{};
    bool wrapAngles = false;  // Euler angles: each axis takes the shorter way round
    T turn{};                 // with wrapAngles: the shorter way from `from` to `to`, per axis
};
using AnyChannel = std::variant<std::monostate, Channel<float>, Channel<Vec2>, Channel<Vec3>, Channel<Color>>;

enum class State : uint8_t { Free, Alive, Killed, Done };
enum class TargetKind : uint8_t { None, Object, Component, Other };

struct SequenceItem {
    double at = 0.0;            // place on the sequence's timeline, seconds (a member's delay follows it)
    uint32_t member = kNoSlot;  // a member tween, or kNoSlot for a callback
    std::function<void()> callback;
    bool done = false;
};

struct Record {
    uint32_t generation = 1;
    State state = State::Free;
    bool isSequence = false;
    bool stepped = false;   // has had a step of its own (no longer open to joining a sequence)
    bool started = false;   // start value taken
    bool finished = false;  // a member the sequence has got past
    bool unscaled = false;
    TargetKind targetKind = TargetKind::None;
    Ease ease = kDefaultEase;
    uint32_t parent = kNoSlot;  // the sequence of a member
    uint64_t bornFrame = 0;
    float delay = 0.0f;
    float duration = 0.0f;
    double elapsed = 0.0;
    WeakRef target;  // a tween's target, a sequence's owner
    TweenId id;
    AnyChannel channel;
    std::function<void()> onComplete;
    // sequences
    std::vector<SequenceItem> items;  // sorted by place, ties in the order they were added
    size_t firstPending = 0;          // items before it are all done
    double length = 0.0;
    double lastTweenAt = 0.0;
};

class TweenRunner {
public:
    static TweenRunner& Instance();

    Tween CreateTween(const Identity* target, AnyChannel channel, float duration);
    Sequence CreateSequence(const Identity* owner);

    // The record behind a handle while it is alive, else nullptr.
    Record* Live(const Tween& handle);
    bool IsActive(const Tween& handle);
    void Kill(const Tween& handle);
    int KillById(const TweenId& id);
    int KillByTarget(const WeakRef& target);

    enum class Placement { Append, Join, Insert };
    void Place(const Sequence& sequence, const Tween& member, Placement how, float at);
    void AddInterval(const Sequence& sequence, float seconds);
    void AddCallback(const Sequence& sequence, bool append, float at, std::function<void()> fn);

    // One tween step of the frame numbered `frame`: tweens born in that frame wait for the next one.
    void Update(float scaledDelta, float unscaledDelta, uint64_t frame);
    // Forgets every tween without callbacks and restores the built-in settings.
    void Reset();

    bool Init(const TweenSettings& settings);
    bool IsInitialised() const { return m_initialised; }
    void SetDefaultUnscaled(bool unscaled) { m_defaultUnscaled = unscaled; }
    bool DefaultUnscaled() const { return m_defaultUnscaled; }
    void SetCapacity(int tweens, int sequences);
    TweenStats Stats() const;

private:
    enum class Step { Waiting, Running, Finished, Failed };

    uint32_t Allocate(bool sequence, const Identity* target);
    void Reserve(size_t records);
    Record* BuildableSequence(const Sequence& sequence, const char* what);
    bool TargetAlive(const Record& r) const;
    bool SequenceAlive(const Record& s) const;
    void StepTween(uint32_t slot, double dt);
    void StepSequence(uint32_t slot, double dt);
    Step Advance(Record& r, double local);
    void Stop(uint32_t slot, State end);
    void Sweep();
    void Free(uint32_t slot);
    template <class F>
    bool Guard(const Record& r, const char* what, F&& f);
    template <class Match>
    int KillWhere(const Match& matches);

    std::deque<Record> m_records;  // a deque, so records stay put while callbacks create more
    std::vector<uint32_t> m_freeSlots;
    std::vector<uint32_t> m_active;  // top-level tweens and sequences in creation order
    bool m_updating = false;
    bool m_sweepDue = false;  // something ended or joined a sequence since the last sweep
    bool m_initialised = false;
    bool m_defaultUnscaled = false;
    int m_tweenCapacity = 0;
    int m_sequenceCapacity = 0;
    int m_aliveTweens = 0;
    int m_aliveSequences = 0;
};

}  // namespace eng::tween::detail
