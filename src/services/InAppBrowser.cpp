/*
 * Passes the address to the device layer, except in iOS builds.
 */
#include "services/InAppBrowser.h"

#include "platform/Device.h"

void InAppBrowser::OpenBrowser(const std::string& url) {
#if defined(__APPLE__) && TARGET_OS_IPHONE
    (void)url;
#else
    Device::Get().OpenURL(url);
#endif
}
