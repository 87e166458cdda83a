/*
 * Queues touch and key events, runs frames and checks what game code would read in each. Queued
 * events take effect only when a frame runs, and one finger or key shows at most one change of
 * state per frame, so quick sequences spread over several frames. Deltas and times are measured
 * from the last change a frame showed. The engine fixture gives each test a fresh run and steps of
 * 1/60 s.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/Input.h"

namespace eng::test {
namespace {

class InputTest : public EngineTest {
protected:
    struct Seen {
        TouchPhase phase;
        Vec2 position;
        Vec2 delta;
    };
    // Runs one frame and reports the only touch (or none).
    static std::vector<Seen> Frame() {
        Frames(1);
        std::vector<Seen> out;
        for (int i = 0; i < Input::touchCount(); ++i) {
            const Touch t = Input::GetTouch(i);
            out.push_back({t.phase, t.position, t.deltaPosition});
        }
        return out;
    }
};

TEST_F(InputTest, ATouchShowsOneChangeOfStatePerFrame) {
    Input::QueueTouch(3, TouchEvent::Down, {100, 200});
    auto f = Frame();
    // The size is asserted first because the lines below index the vector, which is empty when no
    // touch is seen.
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].position, Vec2(100, 200));
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);

    Input::QueueTouch(3, TouchEvent::Move, {110, 200});
    Input::QueueTouch(3, TouchEvent::Move, {130, 220});  // merged into one Moved frame
    f = Frame();
    EXPECT_EQ(f[0].phase, TouchPhase::Moved);
    // Measured from the position the last frame showed: from (100, 200) past (110, 200) to (130,
    // 220) gives (30, 20).
    EXPECT_EQ(f[0].delta, Vec2(30, 20));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 1.0f / 60.0f);

    // No event was queued for this frame, yet the finger is still down, so the touch is reported
    // without movement.
    f = Frame();
    EXPECT_EQ(f[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(f[0].delta, Vec2::Zero());

    // The change after a still frame spans both frames.
    Input::QueueTouch(3, TouchEvent::Move, {140, 220});
    Input::QueueTouch(3, TouchEvent::Up, {150, 220});
    f = Frame();
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[0].position, Vec2(150, 220));
    // The move to 140 and the lift at 150 fall into one Ended frame. The last position shown was
    // 130, hence 20, and the last change lies two frames back.
    EXPECT_EQ(f[0].delta, Vec2(20, 0));
    EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaTime, 2.0f / 60.0f);
    EXPECT_TRUE(Frame().empty());
}

TEST_F(InputTest, ATapBetweenTwoFramesIsSeenAsBeganThenEnded) {
    // Down, move and up all before one frame: the press where the finger went down, the rest later.
    Input::QueueTouch(0, TouchEvent::Down, {10, 10});
    Input::QueueTouch(0, TouchEvent::Move, {40, 10});
    Input::QueueTouch(0, TouchEvent::Up, {50, 10});
    auto f = Frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Began);
    EXPECT_EQ(f[0].position, Vec2(10, 10));
    // The move and the lift merge into this second frame, so the delta runs from the press at 10
    // to 50.
    f = Frame();
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[0].phase, TouchPhase::Ended);
    EXPECT_EQ(f[0].position, Vec2(50, 10));
    EXPECT_EQ(f[0].delta, Vec2(40, 0));
    EXPECT_TRUE(Frame().empty());

    // Two taps of one finger before a frame: four frames, nothing lost.
    for (int i = 0; i < 2; ++i) {
        Input::QueueTouch(0, TouchEvent::Down, {1, 1});
        Input::QueueTouch(0, TouchEvent::Up, {1, 1});
    }
    std::vector<TouchPhase> phases;
    // One frame more than the four phases need, so a surplus phase would be caught too.
    for (int i = 0; i < 5; ++i)
        for (const Seen& s : Frame()) phases.push_back(s.phase);
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                               TouchPhase::Ended}));
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownAndStrayEventsAreIgnored) {
    Input::QueueTouch(7, TouchEvent::Move, {5, 5});  // never went down
    Input::QueueTouch(7, TouchEvent::Up, {5, 5});
    Input::QueueTouch(2, TouchEvent::Down, {1, 1});
    Input::QueueTouch(1, TouchEvent::Down, {2, 2});
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    // The mouse position follows the first touch in the list, finger 2 at (1, 1).
    EXPECT_EQ(Input::mousePosition(), Vec2(1, 1));
    Input::QueueTouch(2, TouchEvent::Cancel, {3, 3});
    Frames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    // A cancelled touch is shown for one frame and then leaves the list, so finger 1 moves up to
    // index 0. It had no event of its own and is Stationary.
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
}

TEST_F(InputTest, BackKeyEdges) {
    struct State {
        bool down, held, up;
    };
    auto state = [] {
        return State{Input::GetKeyDown(KeyCode::Escape), Input::GetKey(KeyCode::Escape),
                     Input::GetKeyUp(KeyCode::Escape)};
    };
    // Checks the three flags one by one, with the label in the message, so a failure tells which
    // step and which flag went wrong.
    auto expect = [&](State want, const char* when) {
        const State s = state();
        EXPECT_EQ(s.down, want.down) << when;
        EXPECT_EQ(s.held, want.held) << when;
        EXPECT_EQ(s.up, want.up) << when;
    };
    Input::QueueKey(KeyCode::Escape, true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape)) << "queued keys wait for the next frame";
    Frames(1);
    expect({true, true, false}, "pressed");
    Input::QueueKey(KeyCode::Escape, true);  // key repeat while held
    // A repeated press of a key already down is no new edge: held stays true, down does not come
    // back.
    Frames(1);
    expect({false, true, false}, "held");
    Input::QueueKey(KeyCode::Escape, false);
    Frames(1);
    expect({false, false, true}, "released");
    Frames(1);
    expect({false, false, false}, "idle");
    // Pressed and released between two frames: one frame down, the next up.
    Input::QueueKey(KeyCode::Escape, true);
    Input::QueueKey(KeyCode::Escape, false);
    // The release must wait a frame, or the press would never be seen as held.
    Frames(1);
    expect({true, true, false}, "quick press");
    Frames(1);
    expect({false, false, true}, "quick release");
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
}

}  // namespace
}  // namespace eng::test
