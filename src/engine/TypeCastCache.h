#pragma once
// The type searches test thousands of components against one type, and a failing dynamic_cast
// walks the whole class tree of the component, comparing type names as it goes. What a cast from
// a component gives depends only on the component's complete type and on where its Component
// part sits inside it, so each searched type keeps that answer per complete type and a search
// pays the class-tree walk once per type it meets, not once per component.
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "engine/Component.h"

namespace eng {

// Answers for one target type, keyed by (complete type, offset of the Component part in it). The
// answer is the target part's offset in the complete object, or "no such part". Used from the
// game's thread only, as the searches themselves are.
class TypeCastCache {
public:
    static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN;

    // True with `delta` set when the pair has been seen.
    bool Find(const std::type_info* type, std::ptrdiff_t at, std::ptrdiff_t& delta) const {
        if (m_slots.empty()) return false;
        for (size_t i = SlotOf(type, at);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& s = m_slots[i];
            if (!s.type) return false;
            if (s.type == type && s.at == at) {
                delta = s.delta;
                return true;
            }
        }
    }
    void Add(const std::type_info* type, std::ptrdiff_t at, std::ptrdiff_t delta);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t at = 0;
        std::ptrdiff_t delta = 0;
    };
    size_t SlotOf(const std::type_info* type, std::ptrdiff_t at) const {
        const auto key =
            reinterpret_cast<uintptr_t>(type) ^ (static_cast<uintptr_t>(at) * 0x9E3779B97F4A7C15u);
        return static_cast<size_t>((key * 0x9E3779B97F4A7C15u) >> 32) & (m_slots.size() - 1);
    }

    std::vector<Slot> m_slots;
    size_t m_used = 0;
};

// dynamic_cast<T*>(c), with the answer kept per complete type. `c` must not be null.
template <class T>
T* ComponentCast(Component* c) {
    static TypeCastCache cache;
    const std::type_info* type = &typeid(*c);
    char* top = static_cast<char*>(dynamic_cast<void*>(c));
    const std::ptrdiff_t at = reinterpret_cast<char*>(c) - top;
    std::ptrdiff_t delta;
    if (!cache.Find(type, at, delta)) {
        T* t = dynamic_cast<T*>(c);
        cache.Add(type, at, t ? reinterpret_cast<char*>(t) - top : TypeCastCache::kNoCast);
        return t;
    }
    return delta == TypeCastCache::kNoCast ? nullptr : reinterpret_cast<T*>(top + delta);
}

}  // namespace eng
