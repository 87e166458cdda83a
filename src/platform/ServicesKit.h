#pragma once
// The publisher's services kit as the game reaches it. A pure interface: our local kit
// (LocalServicesKit) serves the desktop and headless builds, tests install scripted ones.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "platform/KitRecords.h"
#include "platform/VideoOutcome.h"

class ServicesKit;

// Base of the game's save-data interface; the kit calls it when it sets its save data up.
class KitSaveDataInterface {
public:
    virtual ~KitSaveDataInterface() = default;
    // Registers the game's buckets with the kit's save-data manager.
    virtual void RegisterBuckets(ServicesKit& saveDataManager) = 0;
};

// One generic analytics event: a name and three separate zero-based parameter lists (string
// parameter 0 and integer parameter 0 are different slots). Setting an index past the end grows
// the list; slots skipped on the way read "" / 0 / false.
struct KitAnalyticsEvent {
    std::string name;
    std::vector<std::string> strings;
    std::vector<int32_t> ints;
    std::vector<bool> bools;

    explicit KitAnalyticsEvent(std::string eventName) : name(std::move(eventName)) {}
    KitAnalyticsEvent& SetString(size_t index, std::string value);
    KitAnalyticsEvent& SetInt(size_t index, int32_t value);
    KitAnalyticsEvent& SetBool(size_t index, bool value);
};

// The kit's core settings as far as the game reads them: the user-consent forms and their consent
// section, which holds the terms-and-conditions link. Any level may be absent.
struct KitConsentSection {
    std::string termsAndConditionsLink;
};
struct KitUserConsentForms {
    std::shared_ptr<const KitConsentSection> consent;
};
struct KitCoreSettings {
    std::shared_ptr<const KitUserConsentForms> userConsentForms;
};

class ServicesKit {
public:
    virtual ~ServicesKit() = default;

    // The installed kit; a LocalServicesKit until something else is installed.
    static ServicesKit& Get();
    static void Install(std::unique_ptr<ServicesKit> kit);

    // ---- Remote settings, currency bank and save data ------------------------------------------

    // The settings document with the latest received live values applied to it. The same object
    // at every fetch; empty when the kit has none.
    virtual std::shared_ptr<KitSettingsDocument> RemoteSettingsRecord() = 0;
    // Raised on the main thread when new live settings have been received. Kept across kit
    // installs, like a subscription to the kit's own notification.
    inline static eng::Event<> RemoteSettingsChanged;
    // Sets the currency bank's total; nothing is read back.
    virtual void OverrideBankMoney(int64_t total) = 0;
    virtual void RegisterNotificationsBucket() = 0;
    // The kit sets its save data up, calling the game's interface.
    virtual void SetUpSaveData(KitSaveDataInterface& game) = 0;

    // ---- Rewards of the kit's own (progression) ---------------------------------------------------

    // Raised on the main thread with an amount of money the kit grants after one of its ad breaks,
    // or after one of its social-follow pop-ups. Kept across kit installs, like the settings event.
    inline static eng::Event<int64_t> AdBreakRewardGranted;
    inline static eng::Event<int64_t> SocialFollowRewardGranted;

    // ---- Haptics, the connection check and information notices (flight) -----------------------

    // One haptic of the kit's own kind: 1 light, 2 medium, 3 heavy, 5 success, 6 warning, 7 fail.
    virtual void TriggerHaptic(uint8_t kind) = 0;
    // The kit's haptics switch; off until the game applies the stored setting.
    virtual void SetHapticsEnabled(bool enabled) = 0;
    // Whether the player may start a flight now; when not, the kit shows its own notice.
    virtual bool CheckConnectionToPlay() = 0;
    // A modal information notice with a body text; `closed` runs on the main thread when the
    // player closes it.
    virtual void ShowInfoNotice(const std::string& text, std::function<void()> closed) = 0;

    // ---- Rewarded videos, analytics, the level funnel, the play record and texts (upgrades) ----

    // Plays a rewarded video at `placement`; `done` runs exactly once, on the main thread and on a
    // later frame than the request, with the outcome.
    virtual void WatchRewardedVideo(const std::string& placement, std::function<void(VideoOutcome)> done) = 0;
    // Adds the event to the kit's queue under a key and closes it at once by that key, which
    // sends it.
    virtual void SendAnalyticsEvent(const KitAnalyticsEvent& event) = 0;
    // The level funnel: the kit's current level, overriding it, and starting, completing and
    // failing a stage. An absent level id is sent as none.
    virtual int32_t LevelFunnelCurrentLevel() = 0;
    virtual void LevelFunnelOverrideLevel(int32_t level) = 0;
    virtual void LevelFunnelStartStage(int32_t stage, int32_t level,
                                       const std::optional<std::string>& levelId, bool hasStages) = 0;
    virtual void LevelFunnelCompleteStage(int32_t levelSize, int32_t score, int32_t stage,
                                          const std::optional<std::string>& levelId) = 0;
    virtual void LevelFunnelFailStage(int32_t score, int32_t stage, const std::optional<std::string>& levelId,
                                      bool hasStages) = 0;
    // One play of the game's results, for the kit's own statistics.
    virtual void RecordPlay() = 0;
    // The kit's localised text for a key such as "GameOver.Title"; the key itself when the kit
    // has no text for it.
    virtual std::string TextForKey(const std::string& key) = 0;

    // The settings document the app ships: a kit builds its document once from it.
    using SettingsFactory = std::function<std::shared_ptr<KitSettingsDocument>()>;
    static void ShipSettings(SettingsFactory factory);
    static const SettingsFactory& ShippedSettings();

    // ---- Rating prompt (game frame) ---------------------------------------------------------------

    // Asks the kit for its rating prompt; the kit decides whether one shows. May be repeated.
    virtual void TryShowRatingPrompt() = 0;

    // ---- Consent, the feedback mail's ids (settings window) ----------------------------------------

    // Whether the player is in a region where consent applies (the ad-preferences button shows).
    virtual bool ConsentApplies() = 0;
    virtual std::string PrivacyButtonText() = 0;
    virtual std::string AdPreferencesButtonText() = 0;
    virtual void ShowPrivacyForm() = 0;
    virtual void ShowAdPreferencesForm() = 0;
    // The kit's core settings; none when the kit has not loaded them.
    virtual std::shared_ptr<const KitCoreSettings> CoreSettings() = 0;
    // Sent just before the feedback mail opens.
    virtual void SendFeedbackOpened() = 0;
    virtual std::string InstallId() = 0;
    virtual std::string VendorId() = 0;
    virtual std::string AttributionId() = 0;
};
