/*
 * Keeps one haptics plugin for the whole process. Get fills the empty slot with a
 * LocalHapticsPlugin, and Install destroys the plugin it replaces, which ends any reference taken
 * from Get before.
 */
#include "platform/HapticsPlugin.h"

#include "engine/Log.h"

namespace {
std::unique_ptr<HapticsPlugin>& Slot() {
    static std::unique_ptr<HapticsPlugin> plugin;
    return plugin;
}
}  // namespace

HapticsPlugin& HapticsPlugin::Get() {
    auto& p = Slot();
    if (!p) p = std::make_unique<LocalHapticsPlugin>();
    return *p;
}

void HapticsPlugin::Install(std::unique_ptr<HapticsPlugin> plugin) {
    Slot() = std::move(plugin);
}

LocalHapticsPlugin* LocalHapticsPluginOrNull() {
    return dynamic_cast<LocalHapticsPlugin*>(&HapticsPlugin::Get());
}

void LocalHapticsPlugin::SelectionTick() {
    // Counted whether or not a rumble is set, so ticks() includes those that only reached the log.
    ++m_ticks;
    Rumble(0.2f, 15);
}

void LocalHapticsPlugin::Rumble(float strength, int milliseconds) {
    if (m_rumble) {
        m_rumble(strength, milliseconds);
    } else {
        eng::Log::Info("Haptic tick");
    }
}
