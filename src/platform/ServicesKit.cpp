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

void ServicesKit::Install(std::unique_ptr<ServicesKit> kit) { Slot() = std::move(kit); }
