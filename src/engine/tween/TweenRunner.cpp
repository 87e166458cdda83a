/*
 * Holds tweens and sequences as records in numbered slots and advances them once per frame. Update
 * walks the active list and steps the top-level records; a sequence then drives its members
 * through the same Advance that a lone tween uses. Finishing, failing and killing just mark a
 * record, and Sweep frees the marked ones after the walk, so callbacks may kill or create tweens
 * while it runs. Freeing a slot raises its generation, which cuts off old handles.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <exception>
#include <string>

#include "engine/Component.h"
#include "engine/EngineModules.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng::tween::detail {

namespace {

// Ends and places meet the frame clock within a microsecond, as timers do, so that a duration
// written in float lands on the frame it names rather than one frame late.
constexpr double kTolerance = 1e-6;
constexpr TweenSettings kBuiltIn{};

// Negative and NaN times count as 0.
double NonNegative(float seconds) {
    return seconds > 0.0f ? static_cast<double>(seconds) : 0.0;
}

// One name for the four value types, so that Between needs no case for each of them.
float Mix(float a, float b, float e) {
    return a + (b - a) * e;
}
Vec2 Mix(Vec2 a, Vec2 b, float e) {
    return Lerp(a, b, e);
}
Vec3 Mix(Vec3 a, Vec3 b, float e) {
    return Lerp(a, b, e);
}
Color Mix(Color a, Color b, float e) {
    return Lerp(a, b, e);
}

template <class T>
T Between(const Channel<T>& c, float e) {
    if constexpr (std::is_same_v<T, Vec3>) {
        // Angles follow the turn worked out at the start. From 350 to 10 the turn is 20, so
        // halfway gives 360, where a plain mix would give 180.
        if (c.wrapAngles) return c.from + c.turn * e;
    }
    return Mix(c.from, c.to, e);
}

// Visits the channel once, when the tween gets past its delay, to fix where it starts. A sequence
// has no channel and takes the empty overload.
struct TakeStart {
    void operator()(std::monostate) const {}
    template <class T>
    void operator()(Channel<T>& c) const {
        if (c.get) c.from = c.get();
        // std::remainder rounds to the nearest multiple, so each turn lies within -180 to 180.
        // From 350 to 10 the difference of -340 becomes 20; from 10 to 350 it becomes -20.
        if constexpr (std::is_same_v<T, Vec3>) {
            if (c.wrapAngles)
                c.turn = {std::remainder(c.to.x - c.from.x, 360.0f),
                          std::remainder(c.to.y - c.from.y, 360.0f),
                          std::remainder(c.to.z - c.from.z, 360.0f)};
        }
    }
};

// Writes the value for one step. At the end the target value replaces the mixed one, so a turn
// from 350 to 10 finishes by writing 10 and not 370.
struct ApplyValue {
    float eased;
    bool atEnd;
    void operator()(std::monostate) const {}
    template <class T>
    void operator()(Channel<T>& c) const {
        if (!c.set) return;
        // The end is written as given, never as start + (end - start), which can miss it by an ulp.
        c.set(atEnd ? c.to : Between(c, eased));
    }
};

// The casts are done once, at creation, and the answer is stored, so the check made on each step
// can use a plain static_cast.
TargetKind KindOf(const Identity* target) {
    if (!target) return TargetKind::None;
    if (dynamic_cast<const GameObject*>(target)) return TargetKind::Object;
    if (dynamic_cast<const Component*>(target)) return TargetKind::Component;
    return TargetKind::Other;
}

}  // namespace

TweenRunner& TweenRunner::Instance() {
    static TweenRunner runner;
    // Runs Reset on the first call alone, so that the capacities are in place before anyone gets
    // the runner.
    static const bool ready = (runner.Reset(), true);
    (void)ready;
    return runner;
}

// ---------------------------------------------------------------------------------------------
// Records

void TweenRunner::Reserve(size_t records) {
    // Only the lists: the records themselves are made as they are first handed out (Allocate), so
    // a start or a reset does not build hundreds of records that a run may never use.
    m_freeSlots.reserve(records);
    m_active.reserve(records);
}

uint32_t TweenRunner::Allocate(bool sequence, const Identity* target) {
    int& alive = sequence ? m_aliveSequences : m_aliveTweens;
    int& capacity = sequence ? m_sequenceCapacity : m_tweenCapacity;
    // The count includes the record being made. With room for 200, the 201st tween raises the room
    // to 400, so one warning covers the whole growth. Taking the larger of the two matters when
    // the capacity was set far below the number alive: 5 alive and room for 2 gives 6.
    if (++alive > capacity) {
        const int grown = std::max(capacity * 2, alive);
        Log::Warning("Tweens: more than " + std::to_string(capacity) + (sequence ? " sequences" : " tweens") +
                     " alive at once; room raised to " + std::to_string(grown));
        capacity = grown;
        Reserve(static_cast<size_t>(m_tweenCapacity) + static_cast<size_t>(m_sequenceCapacity));
    }
    // A freed slot first (the latest freed), else a new record after the highest one made: the
    // lowest slots are handed out first, so the update walks records that sit together.
    uint32_t slot;
    if (m_freeSlots.empty()) {
        slot = static_cast<uint32_t>(m_records.size());
        m_records.emplace_back();
    } else {
        slot = m_freeSlots.back();
        m_freeSlots.pop_back();
    }
    // A reused record is partly clean already: Free has emptied its id, channel, callback and
    // items and raised its generation. The rest is set here, so a new field needs a reset in one
    // of the two places.
    Record& r = m_records[slot];
    r.state = State::Alive;
    r.isSequence = sequence;
    r.stepped = r.started = r.finished = false;
    r.unscaled = m_defaultUnscaled;
    r.ease = kDefaultEase;
    r.parent = kNoSlot;
    // Update passes over a record until the frame number is higher than this. A tween made in a
    // callback in frame 10 first advances in frame 11, even though the running walk reaches its
    // entry.
    r.bornFrame = Time::FrameCount();
    r.delay = r.duration = 0.0f;
    r.elapsed = 0.0;
    r.target = WeakRef(target);
    r.targetKind = KindOf(target);
    r.firstPending = 0;
    r.length = r.lastTweenAt = 0.0;
    m_active.push_back(slot);
    return slot;
}

void TweenRunner::Free(uint32_t slot) {
    Record& r = m_records[slot];
    // Members are off the active list or skipped there, so their sequence has to free them. The
    // recursion goes one level deep, because Place refuses a sequence as a member.
    for (const SequenceItem& item : r.items)
        if (item.member != kNoSlot) Free(item.member);
    r.state = State::Free;
    // A handle with generation 7 stops matching once the slot moves on to 8. On wrapping round, 0
    // is skipped because it marks the empty handle.
    if (++r.generation == 0) r.generation = 1;
    r.parent = kNoSlot;
    r.target = WeakRef();
    r.id = TweenId();
    // Emptying the channel and the callback also destroys what their functions captured.
    r.channel = std::monostate{};
    r.onComplete = nullptr;
    r.items.clear();  // keeps its room for the next sequence in this slot
    m_freeSlots.push_back(slot);
}

Tween TweenRunner::CreateTween(const Identity* target, AnyChannel channel, float duration) {
    const uint32_t slot = Allocate(false, target);
    Record& r = m_records[slot];
    r.channel = std::move(channel);
    r.duration = static_cast<float>(NonNegative(duration));
    return Tween(slot, r.generation);
}

Sequence TweenRunner::CreateSequence(const Identity* owner) {
    const uint32_t slot = Allocate(true, owner);
    return Sequence(slot, m_records[slot].generation);
}

Record* TweenRunner::Live(const Tween& handle) {
    if (handle.m_generation == 0 || handle.m_slot >= m_records.size()) return nullptr;
    Record& r = m_records[handle.m_slot];
    // Both tests are needed: a stopped record keeps its generation until Sweep frees it, so the
    // generation alone would still accept its handle.
    return r.generation == handle.m_generation && r.state == State::Alive ? &r : nullptr;
}

bool TweenRunner::TargetAlive(const Record& r) const {
    // The stored kind decides which static_cast is valid. A record made without a target has
    // nothing to outlive and counts as alive.
    switch (r.targetKind) {
        case TargetKind::None:
            return true;
        case TargetKind::Other:
            return r.target.Alive();
        // Destruction waits for the end of the frame; a tween stops as soon as it is asked for.
        case TargetKind::Object: {
            const auto* o = static_cast<const GameObject*>(r.target.Get());
            return o && !o->IsDestroying();
        }
        case TargetKind::Component: {
            const auto* c = static_cast<const Component*>(r.target.Get());
            return c && !c->IsDestroying();
        }
    }
    return false;
}

bool TweenRunner::SequenceAlive(const Record& s) const {
    if (!TargetAlive(s)) return false;
    // Items before firstPending are done. Later ones can be done as well, when a short member ends
    // before a longer one placed earlier, hence the extra test. A finished member's target may die
    // without stopping the sequence.
    for (size_t k = s.firstPending; k < s.items.size(); ++k) {
        const SequenceItem& item = s.items[k];
        if (!item.done && item.member != kNoSlot && !TargetAlive(m_records[item.member])) return false;
    }
    return true;
}

bool TweenRunner::IsActive(const Tween& handle) {
    const Record* r = Live(handle);
    // A finished member stays in the Alive state until its sequence ends, so its own flag has to
    // be tested too.
    if (!r || r->finished || !TargetAlive(*r)) return false;
    return r->parent == kNoSlot || SequenceAlive(m_records[r->parent]);
}

// ---------------------------------------------------------------------------------------------
// Killing

void TweenRunner::Stop(uint32_t slot, State end) {
    Record& r = m_records[slot];
    // A second stop changes nothing, so the counts go down once per record. Callers pass a
    // top-level slot; for a member they pass its sequence.
    if (r.state != State::Alive) return;
    r.state = end;
    m_sweepDue = true;
    if (!r.isSequence) {
        --m_aliveTweens;
        return;
    }
    --m_aliveSequences;
    for (const SequenceItem& item : r.items) {
        if (item.member == kNoSlot) continue;
        // Members that had finished are still counted as alive, so each one comes off the count
        // here.
        m_records[item.member].state = end;
        --m_aliveTweens;
    }
}

void TweenRunner::Kill(const Tween& handle) {
    const Record* r = Live(handle);
    if (!r) return;
    Stop(r->parent != kNoSlot ? r->parent : handle.m_slot, State::Killed);
}

template <class Match>
int TweenRunner::KillWhere(const Match& matches) {
    // Records are only marked here; they are freed after the update, so a callback that is running
    // (and whose captures live in the record) can kill its own tween safely.
    int killed = 0;
    for (const uint32_t slot : m_active) {
        const Record& r = m_records[slot];
        if (r.state != State::Alive || r.parent != kNoSlot) continue;
        bool hit = matches(r);
        // Members are skipped as entries of their own and tested through their sequence, so a
        // sequence with three matching members counts as one kill.
        for (size_t k = 0; !hit && r.isSequence && k < r.items.size(); ++k)
            hit = r.items[k].member != kNoSlot && matches(m_records[r.items[k].member]);
        if (!hit) continue;
        Stop(slot, State::Killed);
        ++killed;
    }
    return killed;
}

int TweenRunner::KillById(const TweenId& id) {
    // Two empty ids compare equal, so without this test an empty id would kill all tweens that
    // were never given one.
    if (id.Empty()) return 0;
    return KillWhere([&id](const Record& r) { return r.id == id; });
}

int TweenRunner::KillByTarget(const WeakRef& target) {
    if (target.Empty()) return 0;
    return KillWhere([&target](const Record& r) { return r.target == target; });
}

// ---------------------------------------------------------------------------------------------
// Building sequences

Record* TweenRunner::BuildableSequence(const Sequence& sequence, const char* what) {
    Record* s = Live(sequence);
    if (!s || !s->isSequence) return nullptr;
    // The flag is set by the first step, even while the sequence is still in its delay, so
    // building ends there and not when the delay is over. A stale handle returns null above
    // without a warning.
    if (s->stepped) {
        Log::Warning(std::string("Tweens: a sequence cannot change once it runs; ") + what + " ignored",
                     s->target.Get());
        return nullptr;
    }
    return s;
}

namespace {
void InsertItem(std::vector<SequenceItem>& items, SequenceItem item) {
    // upper_bound puts a new item behind those with the same place, so items at equal times run in
    // the order they were added.
    auto at = std::upper_bound(items.begin(), items.end(), item.at,
                               [](double place, const SequenceItem& i) { return place < i.at; });
    items.insert(at, std::move(item));
}
}  // namespace

void TweenRunner::Place(const Sequence& sequence, const Tween& member, Placement how, float at) {
    Record* s = BuildableSequence(sequence, "adding a tween");
    if (!s) return;
    Record* m = Live(member);
    if (!m || m->isSequence || m->parent != kNoSlot || m->stepped) {
        // The tween, if alive, goes on running by itself.
        Log::Warning(
            "Tweens: a sequence takes only a tween that has not run yet and belongs to no other sequence",
            s->target.Get());
        return;
    }
    // Append A (1 s) goes to 0 and makes the length 1; Join B (2 s) also goes to 0 and makes it 2;
    // Append C (1 s) then goes to 2 and makes it 3.
    double place = 0.0;
    switch (how) {
        case Placement::Append:
            place = s->length;
            break;
        case Placement::Join:
            place = s->lastTweenAt;
            break;
        case Placement::Insert:
            place = NonNegative(at);
            break;
    }
    // From here on Update passes over the tween, even before Sweep has dropped its entry, so it
    // cannot be stepped twice in a frame.
    m->parent = sequence.m_slot;
    m_sweepDue = true;  // its own entry among the top-level tweens goes
    // The place is where the member's delay begins, not its motion. Inserted at 1 with a delay of
    // 0.5 and a duration of 2, it ends at 3.5.
    s->length = std::max(s->length, place + m->delay + m->duration);
    s->lastTweenAt = place;
    InsertItem(s->items, SequenceItem{place, member.m_slot, {}, false});
}

void TweenRunner::AddInterval(const Sequence& sequence, float seconds) {
    // An interval is just extra length, with no item. At the end of a sequence it holds back
    // completion, and a later Join still goes to the last tween's place.
    if (Record* s = BuildableSequence(sequence, "an interval")) s->length += NonNegative(seconds);
}

void TweenRunner::AddCallback(const Sequence& sequence, bool append, float at, std::function<void()> fn) {
    Record* s = BuildableSequence(sequence, "a callback");
    if (!s || !fn) return;
    const double place = append ? s->length : NonNegative(at);
    // A callback beyond the end stretches the sequence: one at 3 s in a sequence of 1 s makes it 3
    // s long, and the next append starts there.
    s->length = std::max(s->length, place);
    InsertItem(s->items, SequenceItem{place, kNoSlot, std::move(fn), false});
}

// ---------------------------------------------------------------------------------------------
// Stepping

template <class F>
bool TweenRunner::Guard(const Record& r, const char* what, F&& f) {
    // An exception that got out of Update would skip the rest of the walk and leave m_updating
    // set, which would turn later updates away. The caller gets false and decides what to stop.
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Tween " + r.id.ToString() + ": " + what + " failed: " + e.what(), r.target.Get());
    } catch (...) {
        Log::Error("Tween " + r.id.ToString() + ": " + what + " failed", r.target.Get());
    }
    return false;
}

TweenRunner::Step TweenRunner::Advance(Record& r, double local) {
    // The local time counts from the tween's own start, or from its place in a sequence, with its
    // delay still included.
    const double t = local - r.delay;
    if (t + kTolerance < 0.0) return Step::Waiting;
    if (!r.started) {
        r.started = true;
        if (!Guard(r, "reading the start value", [&] { std::visit(TakeStart{}, r.channel); }))
            return Step::Failed;
    }
    // With a duration of 0.5, a time of 0.4999995 already counts as the end. A zero duration
    // finishes as soon as the delay is over, so the division below never sees a zero.
    const bool finished = t + kTolerance >= r.duration;
    const float eased = finished ? 1.0f : Evaluate(r.ease, static_cast<float>(t / r.duration));
    if (!Guard(r, "writing the value", [&] { std::visit(ApplyValue{eased, finished}, r.channel); }))
        return Step::Failed;
    return finished ? Step::Finished : Step::Running;
}

void TweenRunner::StepTween(uint32_t slot, double dt) {
    // The reference is used again after getters, setters and callbacks, which may create tweens,
    // so m_records must keep its records in place when it grows.
    Record& r = m_records[slot];
    // Comes before anything calls the getter or setter, since those may hold raw pointers into the
    // target.
    if (!TargetAlive(r)) {
        Stop(slot, State::Killed);
        return;
    }
    r.stepped = true;
    r.elapsed += dt;
    const Step step = Advance(r, r.elapsed);
    // Without this, a tween killed by its own setter on its last step would still run its
    // completion callback.
    if (r.state != State::Alive) return;  // killed from inside its own getter or setter
    switch (step) {
        case Step::Waiting:
        case Step::Running:
            return;
        case Step::Failed:
            Stop(slot, State::Killed);
            return;
        case Step::Finished:
            // Done before the callback runs: a Kill by its id inside it leaves this tween alone and
            // cannot reach a new tween that the callback starts under the same id.
            Stop(slot, State::Done);
            // The callback is still there after Stop, because the record is emptied later, in
            // Sweep. A failure needs no further stop, as the tween is already done.
            if (r.onComplete) Guard(r, "completion callback", [&] { r.onComplete(); });
            return;
    }
}

void TweenRunner::StepSequence(uint32_t slot, double dt) {
    Record& s = m_records[slot];
    if (!SequenceAlive(s)) {
        Stop(slot, State::Killed);
        return;
    }
    s.stepped = true;
    s.elapsed += dt;
    const double t = s.elapsed - s.delay;
    if (t + kTolerance < 0.0) return;
    // Items run in timeline order, so a member that ends at a callback's place has written its end
    // value before the callback runs. The items cannot change meanwhile: a sequence that has stepped
    // refuses additions.
    for (size_t k = s.firstPending; k < s.items.size(); ++k) {
        SequenceItem& item = s.items[k];
        if (!item.done) {
            // The items are sorted by place, so nothing after this one is due either.
            if (item.at > t + kTolerance) break;
            if (item.member == kNoSlot) {
                item.done = true;
                if (!Guard(s, "sequence callback", [&] { item.callback(); })) {
                    Stop(slot, State::Killed);
                    return;
                }
                if (s.state != State::Alive) return;  // killed from inside its own callback
            } else {
                Record& m = m_records[item.member];
                // At 2.5 s a member placed at 2 gets a local time of 0.5. Its own elapsed time is
                // not used inside a sequence.
                const Step step = Advance(m, t - item.at);
                if (step == Step::Failed) {
                    Stop(slot, State::Killed);
                    return;
                }
                if (s.state != State::Alive) return;
                if (step == Step::Finished) {
                    item.done = true;
                    // Makes the member's handle test inactive, while its record stays until the
                    // whole sequence is freed.
                    m.finished = true;
                    if (m.onComplete) {
                        if (!Guard(m, "completion callback", [&] { m.onComplete(); })) {
                            Stop(slot, State::Killed);
                            return;
                        }
                        if (s.state != State::Alive) return;
                    }
                }
            }
        }
        // Moves on through an unbroken run of done items. If B ends before A, which comes first,
        // the index waits at A; once A is done, the same pass steps over both.
        if (item.done && k == s.firstPending) ++s.firstPending;
    }
    // Both conditions count: the items may be done while a closing interval still runs. Stopping
    // before the callback keeps a kill inside it from reaching this sequence.
    if (s.firstPending == s.items.size() && t + kTolerance >= s.length) {
        Stop(slot, State::Done);
        if (s.onComplete) Guard(s, "completion callback", [&] { s.onComplete(); });
    }
}

void TweenRunner::Sweep() {
    if (!m_sweepDue) return;
    m_sweepDue = false;
    size_t kept = 0;
    for (size_t i = 0; i < m_active.size(); ++i) {
        const uint32_t slot = m_active[i];
        Record& r = m_records[slot];
        // Freeing such a member here as well would put its slot on the free list twice, and two
        // tweens would then share one record.
        if (r.parent != kNoSlot || r.state == State::Free) continue;  // a member, or freed with its sequence
        if (r.state == State::Alive) {
            // Closes the gaps in place and keeps the order, so the remaining tweens step in the
            // same order as before.
            m_active[kept++] = slot;
            continue;
        }
        Free(slot);
    }
    m_active.resize(kept);
}

void TweenRunner::Update(float scaledDelta, float unscaledDelta, uint64_t frame) {
    // A call from inside a tween callback returns at once; a nested walk would advance tweens
    // twice and sweep records still in use.
    if (m_updating) return;
    m_updating = true;
    const double scaled = NonNegative(scaledDelta);
    const double unscaled = NonNegative(unscaledDelta);
    // An index loop: tweens created by callbacks are appended, and wait for the next frame anyway.
    for (size_t i = 0; i < m_active.size(); ++i) {
        // Copied out because a callback may add to the list and move its storage.
        const uint32_t slot = m_active[i];
        const Record& r = m_records[slot];
        if (r.state != State::Alive || r.parent != kNoSlot || r.bornFrame >= frame) continue;
        const double dt = r.unscaled ? unscaled : scaled;
        if (r.isSequence) {
            StepSequence(slot, dt);
        } else {
            StepTween(slot, dt);
        }
    }
    // Waits until the walk is over: freeing earlier could destroy a callback while it runs, or
    // give its slot to a new tween.
    Sweep();
    m_updating = false;
}

// ---------------------------------------------------------------------------------------------
// Settings

void TweenRunner::Reset() {
    assert(!m_updating && "the tween facility cannot be reset from a tween callback");
    // Tweens still running are dropped without their completion callbacks. Clearing m_initialised
    // further down lets the next Init take effect.
    m_records.clear();
    m_freeSlots.clear();
    m_active.clear();
    m_sweepDue = false;
    m_aliveTweens = m_aliveSequences = 0;
    m_initialised = false;
    m_defaultUnscaled = kBuiltIn.defaultUnscaled;
    SetCapacity(kBuiltIn.tweenCapacity, kBuiltIn.sequenceCapacity);
}

bool TweenRunner::Init(const TweenSettings& settings) {
    if (m_initialised) return false;
    m_initialised = true;
    // Affects tweens created from now on; those already made keep the time base they copied.
    m_defaultUnscaled = settings.defaultUnscaled;
    SetCapacity(settings.tweenCapacity, settings.sequenceCapacity);
    return true;
}

void TweenRunner::SetCapacity(int tweens, int sequences) {
    // The lower limit of 1 also keeps a negative number from turning into a huge size in the cast
    // below.
    m_tweenCapacity = std::max(1, tweens);
    m_sequenceCapacity = std::max(1, sequences);
    Reserve(static_cast<size_t>(m_tweenCapacity) + static_cast<size_t>(m_sequenceCapacity));
}

TweenStats TweenRunner::Stats() const {
    return TweenStats{m_aliveTweens, m_aliveSequences, m_tweenCapacity, m_sequenceCapacity};
}

}  // namespace eng::tween::detail

namespace eng::modules {

void TweensUpdate(float scaledDelta, float unscaledDelta) {
    // The frame number has to come from the same counter that Allocate stores in bornFrame, as the
    // two are compared.
    tween::detail::TweenRunner::Instance().Update(scaledDelta, unscaledDelta, Time::FrameCount());
}

void TweensReset() {
    tween::detail::TweenRunner::Instance().Reset();
}

}  // namespace eng::modules
