#pragma once
// Identity of everything a handle can point at: a slot in the handle table and an instance id.
#include <cstdint>
#include <vector>

namespace eng {

class Identity;

namespace detail {
// Two parallel tables indexed by slot. Liveness tests (every handle test, every event raise) read
// only the compact generation table, four bytes a slot, so long subscriber lists stay in cache.
// Constant-initialised, so a test needs no guard and no initialisation order can bite. Slot 0 is
// never handed out, so a default handle is always empty.
struct HandleTable {
    std::vector<Identity*> targets;
    std::vector<uint32_t> generations;
    // Identities freed so far: while it stands still, no handle or callback target has died.
    uint64_t freed = 0;
    // Slots of freed identities, handed out again with their bumped generation.
    std::vector<uint32_t> freeSlots;
};
inline constinit HandleTable g_handles;
inline HandleTable& Handles() {
    return g_handles;
}
}  // namespace detail

// Base of everything a handle can point at (objects and components). Not copyable.
class Identity {
public:
    Identity();
    virtual ~Identity();
    Identity(const Identity&) = delete;
    Identity& operator=(const Identity&) = delete;

    // Unique within a run, never reused; tween ids and logs use it.
    int GetInstanceID() const { return m_instanceId; }
    uint32_t HandleIndex() const { return m_handleIndex; }
    uint32_t HandleGeneration() const { return m_handleGeneration; }

private:
    uint32_t m_handleIndex = 0;
    uint32_t m_handleGeneration = 0;
    int m_instanceId = 0;
};

}  // namespace eng
