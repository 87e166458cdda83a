#pragma once
// The publisher's services kit as the game reaches it. A pure interface: our local kit
// (LocalServicesKit) serves the desktop and headless builds, tests install scripted ones.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Event.h"
#include "platform/KitRecords.h"

class ServicesKit;

// Base of the game's save-data interface; the kit calls it when it sets its save data up.
class KitSaveDataInterface {
public:
    virtual ~KitSaveDataInterface() = default;
    // Registers the game's buckets with the kit's save-data manager.
    virtual void RegisterBuckets(ServicesKit& saveDataManager) = 0;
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

    // The settings document the app ships: a kit builds its document once from it.
    using SettingsFactory = std::function<std::shared_ptr<KitSettingsDocument>()>;
    static void ShipSettings(SettingsFactory factory);
    static const SettingsFactory& ShippedSettings();

    // ---- Rating prompt (game frame) ---------------------------------------------------------------

    // Asks the kit for its rating prompt; the kit decides whether one shows. May be repeated.
    virtual void TryShowRatingPrompt() = 0;
};
