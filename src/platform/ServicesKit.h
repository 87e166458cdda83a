#pragma once
// The publisher's services kit as the game reaches it. A pure interface: our local kit
// (LocalServicesKit) serves the desktop and headless builds, tests install scripted ones.
#include <memory>

class ServicesKit {
public:
    virtual ~ServicesKit() = default;

    // The installed kit; a LocalServicesKit until something else is installed.
    static ServicesKit& Get();
    static void Install(std::unique_ptr<ServicesKit> kit);
};
