#include "engine/TypeCastCache.h"

namespace eng {

void TypeCastCache::Add(const std::type_info* type, std::ptrdiff_t at, std::ptrdiff_t delta) {
    // Kept at most half full, so a probe ends soon at an empty slot.
    if ((m_used + 1) * 2 > m_slots.size()) {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot{});
        m_used = 0;
        for (const Slot& s : old)
            if (s.type) Add(s.type, s.at, s.delta);
    }
    size_t i = SlotOf(type, at);
    while (m_slots[i].type) i = (i + 1) & (m_slots.size() - 1);
    m_slots[i] = Slot{type, at, delta};
    ++m_used;
}

}  // namespace eng
