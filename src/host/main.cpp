/*
 * Parses the command line and hands over to the headless or the window host, whose result becomes
 * the exit code; bad options give 2, help 0.
 */
#include <iostream>

#include "host/HostOptions.h"
#include "host/headless/HeadlessHost.h"
#include "host/sdl/SdlHost.h"

int main(int argc, char** argv) {
    HostOptions options;
    std::string error;
    if (!ParseHostOptions(argc, argv, options, error)) {
        std::cerr << "liftoff: " << error << "\n" << HostUsage();
        return 2;
    }
    if (options.help) {
        std::cout << HostUsage();
        return 0;
    }
    if (options.headless) return RunHeadlessHost(options, std::cout, std::cerr);
    return RunSdlHost(options);
}
