#include "platform/KitScreens.h"

namespace {
std::unique_ptr<KitScreens>& Slot() {
    static std::unique_ptr<KitScreens> screens;
    return screens;
}
}  // namespace

KitScreens* KitScreens::Installed() {
    return Slot().get();
}

void KitScreens::Install(std::unique_ptr<KitScreens> screens) {
    Slot() = std::move(screens);
}
