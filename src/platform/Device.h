#pragma once
// The device as the game sees it: connectivity, the system language, URL opening, plain
// vibration, sending the app to the background, and the wall clock. A pure interface; our local
// device (LocalDevice) serves the hosts and is scripted by the headless host.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

class Device {
public:
    virtual ~Device() = default;

    // The installed device; a LocalDevice until something else is installed.
    static Device& Get();
    static void Install(std::unique_ptr<Device> device);

    // Whether the device reports a network connection.
    virtual bool IsOnline() const = 0;
    // The system language by its English name ("English", "German", ...).
    virtual std::string SystemLanguage() const = 0;
    // Opens a link in the system's browser or mail program; only http, https and mailto links
    // are opened. Returns false when the link was refused or could not be opened.
    virtual bool OpenURL(const std::string& url) = 0;
    // The engine's plain device vibration.
    virtual void Vibrate() = 0;
    // Asks the operating system to send the app to the background ("moveTaskToBack").
    virtual void MoveTaskToBack() = 0;
    // Local wall-clock time (the offline-income stamp and the special event read it).
    virtual std::chrono::system_clock::time_point Now() const = 0;
};

// Desktop and headless device. Hosts plug in what they can do (SDL opens URLs and minimises the
// window); the headless script moves the clock and switches connectivity.
class LocalDevice : public Device {
public:
    bool IsOnline() const override { return m_online; }
    std::string SystemLanguage() const override { return m_language; }
    bool OpenURL(const std::string& url) override;
    void Vibrate() override;
    void MoveTaskToBack() override;
    std::chrono::system_clock::time_point Now() const override;

    void SetOnline(bool online) { m_online = online; }
    void SetSystemLanguage(std::string language) { m_language = std::move(language); }
    // Moves the wall clock by `seconds` (negative: back).
    void ShiftClock(double seconds) { m_clockOffset += std::chrono::duration<double>(seconds); }
    // Replaces the clock altogether (tests).
    void SetClock(std::function<std::chrono::system_clock::time_point()> clock) {
        m_clock = std::move(clock);
    }
    void SetUrlOpener(std::function<bool(const std::string&)> opener) { m_urlOpener = std::move(opener); }
    void SetVibrator(std::function<void()> vibrator) { m_vibrator = std::move(vibrator); }
    void SetBackgroundSender(std::function<void()> sender) { m_backgroundSender = std::move(sender); }

    int vibrations() const { return m_vibrations; }
    int backgroundRequests() const { return m_backgroundRequests; }
    const std::string& lastOpenedUrl() const { return m_lastUrl; }

    // http, https and mailto only; anything else (file:, javascript:, custom schemes) is refused.
    static bool IsAllowedUrl(const std::string& url);

private:
    bool m_online = true;
    std::string m_language = "English";
    std::chrono::duration<double> m_clockOffset{0};
    std::function<std::chrono::system_clock::time_point()> m_clock;
    std::function<bool(const std::string&)> m_urlOpener;
    std::function<void()> m_vibrator;
    std::function<void()> m_backgroundSender;
    int m_vibrations = 0;
    int m_backgroundRequests = 0;
    std::string m_lastUrl;
};

// The English language name for a locale's language code ("de" -> "German"); "English" for
// codes the game does not know, "ChineseTraditional" for Chinese written in traditional script.
std::string LanguageNameForLocale(const std::string& language, const std::string& country);
// The language of a POSIX locale name ("de_DE.UTF-8", "es", "pt_BR@euro"); "English" for "C",
// "POSIX" and empty names.
std::string LanguageNameForPosixLocale(const std::string& locale);
// The system language from the environment as the C library reads it: LC_ALL, then LC_MESSAGES,
// then LANG, the first one set and not empty.
std::string LanguageFromEnvironment();

// The installed device as a LocalDevice, or nullptr when a test installed another kind.
LocalDevice* LocalDeviceOrNull();
