#pragma once
// Shared state of the render module's own source files; not for game code.
#include <cstddef>
#include <functional>

namespace eng {
class Camera;
class Renderer;

namespace render_detail {
size_t RegisterCamera(Camera* c);
void UnregisterCamera(size_t index, Camera* c);
// Visits live cameras in creation order until `visit` returns false.
void ForEachCamera(const std::function<bool(Camera*)>& visit);

size_t RegisterRenderer(Renderer* r);
void UnregisterRenderer(size_t index, Renderer* r);
// Visits renderers in creation order until `visit` returns false. Renderers created during the
// visit are visited too; renderers freed during it are skipped.
void ForEachRenderer(const std::function<bool(Renderer*)>& visit);

// The visibility pass of one frame.
void UpdateVisibility();
// Forgets every camera and renderer (they are all gone at engine shutdown).
void ResetRegistries();
}  // namespace render_detail
}  // namespace eng
