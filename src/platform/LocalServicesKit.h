#pragma once
// Our own stand-in for the publisher's kit: remote settings from a watched JSON file, videos
// answered by the host, analytics appended as JSON lines in the data folder.
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/KitRatingRecords.h"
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
    // The document is a few kilobytes; a file past this is refused unread (one log line), so a
    // stray huge file costs neither frames nor memory.
    static constexpr uintmax_t kMaxSettingsBytes = 1024 * 1024;

    // The data folder (created when missing) and the remote settings file (empty:
    // remote-settings.json in the data folder). The file holds the JSON text of the document's
    // live values and is read at once; a missing file is no error.
    void Configure(const std::filesystem::path& dataDir,
                   const std::filesystem::path& remoteSettingsPath = {});
    // The host calls this every frame with its real-time clock; every 2 s the file's size and
    // modification time are checked, the file is read only when they changed, and a changed text
    // that parses is received as new live settings.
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

    // ---- Rating prompt (game frame) ---------------------------------------------------------------

    // The prompt shows at most once per run (on the kit's screens when installed, else logged),
    // and only as often as the kit's rating records allow; every request is counted.
    void TryShowRatingPrompt() override;
    int RatingPromptRequests() const { return m_ratingRequests; }
    bool RatingPromptShown() const { return m_ratingShown; }
    const KitRatingRecords& RatingRecords() const { return m_ratingRecords; }

    // ---- Haptics, the connection check and information notices (flight) -----------------------

    // Rumbles through the local haptics plugin where the host found a device, else logs a line;
    // every call is recorded, switched on or not.
    void TriggerHaptic(uint8_t kind) override;
    void SetHapticsEnabled(bool enabled) override;
    // Answers from the device's connectivity; offline it shows the text of kNoConnectionKey as a
    // notice (kNoConnectionText when the texts lack it).
    bool CheckConnectionToPlay() override;
    // Shown on the installed kit screens; without any, the notice closes by itself at the next
    // Poll (the next frame). Every notice is recorded.
    void ShowInfoNotice(const std::string& text, std::function<void()> closed) override;

    static constexpr const char* kNoConnectionKey = "PopupNoConnection.NoConnectionToPlay";
    static constexpr const char* kNoConnectionText =
        "No internet connection. Connect to the internet to play.";

    const std::vector<uint8_t>& Haptics() const { return m_haptics; }
    bool HapticsEnabled() const { return m_hapticsEnabled; }
    int ConnectionChecks() const { return m_connectionChecks; }
    // Texts of the notices shown, in order, closed or not.
    const std::vector<std::string>& Notices() const { return m_notices; }

    // ---- Rewarded videos, analytics, the level funnel, the play record and texts (upgrades) ----

    static constexpr const char* kAnalyticsFile = "analytics.jsonl";

    // Played by the installed kit screens. Without screens the kit answers by itself at the next
    // Poll: FailedNoInternet while the device is offline, else Failed.
    void WatchRewardedVideo(const std::string& placement, std::function<void(VideoOutcome)> done) override;
    // Every analytics call is appended as one JSON line to analytics.jsonl in the data folder
    // (kept in memory only while no folder is configured).
    void SendAnalyticsEvent(const KitAnalyticsEvent& event) override;
    // The funnel's current level starts at 0 in a run; completing a stage moves it on by the
    // level size.
    int32_t LevelFunnelCurrentLevel() override;
    void LevelFunnelOverrideLevel(int32_t level) override;
    void LevelFunnelStartStage(int32_t stage, int32_t level, const std::optional<std::string>& levelId,
                               bool hasStages) override;
    void LevelFunnelCompleteStage(int32_t levelSize, int32_t score, int32_t stage,
                                  const std::optional<std::string>& levelId) override;
    void LevelFunnelFailStage(int32_t score, int32_t stage, const std::optional<std::string>& levelId,
                              bool hasStages) override;
    void RecordPlay() override;
    // From the kit's text table for the device language (English for a key that table lacks, and
    // for languages without one), loaded on first use and again when the device language changes.
    std::string TextForKey(const std::string& key) override;

    // The kit's text table: "Section.Entry = text" lines; blank lines and lines starting with '#'
    // are skipped; "\n" in a text is a line break. A broken line (no '=', an empty or malformed
    // key, a key given twice) is logged with its line number and skipped; the rest still loads.
    static std::filesystem::path DefaultTextsPath();
    // The table of a language by its English name; empty when the kit has none for it.
    static std::filesystem::path TextsPathFor(const std::string& language);
    // The English table with the language's own texts over it; false, logged, when a file could
    // not be read. The table then follows the device language again.
    bool LoadTextsForLanguage(const std::string& language);
    // Replaces the table with the one in `file` (kept until the next load, whatever the device
    // language); false, logged, when it cannot be read (the table
    // is then empty and every key answers itself).
    bool LoadTexts(const std::filesystem::path& file);
    // Replaces the table with `text`; answers the number of lines skipped as broken.
    int LoadTextsFromString(std::string_view text, std::string_view source);
    size_t TextCount() const { return m_texts ? m_texts->size() : 0; }

    std::filesystem::path AnalyticsFilePath() const;
    // Every analytics line written, in order (also while no folder is configured).
    const std::vector<nlohmann::json>& AnalyticsLines() const { return m_analytics; }
    // Placements asked for, in order.
    const std::vector<std::string>& VideoRequests() const { return m_videoRequests; }
    // Videos the kit is still to answer by itself.
    size_t PendingVideoCount() const { return m_pendingVideos.size(); }
    int RecordPlays() const { return m_recordPlays; }

    // ---- Consent and ids (settings window) ----------------------------------------------------------

    // The kit answers as in a consent region: consent applies and both forms open as a notice with
    // the kit's text of the form.
    bool ConsentApplies() override { return true; }
    std::string PrivacyButtonText() override;
    std::string AdPreferencesButtonText() override;
    void ShowPrivacyForm() override;
    void ShowAdPreferencesForm() override;
    // The terms link is a setting of the kit; nullopt takes the consent section away.
    static constexpr const char* kDefaultTermsLink = "https://liftoff.example/terms";
    void SetTermsLink(std::optional<std::string> link) { m_termsLink = std::move(link); }
    std::shared_ptr<const KitCoreSettings> CoreSettings() override;
    void SendFeedbackOpened() override;
    int FeedbackOpenedCount() const { return m_feedbackOpened; }
    // A random id made at the first request and kept in the data folder ("install-id").
    std::string InstallId() override;
    std::string VendorId() override { return "local-vendor"; }
    std::string AttributionId() override { return "local-attribution"; }

private:
    void CloseNoticesWithoutScreens();
    // The settings part: the file as last read (nullopt: missing), and what was last received.
    // The file's identity as last seen: read again only when any of it changes.
    struct FileStamp {
        bool exists = false;
        uintmax_t size = 0;
        int64_t modifiedNs = 0;
        uint64_t inode = 0;
        bool operator==(const FileStamp&) const = default;
    };
    static FileStamp StampOf(const std::filesystem::path& file);
    // The whole file, or nullopt when it is missing, unreadable or over kMaxSettingsBytes (logged).
    static std::optional<std::string> ReadSettingsFile(const std::filesystem::path& file, bool logMissing);
    std::optional<std::string> ReadWatchedFile() const;
    bool Receive(std::string_view text, std::string_view source, bool announce);
    void AppendLog(const nlohmann::json& line) const;

    std::filesystem::path m_dataDir;
    std::filesystem::path m_remoteSettingsPath;
    std::optional<std::string> m_watchedText;
    FileStamp m_watchedStamp;
    double m_nextCheck = -1.0;
    std::optional<nlohmann::json> m_live;
    std::string m_liveSource;
    std::shared_ptr<KitSettingsDocument> m_document;
    std::optional<int64_t> m_bankMoney;
    int m_notificationsBuckets = 0;
    // rating prompt
    int m_ratingRequests = 0;
    bool m_ratingShown = false;
    KitRatingRecords m_ratingRecords;

    // Haptics, connection check and notices.
    std::vector<uint8_t> m_haptics;
    bool m_hapticsEnabled = false;
    int m_connectionChecks = 0;
    std::vector<std::string> m_notices;
    // Notices without kit screens, closed at the next Poll.
    std::deque<std::function<void()>> m_closingNotices;

    // Videos, analytics, funnel, play record and texts.
    void AppendAnalytics(nlohmann::json line);
    // Without kit screens the kit fails every video itself, at the next Poll.
    void AnswerVideosWithoutScreens();
    struct PendingVideo {
        std::function<void(VideoOutcome)> done;
        VideoOutcome outcome;
    };
    std::vector<PendingVideo> m_pendingVideos;
    std::vector<std::string> m_videoRequests;
    std::vector<nlohmann::json> m_analytics;
    int64_t m_nextEventKey = 1;
    int32_t m_funnelLevel = 0;
    int m_recordPlays = 0;
    std::optional<std::unordered_map<std::string, std::string>> m_texts;
    bool m_textsFollowDevice = false;
    std::optional<std::string> m_termsLink = std::string(kDefaultTermsLink);
    int m_feedbackOpened = 0;
    std::string m_installId;
    std::string m_textsLanguage;
    static std::optional<std::string> ReadTextFile(const std::filesystem::path& file);
    static std::unordered_map<std::string, std::string> ParseTexts(std::string_view text,
                                                                   std::string_view source, int& broken);
};
