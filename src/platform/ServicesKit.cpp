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
