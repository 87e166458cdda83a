/*
 * Keeps one list of opened windows for the whole process, as name and handle pairs, and tests each
 * entry for liveness only when the names are read.
 */
#include "progression/OpenWindows.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Handle.h"

namespace {
struct Entry {
    std::string name;
    eng::Handle<eng::Component> window;
};
// Built on the first call, so it exists whichever method runs first.
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
// Asking activeInHierarchy also drops a window hidden through an inactive parent.
bool Live(const Entry& e) {
    const eng::Component* c = e.window.Get();
    return c && !c->IsDestroying() && c->gameObject()->activeInHierarchy();
}
}  // namespace

void OpenWindows::Opened(std::string_view className, eng::Component* window) {
    auto& entries = Entries();
    // Purging dead handles on each opening keeps the list from growing over many scene loads.
    std::erase_if(entries, [](const Entry& e) { return !e.window; });
    for (const Entry& e : entries)
        if (e.window.Get() == window) return;
    entries.push_back({std::string(className), eng::Handle<eng::Component>(window)});
}

void OpenWindows::Closed(const eng::Component* window) {
    std::erase_if(Entries(), [window](const Entry& e) { return !e.window || e.window.Get() == window; });
}

std::vector<std::string> OpenWindows::Names() {
    std::vector<std::string> out;
    for (const Entry& e : Entries())
        if (Live(e)) out.push_back(e.name);
    return out;
}

void OpenWindows::Clear() {
    Entries().clear();
}
