#include "host/sdl/SdlHost.h"

#include <iostream>

int RunSdlHost(const HostOptions&) {
    std::cerr << "liftoff: the window is not available in this build; run with --headless\n";
    return 2;
}
