/*
 * Runs the tween library on a simulated clock and compares values, callbacks and counts after an
 * exact number of frames. A frame lasts 1/60 s, so a 0.25 s tween needs 15 of them, and the frame
 * numbers in the tests follow from that. Small helpers tween plain floats on a component, which is
 * also passed as the target that the tween lives and dies with. Callbacks record into locals of
 * the test, and many tests end by checking that no tween or sequence is left running.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"

namespace eng::test {
namespace {

using tween::Ease;

// A component with plain values to tween, standing in for a slider, a canvas group or a label.
struct Dial : Component {
    // Two separate floats let two tweens run on one target without writing over each other.
    float value = 0.0f;
    float other = 0.0f;
    std::string text;
};

// The dial is both the target and what the two lambdas read and write. No ease is set here, so a
// test that checks a value part of the way must set Ease::Linear itself.
tween::Tween DialTo(Dial* d, float end, float duration) {
    return tween::To<float>(
        d, [d] { return d->value; }, [d](float v) { d->value = v; }, end, duration);
}

tween::Tween OtherTo(Dial* d, float end, float duration) {
    return tween::To<float>(
        d, [d] { return d->other; }, [d](float v) { d->other = v; }, end, duration);
}

TEST(TweenEaseTest, EndpointsAreExactAndMidpointsFollowTheCurve) {
    struct Case {
        Ease ease;
        float mid;
    };
    // The middle values follow from the curves: InQuad gives 0.5 * 0.5 = 0.25, OutQuad 1 - 0.25 =
    // 0.75 and OutSine sin(45 degrees) = 0.7071. OutBack runs past its end before it settles,
    // hence a value above 1.
    const Case cases[] = {
        {Ease::Linear, 0.5f},    {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f}, {Ease::OutSine, 0.70710677f}, {Ease::OutBack, 1.0876975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly because other tests expect a finished tween to hold its
        // end value to the last bit.
        EXPECT_EQ(tween::Evaluate(c.ease, 0.0f), 0.0f);
        EXPECT_EQ(tween::Evaluate(c.ease, 1.0f), 1.0f);
        EXPECT_NEAR(tween::Evaluate(c.ease, 0.5f), c.mid, 1e-6f);
        // Outside 0..1 (a late frame, a rounding slip) the curve is held at its ends.
        EXPECT_EQ(tween::Evaluate(c.ease, -0.2f), 0.0f);
        EXPECT_EQ(tween::Evaluate(c.ease, 1.7f), 1.0f);
    }
    // At 0.5 this curve equals Linear, so only the quarter points tell them apart: 2 * 0.25 * 0.25
    // = 0.125, and mirrored 1 - 0.125 = 0.875.
    EXPECT_NEAR(tween::Evaluate(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);
    EXPECT_NEAR(tween::Evaluate(Ease::InOutQuad, 0.75f), 0.875f, 1e-6f);
}

class TweenTest : public EngineTest {
protected:
    // The name matters where an id is built from it, as StartCount does; elsewhere the default
    // will do.
    Dial* MakeDial(const char* name = "dial") { return GameObject::Create(name)->AddComponent<Dial>(); }
};

// Starts a tween and a timer of the same length from its first per-frame call, as game code does.
struct Starter : Dial {
    // A list rather than a single number, so that a second completion would show up.
    std::vector<uint64_t> tweenDone;
    uint64_t timerFired = 0;
    uint64_t startedIn = 0;
    void Update() override {
        // Zero means not started yet. This works because the first Update runs in frame 1, so the
        // stored frame number is never zero.
        if (startedIn) return;
        startedIn = Time::FrameCount();
        DialTo(this, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete([this] {
            tweenDone.push_back(Time::FrameCount());
        });
        Invoke("Same", 0.25f, [this] { timerFired = Time::FrameCount(); });
    }
};

// Update starts both in frame 1. The tween takes its first step in frame 2 and its fifteenth in
// frame 16, the same frame in which the 0.25 s timer fires.
TEST_F(TweenTest, ATweenLandsOnTheFrameItsDurationNamesLikeATimer) {
    auto* s = GameObject::Create("starter")->AddComponent<Starter>();
    Frames(1);
    ASSERT_EQ(s->startedIn, 1u);
    EXPECT_EQ(s->value, 0.0f) << "a tween made before the tween step waits for the next frame";
    Frames(1);
    EXPECT_NEAR(s->value, 1.0f / 15.0f, 1e-6f);
    // Now in frame 15, after 14 of the 15 steps, so the value is still just short of its end.
    Frames(13);
    EXPECT_LT(s->value, 1.0f);
    Frames(1);
    EXPECT_EQ(s->value, 1.0f);
    EXPECT_EQ(s->tweenDone, (std::vector<uint64_t>{16}));
    EXPECT_EQ(s->timerFired, 16u);
    // Extra frames would expose a completion that fires again.
    Frames(5);
    EXPECT_EQ(s->tweenDone.size(), 1u);
    EXPECT_EQ(tween::Stats().tweens, 0);
}

TEST_F(TweenTest, ATweenStartedByACallbackBeginsOnTheNextFrame) {
    Dial* d = MakeDial();
    std::vector<uint64_t> ends;
    // The outer tween ends in frame 30. The inner one counts its 30 frames from there and ends in
    // frame 60; losing a frame at the handover would give 61.
    DialTo(d, 1.0f, 0.5f).OnComplete([&] {
        ends.push_back(Time::FrameCount());
        // Chained from the callback: it starts at this frame's clock, so there is neither a gap nor
        // an overlap between the two.
        OtherTo(d, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ends.push_back(Time::FrameCount()); });
        // Creating a tween must not write to its target at once, not even from inside the tween
        // step.
        EXPECT_EQ(d->other, 0.0f);
    });
    Frames(30);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(d->other, 0.0f) << "not stepped in the frame it was created in";
    Frames(15);
    EXPECT_FLOAT_EQ(d->other, 1.0f);
    Frames(15);
    EXPECT_EQ(ends, (std::vector<uint64_t>{30, 60}));
    EXPECT_EQ(d->other, 2.0f);
}

TEST_F(TweenTest, StartValuesAreTakenWhenATweenStartsNotWhenItIsMade) {
    Dial* d = MakeDial();
    // A delayed tween starts from the value reached by the end of its delay.
    DialTo(d, 20.0f, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear);
    d->value = 4.0f;  // set straight after creation, as a caller zeroing flames before they grow would
    Frames(10);
    EXPECT_EQ(d->value, 4.0f);
    d->value = 10.0f;
    // Five frames finish the 15-frame delay, and 15 more are half of the 0.5 s tween. Starting
    // from the 10 set during the delay, it stands at 15; starting from 4 it would show 12.
    Frames(5 + 15);
    EXPECT_FLOAT_EQ(d->value, 15.0f);
    Frames(15);
    EXPECT_EQ(d->value, 20.0f);

    // Sequence members start from where the value is when the sequence reaches them: a pulse returns
    // from wherever its first half left the value, and a member after a callback sees the callback's
    // write.
    Transform& t = GameObject::Create("label")->transform();
    tween::Sequence s = tween::NewSequence();
    // In frames: growing takes 21, shrinking 9, and the callback writes 7 at frame 30. The last
    // member then climbs from 7 to 8 and is at 7.5 by frame 45; had it taken its start value when
    // made, it would have begun at 0.
    s.Append(tween::Scale(t, 1.3f, 0.35f).SetEase(Ease::Linear))
        .Append(tween::Scale(t, 1.0f, 0.15f).SetEase(Ease::Linear))
        .AppendCallback([&] { d->other = 7.0f; })
        .Append(OtherTo(d, 8.0f, 0.5f).SetEase(Ease::Linear));
    Frames(21);
    EXPECT_FLOAT_EQ(t.localScale().x, 1.3f);
    Frames(9);
    EXPECT_EQ(t.localScale(), Vec3::One());
    EXPECT_EQ(d->other, 7.0f);
    Frames(15);
    EXPECT_FLOAT_EQ(d->other, 7.5f);
    Frames(15);
    EXPECT_EQ(d->other, 8.0f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, SequenceTimelineOrdersMembersIntervalsAndCallbacks) {
    Dial* d = MakeDial();
    Transform& t = d->gameObject()->transform();
    std::vector<std::string> log;
    // Builds a callback that logs its label with the current frame, such as "a@30". The log is
    // held by reference and the label as a pointer, which is fine for string literals.
    auto note = [&](const char* what) {
        return [&log, what] { log.push_back(std::string(what) + "@" + std::to_string(Time::FrameCount())); };
    };
    tween::Sequence s = tween::NewSequence(d);
    // Append goes at the current end, Join starts together with the member appended before it, and
    // Insert takes a time from the start of the sequence. The inserted move ends at 0.75 s, just
    // where the timeline already ended, so it does not push the next Append back.
    s.Append(DialTo(d, 1.0f, 0.5f).SetEase(Ease::Linear).OnComplete(note("a")))     // 0    .. 0.5
        .Join(OtherTo(d, 1.0f, 0.25f).SetEase(Ease::Linear).OnComplete(note("b")))  // 0    .. 0.25
        .AppendInterval(0.25f)                                                      // 0.5  .. 0.75
        .AppendCallback(note("append-callback"))                                    // 0.75
        .Insert(0.25f, tween::LocalMoveX(t, 3.0f, 0.5f).SetEase(Ease::Linear))      // 0.25 .. 0.75
        .InsertCallback(0.5f, note("insert-callback"))                              // 0.5, after a's end
        .Append(tween::ScaleY(t, 2.0f, 0.25f).SetEase(Ease::Linear).OnComplete(note("d")))  // 0.75 .. 1
        .OnComplete(note("sequence"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);

    Frames(15);
    EXPECT_FLOAT_EQ(d->value, 0.5f);
    EXPECT_EQ(d->other, 1.0f);
    // Frame 15 is 0.25 s, the very start of the inserted move, so its progress is zero up to
    // rounding.
    EXPECT_NEAR(t.localPosition().x, 0.0f, 1e-5f) << "the inserted member is only now beginning";
    Frames(15);
    EXPECT_FLOAT_EQ(t.localPosition().x, 1.5f);
    t.SetLocalScale({1, 5, 1});  // the last member starts from what it finds at 0.75 s
    Frames(15);
    EXPECT_EQ(t.localPosition().x, 3.0f);
    Frames(8);
    // From the 5 written above down to 2 in 15 frames: after 8 of them, 5 - 3 * 8 / 15 = 3.4.
    EXPECT_NEAR(t.localScale().y, 5.0f - 3.0f * 8.0f / 15.0f, 1e-5f);
    Frames(7);
    EXPECT_EQ(t.localScale().y, 2.0f);
    // Where two entries share a frame their order counts too: a member's completion comes before a
    // callback placed at its end time, and the last member's before that of its sequence.
    EXPECT_EQ(log, (std::vector<std::string>{"b@15", "a@30", "insert-callback@30", "append-callback@45",
                                             "d@60", "sequence@60"}));
    EXPECT_EQ(tween::Stats().sequences, 0);
    EXPECT_EQ(tween::Stats().tweens, 0);
}

TEST_F(TweenTest, KillByIdOrTargetStopsWhereItIsWithoutCompleting) {
    Dial* a = MakeDial("a");
    Dial* b = MakeDial("b");
    int completions = 0;
    auto count = [&] { ++completions; };
    // Three tweens of one second each, with a text id, an integer id and none. Only the last may
    // reach its end and count.
    DialTo(a, 10.0f, 1.0f).SetEase(Ease::Linear).SetId("AccelSpeed").OnComplete(count);
    DialTo(b, 10.0f, 1.0f).SetEase(Ease::Linear).SetId(-5).OnComplete(count);
    OtherTo(b, 10.0f, 1.0f).SetEase(Ease::Linear).OnComplete(count);
    // A sequence whose member carries an id; killing the id stops the callback queued behind it.
    tween::Sequence flame = tween::NewSequence(a);
    // The member is over after 6 frames, and the callback is due at 0.6 s, frame 36. The kill at
    // frame 30 falls in the interval between them.
    flame.Append(OtherTo(a, 1.0f, 0.1f).SetId(a->GetInstanceID()))
        .AppendInterval(0.5f)
        .AppendCallback(count)
        .OnComplete(count);
    Frames(30);
    const float aAt = a->value, bAt = b->value;

    EXPECT_EQ(tween::Kill("-5"), 0) << "a text id never matches an integer id";
    // Ids must match as a whole; a prefix is not enough.
    EXPECT_EQ(tween::Kill("Accel"), 0);
    EXPECT_EQ(tween::Kill("AccelSpeed"), 1);
    EXPECT_EQ(tween::Kill(-5), 1);
    // The member with this id has already finished, yet its id still finds the sequence and ends
    // it, which counts as one.
    EXPECT_EQ(tween::Kill(a->GetInstanceID()), 1);
    EXPECT_FALSE(flame.IsActive());
    Frames(60);
    EXPECT_EQ(a->value, aAt);
    EXPECT_EQ(b->value, bAt);
    EXPECT_EQ(a->other, 1.0f);
    EXPECT_EQ(b->other, 10.0f) << "the tween without an id ran on";
    // This one is the tween without an id; the callback and the completion of the killed sequence
    // add nothing.
    EXPECT_EQ(completions, 1);

    // By target: every tween on it and every sequence with a member on it; others run on.
    Transform& box = GameObject::Create("box")->transform();
    tween::LocalMoveX(box, 5.0f, 1.0f);
    tween::Sequence tilt = tween::NewSequence();
    tilt.Append(tween::LocalRotate(box, {0, 30, 0}, 0.15f)).AppendCallback(count);
    // Targets another object, so it must not be included in the count of two below, and it must
    // still complete.
    tween::Tween onA = DialTo(a, 0.0f, 1.0f).OnComplete(count);
    Frames(3);
    // One for the tween on its own and one for the sequence, which has no target itself and is
    // found through its member.
    EXPECT_EQ(tween::KillTarget(box), 2);
    // The cast gives the null pointer a type to choose the overload by. Null matches nothing, not
    // even sequences made without a target.
    EXPECT_EQ(tween::KillTarget(static_cast<const Identity*>(nullptr)), 0);
    const Vec3 boxAt = box.localPosition();
    Frames(60);
    EXPECT_EQ(box.localPosition(), boxAt);
    EXPECT_FALSE(tilt.IsActive());
    EXPECT_FALSE(onA.IsActive());
    EXPECT_EQ(a->value, 0.0f);
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, TweensDieSilentlyWithTheirTargets) {
    Dial* d = MakeDial();
    Dial* owner = MakeDial("owner");
    Dial* member = MakeDial("member");
    int writes = 0, callbacks = 0;
    // The setter only counts its calls, so a write after the target is gone can be detected
    // without touching the dial.
    tween::Tween t = tween::To<float>(
        d, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f);
    t.OnComplete([&] { ++callbacks; });
    tween::Tween onObject = tween::To<float>(
        d->gameObject(), [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f);
    onObject.OnComplete([&] { ++callbacks; });
    // The two sequences differ in what ties them to an object: this one has an owner and no
    // tweens, the next has no owner and depends on its member's target.
    tween::Sequence owned = tween::NewSequence(owner);
    owned.AppendInterval(0.5f).AppendCallback([&] { ++callbacks; });
    tween::Sequence holding = tween::NewSequence();
    holding.Append(DialTo(member, 1.0f, 0.5f)).AppendCallback([&] { ++callbacks; });
    Frames(10);
    const int writesBefore = writes;

    Destroy(d->gameObject());
    // Destroys the component alone, not its game object; that is enough to end the sequence it
    // owns.
    Destroy(owner);
    Destroy(member->gameObject());
    // Checked before another frame runs, so the handle must notice the pending destruction by
    // itself.
    EXPECT_FALSE(t.IsActive()) << "marked for destruction counts as gone";
    EXPECT_FALSE(onObject.IsActive());
    Frames(1);
    EXPECT_EQ(writes, writesBefore) << "no write to an object that is being destroyed";
    // Well past frame 30, when both sequences would have run their callbacks.
    Frames(60);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_FALSE(holding.IsActive());
    EXPECT_EQ(tween::Stats().tweens, 0);
    EXPECT_EQ(tween::Stats().sequences, 0);
}

TEST_F(TweenTest, UnscaledDefaultIsCapturedAtCreation) {
    Dial* d = MakeDial();
    EXPECT_FALSE(tween::DefaultUnscaled()) << "scaled time until the game switches it";
    tween::SetDefaultUnscaled(true);
    // Made while the default is unscaled, so it must keep moving when the time scale drops to 0.
    DialTo(d, 1.0f, 0.5f).SetEase(Ease::Linear);
    int delayed = 0;
    tween::DelayedCall(d, 0.25f, [&] { ++delayed; });
    // The in-flight video pause: the default is saved and switched off, the time scale goes to 0.
    const bool saved = tween::DefaultUnscaled();
    tween::SetDefaultUnscaled(false);
    Time::SetTimeScale(0.0f);
    OtherTo(d, 1.0f, 0.5f).SetEase(Ease::Linear);
    tween::SetDefaultUnscaled(true);  // switching back does not move a running tween to unscaled time
    Frames(15);
    EXPECT_FLOAT_EQ(d->value, 0.5f);
    EXPECT_EQ(delayed, 1);
    EXPECT_EQ(d->other, 0.0f) << "a scaled tween stands still at time scale 0";

    // The saved default is true again here. The scaled tween lost the 15 paused frames, so after
    // 15 more it is only halfway, while the unscaled one is done.
    tween::SetDefaultUnscaled(saved);
    Time::SetTimeScale(1.0f);
    Frames(15);
    EXPECT_EQ(d->value, 1.0f);
    EXPECT_FLOAT_EQ(d->other, 0.5f);

    // A caller may still choose explicitly.
    d->value = 0.0f;
    tween::SetDefaultUnscaled(true);
    DialTo(d, 1.0f, 0.5f).SetEase(Ease::Linear).SetUnscaled(false);
    Time::SetTimeScale(0.5f);
    // 30 frames at half speed are 0.25 s of scaled time, half of the tween. On the unscaled
    // default it would have finished.
    Frames(30);
    EXPECT_FLOAT_EQ(d->value, 0.5f);
}

// The label count-up: n + 1 steps, each an interval and then a write, the last writing the target.
struct CountCase {
    // The distance between the two, capped at 15 by the test, gives n and with it the number of
    // steps.
    long long from, to;
    float time;
    // Only the opening values need listing; the test compares that many and ignores the rest.
    std::vector<long long> firstShown;
    size_t steps;
    int lastFrame;  // frames after the call at which the final value shows
};

// gtest would print the case's raw bytes (the vector's heap address among them).
void PrintTo(const CountCase& c, std::ostream* out) {
    *out << c.from << " to " << c.to << " in " << c.time << " s";
}

// gtest allows only letters, digits and underscores in these names, so a minus sign is spelled
// out: -5 becomes "Minus5". Names must also be unique, so two cases may not share both from and
// to.
std::string CountCaseName(const ::testing::TestParamInfo<CountCase>& info) {
    const auto number = [](long long v) { return (v < 0 ? "Minus" : "") + std::to_string(v < 0 ? -v : v); };
    return "From" + number(info.param.from) + "To" + number(info.param.to);
}

class TweenCountUpTest : public TweenTest, public ::testing::WithParamInterface<CountCase> {};

// Queues the whole count as one sequence. The callbacks keep the two list pointers, so both lists
// must outlive the sequence.
void StartCount(Dial* label, long long current, long long target, float time, int countSteps,
                std::vector<long long>* shown, std::vector<uint64_t>* frames) {
    const long long d = target > current ? target - current : current - target;
    // With nothing to count it returns before the kill below, so a count already running under the
    // same id goes on.
    if (d == 0) return;
    const long long n = std::min<long long>(d, countSteps);
    // Integer division drops the remainder: 1000000 / 15 gives 66666, and 15 such steps reach only
    // 999990. The sign is kept, so 500 to 200 steps by -20.
    const long long step = (target - current) / n;
    // With n = 1, dividing by n - 1 would be a division by zero, so the whole time is used. As n +
    // 1 intervals are queued, the count takes longer than the given time.
    const float interval = n >= 2 ? time / static_cast<float>(n - 1) : time / static_cast<float>(n);
    // The id comes from the object's name, so labels with equal names share it and a new count on
    // one stops the count on the other.
    const std::string id = "ChangeNumberIncreaseNum" + label->gameObject()->name();
    tween::Kill(id);
    tween::Sequence s = tween::NewSequence(label);
    s.SetId(id);
    // Shared by all the callbacks, which run long after this function has returned.
    auto value = std::make_shared<long long>(current);
    for (long long i = 0; i <= n; ++i) {
        s.AppendInterval(interval).AppendCallback([=] {
            *value = i == n ? target : *value + step;
            label->text = std::to_string(*value);
            shown->push_back(*value);
            frames->push_back(Time::FrameCount());
        });
    }
}

TEST_P(TweenCountUpTest, TheLastStepShowsTheTargetExactlyOnTime) {
    const CountCase& c = GetParam();
    Dial* label = MakeDial("Score");
    tween::SetDefaultUnscaled(true);
    Time::SetTimeScale(0.0f);  // counts run on the default, unscaled, time base
    std::vector<long long> shown;
    std::vector<uint64_t> frames;
    const uint64_t start = Time::FrameCount();
    StartCount(label, c.from, c.to, c.time, 15, &shown, &frames);
    // One frame early, all but the last step must have run; this pins the final step to a single
    // frame.
    Frames(c.lastFrame - 1);
    EXPECT_EQ(shown.size(), c.steps - 1);
    Frames(1);
    ASSERT_EQ(shown.size(), c.steps);
    EXPECT_EQ(label->text, std::to_string(c.to));
    EXPECT_EQ(frames.back(), start + c.lastFrame);
    Frames(30);
    EXPECT_EQ(shown.size(), c.steps);
    // Keeps the range below inside the list when fewer values were shown than expected.
    ASSERT_GE(shown.size(), c.firstShown.size());
    EXPECT_EQ(std::vector<long long>(shown.begin(), shown.begin() + c.firstShown.size()), c.firstShown);
    EXPECT_EQ(tween::Stats().sequences, 0);
}

// The falling case has n = 15 and an interval of 0.5 / 14 s. Its 16 intervals last 0.571 s; frame
// 34 is at 0.567 s, so the last step falls in frame 35.
INSTANTIATE_TEST_SUITE_P(Counts, TweenCountUpTest,
                         ::testing::Values(
                             // n = 3, interval 0.25 s: four steps, the target shown twice, at 1.0 s.
                             CountCase{100, 103, 0.5f, {101, 102, 103, 103}, 4, 60},
                             // n = 15, interval 0.75 / 14 s: 16 steps, 0.857 s, so frame 52.
                             CountCase{0, 1000000, 0.75f, {66666, 133332, 199998}, 16, 52},
                             // n = 1: the interval is the whole time; two steps.
                             CountCase{7, 8, 0.25f, {8, 8}, 2, 30},
                             // Falling values.
                             CountCase{500, 200, 0.5f, {480, 460}, 16, 35}),
                         CountCaseName);

TEST_F(TweenTest, ASecondCountOnTheSameLabelReplacesTheFirst) {
    Dial* label = MakeDial("Score");
    std::vector<long long> shown;
    std::vector<uint64_t> frames;
    StartCount(label, 0, 100, 0.5f, 15, &shown, &frames);
    Frames(10);
    // The first count is still under way here, with 4 of its 16 steps shown after 10 frames.
    const size_t firstSteps = shown.size();
    StartCount(label, 5000, 5001, 0.25f, 15, &shown, &frames);
    Frames(60);
    // A distance of 1 gives two steps, both showing 5001. Any further entry would come from the
    // first count.
    ASSERT_EQ(shown.size(), firstSteps + 2);
    EXPECT_EQ(shown[firstSteps], 5001);
    EXPECT_EQ(label->text, "5001");
}

TEST_F(TweenTest, CallbacksMayKillAndRestartTweensSafely) {
    Dial* d = MakeDial();
    std::vector<std::string> log;

    // A sequence that kills itself by id from one of its callbacks: nothing after it runs.
    tween::Sequence self = tween::NewSequence(d);
    self.SetId("SetDynamicBody")
        .AppendInterval(0.05f)
        .AppendCallback([&] {
            log.push_back("first");
            // Returns 1 because the running sequence still counts as active inside its own
            // callback, unlike a tween in its completion callback below.
            EXPECT_EQ(tween::Kill("SetDynamicBody"), 1);
        })
        .AppendCallback([&] { log.push_back("second"); })
        .OnComplete([&] { log.push_back("complete"); });

    // A completion callback that kills its own id and starts a new tween under it: the new one runs.
    tween::Tween first = DialTo(d, 1.0f, 0.1f).SetId("AnimCool");
    first.OnComplete([&] {
        EXPECT_FALSE(first.IsActive());
        EXPECT_EQ(tween::Kill("AnimCool"), 0) << "the finishing tween is already done";
        // Goes back from 1 to 0 under the id just used. The value of 0 and the "restarted" entry
        // at the end both depend on this tween surviving.
        DialTo(d, 0.0f, 0.1f).SetId("AnimCool").OnComplete([&] { log.push_back("restarted"); });
        // The handle stands for the finished tween only; it must not reach the new one through the
        // shared id.
        first.Kill();  // a stale handle does nothing
    });

    // A setter that kills its own tween on the last step: the kill wins over the completion.
    tween::To<float>(
        d, [] { return 0.0f; }, [](float) { tween::Kill("Selfish"); }, 1.0f, 0.0f)
        .SetId("Selfish")
        .OnComplete([&] { log.push_back("selfish"); });

    // A callback that throws is logged, ends its own sequence and leaves the others alone.
    LogCapture capture;
    tween::Sequence faulty = tween::NewSequence();
    faulty.AppendCallback([] { throw std::runtime_error("boom"); }).AppendCallback([&] {
        log.push_back("after");
    });
    tween::Tween bad = tween::To<float>(
        d, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter"); }, 1.0f, 1.0f);

    Frames(30);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "restarted"}));
    EXPECT_EQ(d->value, 0.0f);
    EXPECT_FALSE(faulty.IsActive());
    EXPECT_FALSE(bad.IsActive());
    // Two faults, two lines: a setter that kept running after its exception would log again in
    // each frame.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "setter"));
}

TEST_F(TweenTest, ARunningSequenceRefusesNewMembersAndTheTweenRunsAlone) {
    Dial* d = MakeDial();
    tween::Sequence s = tween::NewSequence();
    s.AppendInterval(1.0f);
    // A single frame is enough to set the sequence running and close it to new members.
    Frames(1);
    LogCapture capture;
    tween::Tween late = DialTo(d, 1.0f, 0.25f);
    s.Append(late);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot change once it runs"));
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    // The refused tween still takes its own 15 frames, while the sequence keeps its length of 1 s
    // and is still running.
    Frames(15);
    EXPECT_EQ(d->value, 1.0f);
    EXPECT_TRUE(s.IsActive());

    // A tween that already ran cannot join either.
    tween::Sequence fresh = tween::NewSequence();
    fresh.Append(late);
    tween::Tween ran = OtherTo(d, 1.0f, 1.0f);
    Frames(1);
    // Drops the earlier warnings, so the one looked for next must come from this append.
    capture.Clear();
    tween::Sequence another = tween::NewSequence();
    another.Append(ran);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "has not run yet"));
    // Together with the frame above this makes 60, the full second: the refusal did not disturb
    // the running tween.
    Frames(59);
    EXPECT_EQ(d->other, 1.0f);
}

TEST_F(TweenTest, TransformTweensReachTheirEnds) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    GameObject* child = GameObject::Create("child", &parent->transform());
    Transform& t = child->transform();
    t.SetLocalPosition({1, 2, 3});
    t.SetLocalEulerAngles({0, 350, 0});

    tween::LocalMoveX(t, 4.0f, 0.25f);
    tween::LocalRotate(t, {0, 10, 0}, 0.5f).SetEase(Ease::Linear);
    tween::Scale(t, Vec3{0.4f, 0.4f, 1.0f}, 0.25f);
    // The move and the scaling are finished, the rotation is halfway: 350 + 20 / 2 = 360, read
    // back as 360 and not as 0.
    Frames(15);
    EXPECT_EQ(t.localPosition(), (Vec3{4, 2, 3})) << "only x moves";
    EXPECT_EQ(t.localScale(), (Vec3{0.4f, 0.4f, 1.0f}));
    EXPECT_NEAR(t.localEulerAngles().y, 360.0f, 1e-4f) << "350 to 10 turns the short way, through 360";
    Frames(15);
    // At the end the angle is the 10 that was asked for, not the 370 the turn passed through.
    EXPECT_EQ(t.localEulerAngles(), (Vec3{0, 10, 0}));

    // Move works in world space. The parent stands at x = 10, so reaching world x = 0 means local
    // x = -10.
    tween::Move(t, {0, 5, 0}, 0.25f);
    tween::Scale(t, 2.0f, 0.25f);
    Frames(15);
    EXPECT_NEAR((t.position() - Vec3{0, 5, 0}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_NEAR((t.localPosition() - Vec3{-10, 5, 0}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(t.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(TweenTest, CapacityGrowsWithAWarningAndDropsNothing) {
    EXPECT_TRUE(tween::Init({.defaultUnscaled = true, .tweenCapacity = 2, .sequenceCapacity = 1}));
    EXPECT_FALSE(tween::Init({.defaultUnscaled = false, .tweenCapacity = 500, .sequenceCapacity = 500}));
    EXPECT_TRUE(tween::DefaultUnscaled()) << "a second initialisation changes nothing";
    EXPECT_EQ(tween::Stats().tweenCapacity, 2);

    LogCapture capture;
    Dial* d = MakeDial();
    int finished = 0;
    // The room doubles when it runs out: five tweens take it from 2 to 4 to 8, and three sequences
    // from 1 to 2 to 4. That makes the four warnings. A delayed call counts as a sequence, not as
    // a tween.
    for (int i = 0; i < 5; ++i) DialTo(d, 1.0f, 0.1f).OnComplete([&] { ++finished; });
    for (int i = 0; i < 3; ++i) tween::DelayedCall(d, 0.1f, [&] { ++finished; });
    EXPECT_EQ(tween::Stats().tweens, 5);
    EXPECT_EQ(tween::Stats().sequences, 3);
    EXPECT_EQ(tween::Stats().tweenCapacity, 8);
    EXPECT_EQ(tween::Stats().sequenceCapacity, 4);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 4u) << "one line each time the room grows";
    // 0.1 s is 6 frames, so the tweens and calls made after the room grew finish on time as well.
    Frames(6);
    EXPECT_EQ(finished, 8);
}

TEST_F(TweenTest, ShutdownForgetsTweensAndSettings) {
    Dial* d = MakeDial();
    tween::Init({.defaultUnscaled = true});
    int calls = 0;
    tween::DelayedCall(d, 0.1f, [&] { ++calls; });
    Engine::Shutdown();
    // The engine is started again so that frames can run: a call that outlived the shutdown would
    // fire by frame 6 of the 10 below.
    Engine::Init(EngineConfig{1080, 1920, 1234});
    EXPECT_FALSE(tween::IsInitialised());
    EXPECT_FALSE(tween::DefaultUnscaled());
    EXPECT_EQ(tween::Stats().sequences, 0);
    Frames(10);
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace eng::test
