#include "platform/LocalServicesKit.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/HapticsPlugin.h"

#include "platform/KitScreens.h"

LocalServicesKit* LocalServicesKit::Installed() {
    return dynamic_cast<LocalServicesKit*>(&ServicesKit::Get());
}

// ---- Remote settings, currency bank and save data ----------------------------------------------

void LocalServicesKit::Configure(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& remoteSettingsPath) {
    m_dataDir = dataDir;
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
    m_remoteSettingsPath = remoteSettingsPath.empty() ? dataDir / kRemoteSettingsFile : remoteSettingsPath;
    m_nextCheck = -1.0;
    m_watchedText = ReadWatchedFile();
    // Read at start: this is what the first fetch applies, and nothing is announced.
    if (m_watchedText) Receive(*m_watchedText, m_remoteSettingsPath.string(), false);
}

std::optional<std::string> LocalServicesKit::ReadWatchedFile() const {
    if (m_remoteSettingsPath.empty()) return std::nullopt;
    std::ifstream in(m_remoteSettingsPath, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void LocalServicesKit::Poll(double realTimeSeconds) {
    if (m_nextCheck < 0.0) m_nextCheck = realTimeSeconds + kWatchPeriod;
    if (realTimeSeconds < m_nextCheck) return;
    m_nextCheck = realTimeSeconds + kWatchPeriod;
    std::optional<std::string> text = ReadWatchedFile();
    // A file that went away leaves the last received settings in force.
    if (!text || text == m_watchedText) return;
    m_watchedText = text;
    Receive(*text, m_remoteSettingsPath.string(), true);
}

bool LocalServicesKit::ReceiveSettingsFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        eng::Log::Error("Remote settings: cannot read " + file.string() + "; nothing changed");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Receive(text.str(), file.string(), true);
}

bool LocalServicesKit::ReceiveSettingsText(std::string_view text, std::string_view source) {
    return Receive(text, source, true);
}

bool LocalServicesKit::Receive(std::string_view text, std::string_view source, bool announce) {
    nlohmann::json value;
    KitJson::ParseError error;
    if (!KitJson::Parse(text, value, &error)) {
        eng::Log::Error("Remote settings: " + std::string(source) + " does not parse at " + error.Position() +
                        " (" + error.detail + "); nothing changed");
        return false;
    }
    if (!value.is_object()) {
        eng::Log::Error("Remote settings: " + std::string(source) + " is not a JSON object; nothing changed");
        return false;
    }
    m_live = std::move(value);
    m_liveSource = "Remote settings " + std::string(source);
    if (announce) ServicesKit::RemoteSettingsChanged.Invoke();
    return true;
}

std::shared_ptr<KitSettingsDocument> LocalServicesKit::RemoteSettingsRecord() {
    if (!m_document) {
        const SettingsFactory& shipped = ShippedSettings();
        if (!shipped) return nullptr;
        m_document = shipped();
        if (!m_document) return nullptr;
    }
    // Every fetch applies the last received live values to the one document.
    if (m_live) KitJson::Overwrite(*m_document, *m_live, m_liveSource);
    return m_document;
}

std::filesystem::path LocalServicesKit::LogFilePath() const {
    return m_dataDir.empty() ? std::filesystem::path() : m_dataDir / kLogFile;
}

void LocalServicesKit::AppendLog(const nlohmann::json& line) const {
    const std::filesystem::path file = LogFilePath();
    if (file.empty()) return;
    std::ofstream out(file, std::ios::app);
    if (out) out << line.dump() << '\n';
}

void LocalServicesKit::OverrideBankMoney(int64_t total) {
    m_bankMoney = total;
    AppendLog({{"call", "OverrideBankMoney"}, {"total", total}});
}

void LocalServicesKit::RegisterNotificationsBucket() {
    ++m_notificationsBuckets;
    AppendLog({{"call", "RegisterNotificationsBucket"}});
}

void LocalServicesKit::SetUpSaveData(KitSaveDataInterface& game) {
    game.RegisterBuckets(*this);
}

// ---- Haptics, the connection check and information notices (flight) ---------------------------

void LocalServicesKit::TriggerHaptic(uint8_t kind) {
    m_haptics.push_back(kind);
    AppendLog({{"call", "TriggerHaptic"}, {"kind", kind}, {"enabled", m_hapticsEnabled}});
    if (!m_hapticsEnabled) return;
    // Strength and length by kind: light, medium and heavy impacts, then the three notifications.
    float strength = 0.5f;
    int milliseconds = 30;
    switch (kind) {
        case 1: strength = 0.25f; milliseconds = 20; break;
        case 2: strength = 0.5f; milliseconds = 35; break;
        case 3: strength = 1.0f; milliseconds = 60; break;
        case 5: strength = 0.4f; milliseconds = 40; break;
        case 6: strength = 0.6f; milliseconds = 50; break;
        case 7: strength = 0.8f; milliseconds = 80; break;
        default: break;
    }
    if (LocalHapticsPlugin* plugin = LocalHapticsPluginOrNull(); plugin && plugin->IsSupported()) {
        plugin->Rumble(strength, milliseconds);
    } else {
        eng::Log::Info("Haptic " + std::to_string(kind));
    }
}

void LocalServicesKit::SetHapticsEnabled(bool enabled) {
    m_hapticsEnabled = enabled;
    AppendLog({{"call", "SetHapticsEnabled"}, {"enabled", enabled}});
}

bool LocalServicesKit::CheckConnectionToPlay() {
    ++m_connectionChecks;
    const bool online = Device::Get().IsOnline();
    AppendLog({{"call", "CheckConnectionToPlay"}, {"online", online}});
    if (!online) ShowInfoNotice(kNoConnectionText, {});
    return online;
}

void LocalServicesKit::ShowInfoNotice(const std::string& text, std::function<void()> closed) {
    m_notices.push_back(text);
    m_openNotices.push_back(std::move(closed));
    AppendLog({{"call", "ShowInfoNotice"}, {"text", text}});
}

bool LocalServicesKit::CloseInfoNotice() {
    if (m_openNotices.empty()) return false;
    std::function<void()> closed = std::move(m_openNotices.front());
    m_openNotices.pop_front();
    if (closed) closed();
    return true;
}

// ---- Rating prompt (game frame) ----------------------------------------------------------------

void LocalServicesKit::TryShowRatingPrompt() {
    ++m_ratingRequests;
    // A real kit rations its prompt; once per run keeps a reloading scene from asking every time.
    if (m_ratingShown) return;
    m_ratingShown = true;
    if (KitScreens* screens = KitScreens::Get())
        screens->ShowRatingPrompt();
    else
        eng::Log::Info("Rating prompt requested");
}
