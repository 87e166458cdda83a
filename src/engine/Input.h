#pragma once
// Touches and keys as the game reads them. Hosts queue raw events at any time between frames;
// they become visible together at the start of the next frame (frame step 1), so every component
// of a frame sees the same touches and keys.
//
// A touch shows one change of state per frame: the frame it begins (Began, at the position where
// the finger went down), then Moved or Stationary frames, then one Ended or Canceled frame, after
// which it leaves the list. Events that would make a second change in the same frame wait for the
// next one: a finger that goes down and up between two frames is Began in one frame and Ended in
// the next, never lost and never both at once. Moves queued after a Down wait for the frame after
// the Began; moves queued before an Up merge into the Ended frame's position and delta.
// Keys follow the same rule: a key pressed and released between two frames is down for one frame
// (GetKeyDown and GetKey) and released in the next (GetKeyUp).
//
// Main thread only: hosts queue from the thread that runs the frames.
#include <cstdint>
#include <vector>

#include "engine/MathTypes.h"

namespace eng {

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

// What a host reports about one finger.
enum class TouchEvent : uint8_t { Down, Move, Up, Cancel };

// Escape is the phone's back key.
enum class KeyCode : uint8_t { None, Escape, Space, Return, Count };

struct Touch {
    int fingerId = -1;
    Vec2 position;       // screen pixels, origin at the bottom left
    Vec2 deltaPosition;  // movement since the previous frame
    // Real seconds since this touch last changed, when it changed this frame (0 in its Began frame).
    float deltaTime = 0.0f;
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    // Touches of this frame, in the order their fingers went down; ended ones stay for their
    // Ended or Canceled frame.
    static int touchCount();
    // An index outside 0..touchCount()-1 is a programmer error: asserted, and a Canceled touch with
    // fingerId -1 in release builds.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // The platform's pointer position: the first touch's position while a touch is present, else
    // where the last touch was (the screen centre before any touch).
    static Vec2 mousePosition();

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);

    // --- hosts ---
    // Queues one finger event for the next frame. A Down for a finger that is already down counts
    // as a Move; Move, Up and Cancel for an unknown finger are ignored.
    static void QueueTouch(int fingerId, TouchEvent event, Vec2 screenPosition);
    // Queues a key change for the next frame; a repeated down while held is ignored.
    static void QueueKey(KeyCode key, bool down);

    // --- the frame loop (through the engine's module entry points) ---
    static void BeginFrame();
    static void Reset();
};

}  // namespace eng
