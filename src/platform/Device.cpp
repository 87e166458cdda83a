#include "platform/Device.h"

#include <algorithm>
#include <cctype>

#include "engine/Log.h"

namespace {
std::unique_ptr<Device>& Slot() {
    static std::unique_ptr<Device> device;
    return device;
}
}  // namespace

Device& Device::Get() {
    auto& d = Slot();
    if (!d) d = std::make_unique<LocalDevice>();
    return *d;
}

void Device::Install(std::unique_ptr<Device> device) {
    Slot() = std::move(device);
}

LocalDevice* LocalDeviceOrNull() {
    return dynamic_cast<LocalDevice*>(&Device::Get());
}

bool LocalDevice::IsAllowedUrl(const std::string& url) {
    std::string lower = url.substr(0, 8);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0 && lower.rfind("mailto:", 0) != 0)
        return false;
    // No control characters: they could end the link early in whatever opens it.
    return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; });
}

bool LocalDevice::OpenURL(const std::string& url) {
    if (!IsAllowedUrl(url)) {
        eng::Log::Warning("Refused to open a link that is not http, https or mailto");
        return false;
    }
    m_lastUrl = url;
    if (m_urlOpener) return m_urlOpener(url);
    eng::Log::Info("Open link: " + url);
    return true;
}

void LocalDevice::Vibrate() {
    ++m_vibrations;
    if (m_vibrator) {
        m_vibrator();
    } else {
        eng::Log::Info("Device vibration");
    }
}

void LocalDevice::MoveTaskToBack() {
    ++m_backgroundRequests;
    if (m_backgroundSender) {
        m_backgroundSender();
    } else {
        eng::Log::Info("The app was sent to the background");
    }
}

std::chrono::system_clock::time_point LocalDevice::Now() const {
    const auto base = m_clock ? m_clock() : std::chrono::system_clock::now();
    return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(m_clockOffset);
}
