/*
 * Holds the one pointer to the installed screens, null until Install.
 */
#include "platform/KitScreens.h"

namespace {
KitScreens* g_screens = nullptr;
}

KitScreens* KitScreens::Get() {
    return g_screens;
}
void KitScreens::Install(KitScreens* screens) {
    g_screens = screens;
}
