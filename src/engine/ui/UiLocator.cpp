/*
 * Turns a name or path tail into a UI element by going through the root canvases and each canvas's
 * records from last to first, so the last match in draw order wins. Find and FindScreenCenter
 * share Search, which copies the winning record out. ScreenRect needs no search and boxes the
 * corners of a given transform.
 */
#include "engine/ui/UiLocator.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiLayout.h"

namespace eng::ui {
namespace {

// The object's name, then its parents' names, match the path's segments from the end.
bool MatchesPath(const GameObject* o, std::string_view path) {
    // For "FinalWindow/Continue" the object must be named "Continue" and its parent "FinalWindow";
    // running out of parents with segments left is a mismatch.
    while (true) {
        const size_t slash = path.rfind('/');
        const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!o || o->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        o = o->parent();
    }
}

bool Visible(const ElementRecord& r) {
    return r.onScreen && r.group.alpha > 0.0f && r.group.blocksRaycasts && r.screenRect.width > 0.0f &&
           r.screenRect.height > 0.0f;
}

const ElementRecord* Search(std::string_view path, std::vector<ElementRecord>& scratch, ElementRecord* out) {
    const std::vector<Canvas*> canvases = Canvas::RootCanvasesInDrawOrder();
    // The first pass takes only visible matches across all canvases, the second takes any, so a
    // visible element on a lower canvas beats a hidden one above it.
    for (int pass = 0; pass < 2; ++pass) {
        for (auto c = canvases.rbegin(); c != canvases.rend(); ++c) {
            scratch.clear();
            UiLayout::Walk(**c, scratch);
            for (auto r = scratch.rbegin(); r != scratch.rend(); ++r) {
                if (!MatchesPath(r->object, path)) continue;
                if (pass == 0 && !Visible(*r)) continue;
                *out = *r;
                return out;
            }
        }
    }
    return nullptr;
}

}  // namespace

GameObject* UiLocator::Find(std::string_view nameOrPath) {
    std::vector<ElementRecord> scratch;
    ElementRecord found;
    return Search(nameOrPath, scratch, &found) ? found.object : nullptr;
}

bool UiLocator::FindScreenCenter(std::string_view nameOrPath, Vec2* center) {
    std::vector<ElementRecord> scratch;
    ElementRecord found;
    // The second pass can return an off-screen record, so this may fail, leaving center untouched,
    // where Find succeeds.
    if (!Search(nameOrPath, scratch, &found) || !found.onScreen) return false;
    *center = found.screenRect.Center();
    return true;
}

bool UiLocator::ScreenRect(const RectTransform& rect, Rect* out) {
    Vec2 corners[4];
    if (!UiLayout::ScreenCorners(rect, corners)) return false;
    *out = UiLayout::BoundsOf(corners);
    return true;
}

}  // namespace eng::ui
