#pragma once
// Our own stand-in for the publisher's kit: remote settings from a watched JSON file, videos
// answered by the host, analytics appended as JSON lines in the data folder.
#include "platform/ServicesKit.h"

class LocalServicesKit : public ServicesKit {
public:
    LocalServicesKit() = default;
};
