#pragma once
// Build scopes: scene and prefab builders wire a whole tree before any of it wakes.

namespace eng {

// While a scope is open, added components wait with Awake and OnEnable until the outermost scope
// closes, so builders can wire the whole tree first (as loaded scene data would be).
class BuildScope {
public:
    BuildScope();
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    // The outermost scope closed: what waited wakes.
    static void Close();
};

}  // namespace eng
