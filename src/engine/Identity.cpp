/*
 * Gives each engine object a slot in the shared handle table when it is constructed and takes the
 * slot back on destruction, reusing freed slots before the tables grow.
 */
#include "engine/Identity.h"

namespace eng {

namespace {
int g_nextInstanceId = 1;
}  // namespace

Identity::Identity() {
    auto& table = detail::Handles();
    auto& free = table.freeSlots;
    if (table.targets.empty()) {  // slot 0: never used
        table.targets.push_back(nullptr);
        table.generations.push_back(1u);
    }
    if (!free.empty()) {
        m_handleIndex = free.back();
        free.pop_back();
    } else {
        m_handleIndex = static_cast<uint32_t>(table.targets.size());
        table.targets.push_back(nullptr);
        table.generations.push_back(1u);
    }
    table.targets[m_handleIndex] = this;
    m_handleGeneration = table.generations[m_handleIndex];
    m_instanceId = g_nextInstanceId++;
}

Identity::~Identity() {
    auto& table = detail::Handles();
    table.targets[m_handleIndex] = nullptr;
    // A slot at generation 1 moves to 2, so old handles holding 1 stay dead after reuse.
    ++table.generations[m_handleIndex];
    ++table.freed;
    table.freeSlots.push_back(m_handleIndex);
}

}  // namespace eng
