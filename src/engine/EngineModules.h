#pragma once
// Entry points of the engine's modules that the frame loop calls at fixed points of every frame.
// Each module defines its own in its own source file.

namespace eng::modules {

// Input and UI: this frame's touches and keys become visible; UI pointer-down, pointer-up and
// button clicks are delivered (frame step 1).
void InputBeginFrame();
void InputReset();

// One physics step of `dt` seconds: pending move-to-position targets applied, the world stepped,
// then trigger enter and exit notices delivered (part of frame step 3).
void PhysicsStep(float dt);
void PhysicsReset();

// Tweens on scaled and unscaled time (frame step 6, after routines).
void TweensUpdate(float scaledDelta, float unscaledDelta);
void TweensReset();

// Renderers that entered or left the view of every enabled camera get became-visible /
// became-invisible notices (after late hooks); the jobs of other render modules (particles,
// animators, audio sources) run around that pass (see engine/render/RenderModules.h).
void RenderersUpdate(float scaledDelta, float unscaledDelta);
void RenderersReset();

// The store commits what was written this frame in one transaction (frame step 9).
void StoreFlushIfDirty();

}  // namespace eng::modules
