#pragma once
// Our own stand-in for the publisher's kit: remote settings from a watched JSON file, videos
// answered by the host, analytics appended as JSON lines in the data folder.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/ServicesKit.h"

class LocalServicesKit : public ServicesKit {
public:
    LocalServicesKit() = default;

    // The installed kit when it is a local one, else nullptr.
    static LocalServicesKit* Installed();

    // ---- Remote settings, currency bank and save data ------------------------------------------

    static constexpr const char* kRemoteSettingsFile = "remote-settings.json";
    static constexpr const char* kLogFile = "services-kit.log";
    static constexpr double kWatchPeriod = 2.0;  // seconds of real time between file checks

    // The data folder (created when missing) and the remote settings file (empty:
    // remote-settings.json in the data folder). The file holds the JSON text of the document's
    // live values and is read at once; a missing file is no error.
    void Configure(const std::filesystem::path& dataDir,
                   const std::filesystem::path& remoteSettingsPath = {});
    // The host calls this every frame with its real-time clock; every 2 s the file is checked and a
    // changed text that parses is received as new live settings.
    void Poll(double realTimeSeconds);
    // Receives the text of `file` as new live settings at once (the headless "settings FILE").
    // False, logged, when it cannot be read or does not parse; nothing changes then.
    bool ReceiveSettingsFile(const std::filesystem::path& file);
    bool ReceiveSettingsText(std::string_view text, std::string_view source);

    std::shared_ptr<KitSettingsDocument> RemoteSettingsRecord() override;
    void OverrideBankMoney(int64_t total) override;
    void RegisterNotificationsBucket() override;
    void SetUpSaveData(KitSaveDataInterface& game) override;

    std::optional<int64_t> BankMoney() const { return m_bankMoney; }
    int NotificationsBucketCount() const { return m_notificationsBuckets; }
    const std::filesystem::path& RemoteSettingsPath() const { return m_remoteSettingsPath; }
    std::filesystem::path LogFilePath() const;

    // ---- Haptics, the connection check and information notices (flight) -----------------------

    // Rumbles through the local haptics plugin where the host found a device, else logs a line;
    // every call is recorded, switched on or not.
    void TriggerHaptic(uint8_t kind) override;
    void SetHapticsEnabled(bool enabled) override;
    // Answers from the device's connectivity; offline it shows kNoConnectionText as a notice.
    bool CheckConnectionToPlay() override;
    // Recorded and held open until CloseInfoNotice (the window host closes it on a click, the
    // headless host from its script).
    void ShowInfoNotice(const std::string& text, std::function<void()> closed) override;

    static constexpr const char* kNoConnectionText = "No internet connection. Connect to the internet to play.";

    const std::vector<uint8_t>& Haptics() const { return m_haptics; }
    bool HapticsEnabled() const { return m_hapticsEnabled; }
    int ConnectionChecks() const { return m_connectionChecks; }
    // Texts of the notices shown, in order, closed or not.
    const std::vector<std::string>& Notices() const { return m_notices; }
    // Notices still open.
    size_t OpenNoticeCount() const { return m_openNotices.size(); }
    // Closes the oldest open notice and runs its closed callback; false when none is open.
    bool CloseInfoNotice();

    // ---- Rating prompt (game frame) ---------------------------------------------------------------

    // The prompt shows at most once per run (on the kit's screens when installed, else logged);
    // every request is counted.
    void TryShowRatingPrompt() override;
    int RatingPromptRequests() const { return m_ratingRequests; }
    bool RatingPromptShown() const { return m_ratingShown; }

private:
    // The settings part: the file as last read (nullopt: missing), and what was last received.
    std::optional<std::string> ReadWatchedFile() const;
    bool Receive(std::string_view text, std::string_view source, bool announce);
    void AppendLog(const nlohmann::json& line) const;

    std::filesystem::path m_dataDir;
    std::filesystem::path m_remoteSettingsPath;
    std::optional<std::string> m_watchedText;
    double m_nextCheck = -1.0;
    std::optional<nlohmann::json> m_live;
    std::string m_liveSource;
    std::shared_ptr<KitSettingsDocument> m_document;
    std::optional<int64_t> m_bankMoney;
    int m_notificationsBuckets = 0;
    // Haptics, connection check and notices.
    std::vector<uint8_t> m_haptics;
    bool m_hapticsEnabled = false;
    int m_connectionChecks = 0;
    std::vector<std::string> m_notices;
    std::deque<std::function<void()>> m_openNotices;

    // rating prompt
    int m_ratingRequests = 0;
    bool m_ratingShown = false;
};
