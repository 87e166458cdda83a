#pragma once
// Opens web pages with the operating system's handler (nothing on an iOS device, where the
// publisher's page is not linked from the game).
#include <string>

class InAppBrowser {
public:
    static void OpenBrowser(const std::string& url);
};
