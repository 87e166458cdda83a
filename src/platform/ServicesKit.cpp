/*
 * Holds the process-wide services kit and the factory for the app's shipped settings, each in a
 * function-local static built on first use, and fills the parameter lists of analytics events. Get
 * puts a LocalServicesKit into an empty slot, while Install replaces whatever is there and
 * destroys it, which ends references handed out earlier. The factory has its own slot, so changing
 * kits leaves it in place.
 */
#include "platform/ServicesKit.h"

#include "platform/LocalServicesKit.h"

namespace {
std::unique_ptr<ServicesKit>& Slot() {
    static std::unique_ptr<ServicesKit> kit;
    return kit;
}
}  // namespace

ServicesKit& ServicesKit::Get() {
    auto& kit = Slot();
    if (!kit) kit = std::make_unique<LocalServicesKit>();
    return *kit;
}

void ServicesKit::Install(std::unique_ptr<ServicesKit> kit) {
    // Installing null empties the slot, and the next Get then builds a fresh LocalServicesKit.
    Slot() = std::move(kit);
}

// ---- Remote settings, currency bank and save data ----------------------------------------------

namespace {
ServicesKit::SettingsFactory& ShippedSlot() {
    static ServicesKit::SettingsFactory factory;
    return factory;
}
}  // namespace

void ServicesKit::ShipSettings(SettingsFactory factory) {
    ShippedSlot() = std::move(factory);
}
const ServicesKit::SettingsFactory& ServicesKit::ShippedSettings() {
    return ShippedSlot();
}

// ---- Rewarded videos, analytics, the level funnel, the play record and texts (upgrades) --------

KitAnalyticsEvent& KitAnalyticsEvent::SetString(size_t index, std::string value) {
    // Index 2 on an empty list grows it to 3 slots; a later call with index 0 overwrites in place
    // and keeps that length.
    if (strings.size() <= index) strings.resize(index + 1);
    strings[index] = std::move(value);
    return *this;
}

KitAnalyticsEvent& KitAnalyticsEvent::SetInt(size_t index, int32_t value) {
    if (ints.size() <= index) ints.resize(index + 1, 0);
    ints[index] = value;
    return *this;
}

KitAnalyticsEvent& KitAnalyticsEvent::SetBool(size_t index, bool value) {
    if (bools.size() <= index) bools.resize(index + 1, false);
    bools[index] = value;
    return *this;
}
