/*
 * Provides the process-wide device and the local implementation that stands in until another is
 * installed. LocalDevice counts or records each request, then passes it to the host's callback if
 * one is set, or else writes a log line. The free functions at the end turn locale codes, POSIX
 * locale names and environment variables into the game's language names, each handing its result
 * down to LanguageNameForLocale.
 */
#include "platform/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/Log.h"

namespace {
// A function-local static is built on first use, so Get and Install also work during the start-up
// of other static objects.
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

// The previous device is destroyed here, so references taken from Get earlier must not be used
// afterwards. Installing nullptr makes the next Get create a fresh LocalDevice.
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
    // Stored before the opener runs, so lastOpenedUrl also names a link the opener failed on,
    // while a refused link leaves it unchanged.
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
    // The shift applies to a replaced clock too. The cast is needed because the offset counts
    // fractional seconds and the clock counts whole ticks.
    return base + std::chrono::duration_cast<std::chrono::system_clock::duration>(m_clockOffset);
}

std::string LanguageNameForLocale(const std::string& language, const std::string& country) {
    std::string code = language;
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    static const struct {
        const char* code;
        const char* name;
    } kNames[] = {
        {"af", "Afrikaans"},     {"ar", "Arabic"},     {"eu", "Basque"},        {"be", "Belarusian"},
        {"bg", "Bulgarian"},     {"ca", "Catalan"},    {"cs", "Czech"},         {"da", "Danish"},
        {"nl", "Dutch"},         {"en", "English"},    {"et", "Estonian"},      {"fo", "Faroese"},
        {"fi", "Finnish"},       {"fr", "French"},     {"de", "German"},        {"el", "Greek"},
        {"he", "Hebrew"},        {"iw", "Hebrew"},     {"hu", "Hungarian"},     {"is", "Icelandic"},
        {"id", "Indonesian"},    {"in", "Indonesian"}, {"it", "Italian"},       {"ja", "Japanese"},
        {"ko", "Korean"},        {"lv", "Latvian"},    {"lt", "Lithuanian"},    {"nb", "Norwegian"},
        {"nn", "Norwegian"},     {"no", "Norwegian"},  {"pl", "Polish"},        {"pt", "Portuguese"},
        {"ro", "Romanian"},      {"ru", "Russian"},    {"sr", "SerboCroatian"}, {"hr", "SerboCroatian"},
        {"bs", "SerboCroatian"}, {"sk", "Slovak"},     {"sl", "Slovenian"},     {"es", "Spanish"},
        {"sv", "Swedish"},       {"th", "Thai"},       {"tr", "Turkish"},       {"uk", "Ukrainian"},
        {"vi", "Vietnamese"},    {"hi", "Hindi"}};
    // Chinese is settled before the table because its name depends on the region: "zh" with "tw"
    // gives ChineseTraditional, while "CN" or an empty country gives ChineseSimplified.
    if (code == "zh") {
        std::string region = country;
        std::transform(region.begin(), region.end(), region.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        const bool traditional = region == "TW" || region == "HK" || region == "MO" || region == "HANT";
        return traditional ? "ChineseTraditional" : "ChineseSimplified";
    }
    for (const auto& n : kNames)
        if (code == n.code) return n.name;
    return "English";
}

std::string LanguageNameForPosixLocale(const std::string& locale) {
    // language[_COUNTRY][.codeset][@modifier]
    const size_t cut = locale.find_first_of(".@");
    // "de_DE.UTF-8" is cut at index 5 to "de_DE", then split at index 2 into "de" and "DE". When a
    // separator is absent, npos makes substr keep the whole string.
    const std::string base = locale.substr(0, cut);
    const size_t underscore = base.find_first_of("_-");
    const std::string language = base.substr(0, underscore);
    const std::string country = underscore == std::string::npos ? "" : base.substr(underscore + 1);
    return LanguageNameForLocale(language, country);
}

std::string LanguageFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // The first non-empty value decides even if it names no language: LC_ALL=C gives English
        // although LANG may say de_DE.
        if (value && *value) return LanguageNameForPosixLocale(value);
    }
    return "English";
}
