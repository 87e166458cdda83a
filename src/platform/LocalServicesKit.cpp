/*
 * Answers the game's service calls on the local machine: remote settings, rating prompt, haptics,
 * notices, videos, analytics and texts. Configure comes first, as it sets the folder the records
 * go to and the settings file that Poll watches. Settings text from a file or a caller passes
 * through Receive into m_live, and RemoteSettingsRecord applies it to the one document at the next
 * fetch. Notices and videos go to the installed KitScreens; with none installed they queue here
 * and Poll runs their callbacks. Many calls are also kept as counts or lists in memory and
 * appended as JSON lines to files in the data folder.
 */
#include "platform/LocalServicesKit.h"

#include <sys/stat.h>

#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/HapticsPlugin.h"
#include "platform/KitGuard.h"
#include "platform/KitScreens.h"

namespace {
// The device clock in Unix seconds, as the rating records keep their stamps.
int64_t DeviceSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Device::Get().Now().time_since_epoch()).count();
}
}  // namespace

// Null when the installed kit is of another class: dynamic_cast on a pointer yields nullptr
// instead of throwing, so callers test the result.
LocalServicesKit* LocalServicesKit::Installed() {
    return dynamic_cast<LocalServicesKit*>(&ServicesKit::Get());
}

// ---- Remote settings, currency bank and save data ----------------------------------------------

void LocalServicesKit::Configure(const std::filesystem::path& dataDir,
                                 const std::filesystem::path& remoteSettingsPath) {
    // The folder is made before m_ratingRecords.Start, which already writes its file there. A
    // failure to make it lands in `ec` and stops nothing here; the writes that need the folder
    // then fail on their own.
    m_dataDir = dataDir;
    std::error_code ec;
    if (!dataDir.empty()) std::filesystem::create_directories(dataDir, ec);
    // An explicit path wins over the default name inside the data folder.
    m_remoteSettingsPath = remoteSettingsPath.empty() ? dataDir / kRemoteSettingsFile : remoteSettingsPath;
    // Negative means that no check is scheduled yet. The first Poll sets the time from its own
    // clock, so the kit needs no clock reading here.
    m_nextCheck = -1.0;
    // Configured once per start of the game: the rating prompt's cadence counts it.
    m_ratingRecords.Start(dataDir, DeviceSeconds());
    // The stamp is taken before the text, and ReadWatchedFile relies on its `exists`. A write that
    // lands between the two steps leaves the older stamp here, so the next check sees a difference
    // and reads the file again; in the other order that change could go unnoticed.
    m_watchedStamp = StampOf(m_remoteSettingsPath);
    // Empty for an absent, unreadable or oversized file. The oversized one has already been logged
    // by ReadSettingsFile, which is why the warning below also asks whether the file is absent or
    // cannot be opened.
    m_watchedText = ReadWatchedFile();
    // A file the player named that cannot be read is worth one line: a typo in the path would
    // otherwise run on the defaults without a word. The default file may well be absent.
    if (!remoteSettingsPath.empty() && !m_watchedText &&
        (!m_watchedStamp.exists || !std::ifstream(remoteSettingsPath, std::ios::binary)))
        eng::Log::Warning("Remote settings: cannot read " + remoteSettingsPath.string() +
                          "; the game runs on the defaults");
    // Read at start: this is what the first fetch applies, and nothing is announced.
    if (m_watchedText) Receive(*m_watchedText, m_remoteSettingsPath.string(), false);
}

// Cheap identity of a file, taken without opening it. An empty path or a failed stat gives the
// default stamp, so a file that disappears compares as a change too. The inode tells apart a file
// that was renamed into place with the same size and time as the old one.
LocalServicesKit::FileStamp LocalServicesKit::StampOf(const std::filesystem::path& file) {
    struct stat st {};
    if (file.empty() || ::stat(file.c_str(), &st) != 0) return {};
    // The time is one number of nanoseconds: 5 s and 20 ns become 5000000020. The cast to 64 bits
    // comes before the multiplication, so the product is not computed in a narrower type.
    return FileStamp{true, static_cast<uintmax_t>(st.st_size),
                     static_cast<int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     static_cast<uint64_t>(st.st_ino)};
}

// Returns the whole text or nullopt, never a cut-off part of a file that is too big. `logMissing`
// silences just the "cannot read" messages; a file over the limit is logged either way, since it
// is there but has no effect.
std::optional<std::string> LocalServicesKit::ReadSettingsFile(const std::filesystem::path& file,
                                                              bool logMissing) {
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        if (logMissing)
            eng::Log::Error("Remote settings: cannot read " + file.string() + "; nothing changed");
        return std::nullopt;
    }
    // Checked before opening, so an oversized file costs no read. A file of exactly
    // kMaxSettingsBytes is accepted.
    if (size > kMaxSettingsBytes) {
        eng::Log::Error(
            "Remote settings: " + file.string() + " is " + std::to_string(size) +
            " bytes, more than the 1 MiB a settings file may hold; it is not read and nothing changed");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (logMissing)
            eng::Log::Error("Remote settings: cannot read " + file.string() + "; nothing changed");
        return std::nullopt;
    }
    // Read at most one byte past the limit: a file that grew since its size was taken is refused too.
    std::string text(kMaxSettingsBytes + 1, '\0');
    // Reaching the end of the file before the buffer is full is the normal case and sets the
    // stream's fail state, so success is judged by gcount. Without the resize below, the text
    // would keep the buffer's trailing zero bytes and not parse.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxSettingsBytes) {
        eng::Log::Error(
            "Remote settings: " + file.string() +
            " holds more than the 1 MiB a settings file may hold; it is not read and nothing changed");
        return std::nullopt;
    }
    return text;
}

// Uses the stamp taken last and does not look at the disk for it, so callers refresh
// m_watchedStamp first. Missing files stay silent, because the default settings file is optional.
std::optional<std::string> LocalServicesKit::ReadWatchedFile() const {
    if (m_remoteSettingsPath.empty() || !m_watchedStamp.exists) return std::nullopt;
    return ReadSettingsFile(m_remoteSettingsPath, false);
}

// Called with a running clock in seconds. The queued callbacks run on each call, before the early
// returns below; the settings file is looked at once per kWatchPeriod.
void LocalServicesKit::Poll(double realTimeSeconds) {
    CloseNoticesWithoutScreens();
    AnswerVideosWithoutScreens();
    // The first call only schedules: with a first time of 10.0 the file is first checked at 10.0 +
    // kWatchPeriod. Configure has just read it, so nothing is missed.
    if (m_nextCheck < 0.0) m_nextCheck = realTimeSeconds + kWatchPeriod;
    if (realTimeSeconds < m_nextCheck) return;
    m_nextCheck = realTimeSeconds + kWatchPeriod;
    // Reading and comparing a big file on the main thread costs frames: only a file whose size,
    // time or identity changed is read at all.
    const FileStamp stamp = StampOf(m_remoteSettingsPath);
    if (stamp == m_watchedStamp) return;
    // Stored before the read, for the same reason as in Configure. It also keeps a file that
    // cannot be read from being tried again until its stamp changes.
    m_watchedStamp = stamp;
    std::optional<std::string> text = ReadWatchedFile();
    // A file that went away leaves the last received settings in force.
    if (!text || text == m_watchedText) return;
    // Remembered before it is known to parse, so a broken file is reported once and not at every
    // check. A file that was merely touched, or went away and came back with the same text,
    // matches m_watchedText above and raises nothing.
    m_watchedText = text;
    Receive(*text, m_remoteSettingsPath.string(), true);
}

// A one-time delivery beside the watch: it leaves m_watchedStamp and m_watchedText alone.
// Whichever text was accepted last is in force, so the watched file takes over again once its
// content changes.
bool LocalServicesKit::ReceiveSettingsFile(const std::filesystem::path& file) {
    std::optional<std::string> text = ReadSettingsFile(file, true);
    if (!text) return false;
    return Receive(*text, file.string(), true);
}

bool LocalServicesKit::ReceiveSettingsText(std::string_view text, std::string_view source) {
    return Receive(text, source, true);
}

// The one gate into m_live. Both checks run before anything is assigned, so refused text leaves
// the previous settings in force and raises no event. The result says whether the text was
// accepted, not whether every member fitted its field; that shows up later, in KitJson::Overwrite.
bool LocalServicesKit::Receive(std::string_view text, std::string_view source, bool announce) {
    nlohmann::json value;
    KitJson::ParseError error;
    if (!KitJson::Parse(text, value, &error)) {
        eng::Log::Error("Remote settings: " + std::string(source) + " does not parse at " + error.Position() +
                        ", near \"" + error.excerpt + "\" (" + error.detail + "); nothing changed");
        return false;
    }
    if (!value.is_object()) {
        eng::Log::Error("Remote settings: " + std::string(source) + " is not a JSON object; nothing changed");
        return false;
    }
    // Value and source are both in place before the event is raised, because a listener may call
    // RemoteSettingsRecord at once and has to get the new values.
    m_live = std::move(value);
    m_liveSource = "Remote settings " + std::string(source);
    if (announce) ServicesKit::RemoteSettingsChanged.Invoke();
    return true;
}

// Returns the same document on each call, so holders of an earlier pointer see new values as soon
// as anyone fetches again. It is built on the first successful fetch; with no factory, or a
// factory that returns null, the result is null and the next call tries again. Since Overwrite
// leaves missing members alone, a field set by one applied text keeps that value when a later text
// omits it.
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

// One JSON object per line. The file is opened and closed for each call, so a line is handed to
// the system before the call returns. With no data folder, or a file that cannot be opened, the
// line is dropped and the game goes on.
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

// Control goes to the game and straight back: it receives this kit and registers its buckets
// through it.
void LocalServicesKit::SetUpSaveData(KitSaveDataInterface& game) {
    game.RegisterBuckets(*this);
}

// ---- Rating prompt (game frame) ----------------------------------------------------------------

void LocalServicesKit::TryShowRatingPrompt() {
    // Counts requests, including those that show nothing.
    ++m_ratingRequests;
    // A real kit rations its prompt; once per run keeps a reloading scene from asking every time,
    // and the records keep a player who rated (or was asked lately) from being asked at each start.
    if (m_ratingShown) return;
    // TakeShowing records the showing as it grants it, so it comes after the once-per-run test. A
    // refusal leaves m_ratingShown false, and a later request in the same run may still succeed.
    if (!m_ratingRecords.TakeShowing(DeviceSeconds())) return;
    m_ratingShown = true;
    // The showing is used up even when no screens are installed and a log line stands in for the
    // prompt. The callback holds `this`, so the kit has to be alive when the player answers.
    if (KitScreens* screens = KitScreens::Get())
        screens->ShowRatingPrompt([this](bool rated) {
            if (rated) m_ratingRecords.Rated();
        });
    else
        eng::Log::Info("Rating prompt requested");
}

// ---- Haptics, the connection check and information notices (flight) ---------------------------

void LocalServicesKit::TriggerHaptic(uint8_t kind) {
    // Recorded before the enabled test, so a haptic that was switched off is still listed, with
    // "enabled" false in the log.
    m_haptics.push_back(kind);
    AppendLog({{"call", "TriggerHaptic"}, {"kind", kind}, {"enabled", m_hapticsEnabled}});
    if (!m_hapticsEnabled) return;
    // Strength and length by kind: light, medium and heavy impacts (1-3), success, warning and
    // fail (5-7); anything else gets a medium buzz.
    struct Buzz {
        float strength;
        int milliseconds;
    };
    // Indexed by kind. Rows 0 and 4 hold the medium buzz for kinds without a meaning of their own;
    // kind 8 and above fall back to row 0. So kind 3 gives strength 1.0 for 60 ms, and kind 9
    // gives 0.5 for 30 ms. A new kind needs its row, the array size and the bound below changed
    // together.
    constexpr Buzz kBuzz[8] = {{0.5f, 30}, {0.25f, 20}, {0.5f, 35}, {1.0f, 60},
                               {0.5f, 30}, {0.4f, 40},  {0.6f, 50}, {0.8f, 80}};
    const Buzz buzz = kind < 8 ? kBuzz[kind] : kBuzz[0];
    const float strength = buzz.strength;
    const int milliseconds = buzz.milliseconds;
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

// Offline, it shows the notice itself, so the caller has only to stop on false. TextForKey returns
// the key itself when no text is found, and that is how the missing translation is recognised
// below.
bool LocalServicesKit::CheckConnectionToPlay() {
    ++m_connectionChecks;
    const bool online = Device::Get().IsOnline();
    AppendLog({{"call", "CheckConnectionToPlay"}, {"online", online}});
    if (!online) {
        // In the player's language from the kit's tables; the built-in English when they lack it.
        std::string text = TextForKey(kNoConnectionKey);
        ShowInfoNotice(text == kNoConnectionKey ? std::string(kNoConnectionText) : text, {});
    }
    return online;
}

// With screens installed, they own the callback from here on. Otherwise it is queued, even when
// empty, and CloseNoticesWithoutScreens skips the empty ones.
void LocalServicesKit::ShowInfoNotice(const std::string& text, std::function<void()> closed) {
    m_notices.push_back(text);
    AppendLog({{"call", "ShowInfoNotice"}, {"text", text}});
    if (KitScreens* screens = KitScreens::Get()) {
        screens->ShowInfoNotice(text, std::move(closed));
        return;
    }
    m_closingNotices.push_back(std::move(closed));
}

void LocalServicesKit::CloseNoticesWithoutScreens() {
    // Only those shown before this poll: a callback that shows another one waits for the next.
    std::deque<std::function<void()>> due;
    // The swap empties the member before any callback runs. Iterating over m_closingNotices itself
    // would break as soon as a callback pushed another notice into it.
    due.swap(m_closingNotices);
    for (auto& closed : due)
        if (closed) KitGuarded("Notice callback", closed);
}

// ---- Rewarded videos, analytics, the level funnel, the play record and texts (upgrades) --------

void LocalServicesKit::WatchRewardedVideo(const std::string& placement,
                                          std::function<void(VideoOutcome)> done) {
    m_videoRequests.push_back(placement);
    AppendLog({{"call", "WatchRewardedVideo"}, {"placement", placement}});
    if (KitScreens* screens = KitScreens::Get()) {
        screens->ShowRewardedVideo(placement, std::move(done));
        return;
    }
    // Nothing can play a video here: the kit fails it, one frame later like a real answer.
    const VideoOutcome outcome =
        Device::Get().IsOnline() ? VideoOutcome::Failed : VideoOutcome::FailedNoInternet;
    // The outcome was settled at the time of the request; a connection that changes before the
    // answer does not alter it.
    m_pendingVideos.push_back({std::move(done), outcome});
}

void LocalServicesKit::AnswerVideosWithoutScreens() {
    // Taken first: an answer may ask for the next video, which waits for the next Poll.
    std::vector<PendingVideo> videos = std::move(m_pendingVideos);
    // A moved-from vector is valid but its content is unspecified, so it is cleared explicitly
    // before callbacks may add to it.
    m_pendingVideos.clear();
    for (PendingVideo& video : videos)
        if (video.done) KitGuarded("Rewarded video callback", [&] { video.done(video.outcome); });
}

std::filesystem::path LocalServicesKit::AnalyticsFilePath() const {
    return m_dataDir.empty() ? std::filesystem::path() : m_dataDir / kAnalyticsFile;
}

// Unlike AppendLog, this keeps the line in m_analytics even when there is no folder to write to.
// The file comes first because the line is moved away at the end.
void LocalServicesKit::AppendAnalytics(nlohmann::json line) {
    const std::filesystem::path file = AnalyticsFilePath();
    if (!file.empty()) {
        std::ofstream out(file, std::ios::app);
        if (out) out << line.dump() << '\n';
    }
    m_analytics.push_back(std::move(line));
}

namespace {
// An absent level id is written as null, which keeps it distinct from an empty string.
nlohmann::json LevelIdJson(const std::optional<std::string>& levelId) {
    return levelId ? nlohmann::json(*levelId) : nlohmann::json(nullptr);
}
}  // namespace

void LocalServicesKit::SendAnalyticsEvent(const KitAnalyticsEvent& event) {
    // Queued under its key and closed by it at once: with no batching here, that is one line.
    const int64_t key = m_nextEventKey++;
    nlohmann::json bools = nlohmann::json::array();
    // Added one at a time as bool, so that each is written as true or false.
    for (bool b : event.bools) bools.push_back(b);
    AppendAnalytics({{"event", event.name},
                     {"key", key},
                     {"strings", event.strings},
                     {"ints", event.ints},
                     {"bools", std::move(bools)}});
}

int32_t LocalServicesKit::LevelFunnelCurrentLevel() {
    return m_funnelLevel;
}

// Sets the level before logging, so the line carries the new one.
void LocalServicesKit::LevelFunnelOverrideLevel(int32_t level) {
    m_funnelLevel = level;
    AppendAnalytics({{"funnel", "override_level"}, {"level", level}});
}

void LocalServicesKit::LevelFunnelStartStage(int32_t stage, int32_t level,
                                             const std::optional<std::string>& levelId, bool hasStages) {
    AppendAnalytics({{"funnel", "start_stage"},
                     {"current_level", m_funnelLevel},
                     {"stage", stage},
                     {"level", level},
                     {"level_id", LevelIdJson(levelId)},
                     {"has_stages", hasStages}});
}

// Finishing a stage moves the funnel on by `levelSize`. The line is written first, so
// "current_level" is the level before the move: at level 10 with a size of 3 it logs 10, and the
// next call logs 13.
void LocalServicesKit::LevelFunnelCompleteStage(int32_t levelSize, int32_t score, int32_t stage,
                                                const std::optional<std::string>& levelId) {
    AppendAnalytics({{"funnel", "complete_stage"},
                     {"current_level", m_funnelLevel},
                     {"level_size", levelSize},
                     {"score", score},
                     {"stage", stage},
                     {"level_id", LevelIdJson(levelId)}});
    // Saturating: a bad level size must not wrap the kit's counter.
    const int64_t next = static_cast<int64_t>(m_funnelLevel) + levelSize;
    m_funnelLevel = next > INT32_MAX ? INT32_MAX : next < INT32_MIN ? INT32_MIN : static_cast<int32_t>(next);
}

void LocalServicesKit::LevelFunnelFailStage(int32_t score, int32_t stage,
                                            const std::optional<std::string>& levelId, bool hasStages) {
    AppendAnalytics({{"funnel", "fail_stage"},
                     {"current_level", m_funnelLevel},
                     {"score", score},
                     {"stage", stage},
                     {"level_id", LevelIdJson(levelId)},
                     {"has_stages", hasStages}});
}

void LocalServicesKit::RecordPlay() {
    ++m_recordPlays;
    AppendAnalytics({{"call", "RecordPlay"}, {"plays", m_recordPlays}});
}

std::filesystem::path LocalServicesKit::DefaultTextsPath() {
    return std::filesystem::path(LIFTOFF_ASSET_DIR) / "kit" / "texts-en.txt";
}

// Maps the device's language name to its table; names match exactly, case included. An empty path
// means the kit has no table for that language, and the caller stays with English.
std::filesystem::path LocalServicesKit::TextsPathFor(const std::string& language) {
    static const struct {
        const char* name;
        const char* code;
    } kCodes[] = {{"English", "en"}, {"German", "de"}, {"Spanish", "es"}};
    for (const auto& c : kCodes)
        if (language == c.name)
            return std::filesystem::path(LIFTOFF_ASSET_DIR) / "kit" /
                   ("texts-" + std::string(c.code) + ".txt");
    return {};
}

// The first lookup loads the tables, and a changed device language reloads them. A table loaded
// through LoadTexts or LoadTextsFromString stays whatever the language, because those clear
// m_textsFollowDevice. Both load paths leave m_texts set, even on failure, which the lookup below
// depends on. An unknown key comes back unchanged.
std::string LocalServicesKit::TextForKey(const std::string& key) {
    // Follows the device language, as a real kit does when the player switches it.
    const std::string language = Device::Get().SystemLanguage();
    if (!m_texts || (m_textsFollowDevice && language != m_textsLanguage)) LoadTextsForLanguage(language);
    const auto found = m_texts->find(key);
    return found == m_texts->end() ? key : found->second;
}

// Lays the language's table over the English one. The result is false when either file cannot be
// read, though whatever did load is in use.
bool LocalServicesKit::LoadTextsForLanguage(const std::string& language) {
    const bool ok = LoadTexts(DefaultTextsPath());
    // Set after LoadTexts, which clears the flag, and before the early returns. Remembering the
    // language even when its table fails keeps TextForKey from reading the files again at each
    // lookup.
    m_textsFollowDevice = true;
    m_textsLanguage = language;
    const std::filesystem::path own = TextsPathFor(language);
    if (own.empty() || own == DefaultTextsPath()) return ok;
    std::optional<std::string> text = ReadTextFile(own);
    if (!text) {
        eng::Log::Error("Kit texts: cannot read " + own.string() + "; the English texts show");
        return false;
    }
    int broken = 0;
    // Keys the language's table lacks keep their English text.
    for (auto& [key, value] : ParseTexts(*text, own.string(), broken)) (*m_texts)[key] = std::move(value);
    return ok;
}

// Nullopt means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> LocalServicesKit::ReadTextFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool LocalServicesKit::LoadTexts(const std::filesystem::path& file) {
    m_textsFollowDevice = false;
    std::optional<std::string> text = ReadTextFile(file);
    if (!text) {
        eng::Log::Error("Kit texts: cannot read " + file.string() + "; every key shows as itself");
        // An empty table rather than none: TextForKey then finds m_texts set, returns the keys and
        // does not retry the load.
        m_texts.emplace();
        return false;
    }
    LoadTextsFromString(*text, file.string());
    return true;
}

namespace {
// Strips spaces and tabs at both ends and nothing else, so a carriage return has to be removed
// beforehand. The second search cannot fail, as the first one found a character to keep.
std::string_view Trim(std::string_view s) {
    const size_t first = s.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const size_t last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

// "Section.Entry": letters, digits and underscores on both sides of one or more dots.
bool IsTextKey(std::string_view key) {
    if (key.empty() || key.front() == '.' || key.back() == '.' || key.find('.') == std::string_view::npos)
        return false;
    for (char c : key) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        c == '_' || c == '.';
        if (!ok) return false;
    }
    return key.find("..") == std::string_view::npos;
}

// Turns a backslash followed by n into a line break, since a table entry is confined to one line.
// Any other backslash stays as written, including one at the very end.
std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
}  // namespace

// Replaces the whole table and ends the following of the device language. Returns the number of
// skipped lines.
int LocalServicesKit::LoadTextsFromString(std::string_view text, std::string_view source) {
    m_textsFollowDevice = false;
    int broken = 0;
    m_texts = ParseTexts(text, source, broken);
    return broken;
}

// Reads one "Section.Entry = text" per line; blank lines and lines starting with # are passed
// over. A bad line is logged, counted in `broken` and skipped, so one mistake does not cost the
// rest of the table.
std::unordered_map<std::string, std::string> LocalServicesKit::ParseTexts(std::string_view text,
                                                                          std::string_view source,
                                                                          int& broken) {
    std::unordered_map<std::string, std::string> table;
    broken = 0;
    // A UTF-8 byte order mark would otherwise become part of the first key and make it malformed.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Moves past the line before it is examined, so each `continue` below still makes
        // progress. The last line needs no newline.
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank and comment lines count too, so a logged number matches the one an editor shows.
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        const auto skip = [&](const std::string& why) {
            ++broken;
            eng::Log::Error("Kit texts: " + std::string(source) + " line " + std::to_string(lineNumber) +
                            ": " + why + "; line skipped");
        };
        // The first '=' splits the line and later ones belong to the text: "A.B = x=y" gives key
        // "A.B" and text "x=y".
        const size_t equals = trimmed.find('=');
        if (equals == std::string_view::npos) {
            skip("no '=' between key and text");
            continue;
        }
        const std::string key(Trim(trimmed.substr(0, equals)));
        if (!IsTextKey(key)) {
            skip(key.empty() ? "empty key" : "malformed key \"" + key + "\" (expected Section.Entry)");
            continue;
        }
        if (table.count(key)) {
            skip("key \"" + key + "\" given twice, the first text stays");
            continue;
        }
        // Trimmed before unescaping, so a line break written as an escape at either end of the
        // text survives. Nothing after the '=' is a valid, empty text.
        table.emplace(key, Unescape(Trim(trimmed.substr(equals + 1))));
    }
    return table;
}

std::string LocalServicesKit::PrivacyButtonText() {
    return TextForKey("PopUpSettings.PrivacyButton");
}

std::string LocalServicesKit::AdPreferencesButtonText() {
    return TextForKey("PopUpSettings.AdPreferencesButton");
}

// Leaves two lines in the log, this one and the notice's own from ShowInfoNotice.
void LocalServicesKit::ShowPrivacyForm() {
    AppendLog({{"call", "ShowPrivacyForm"}});
    ShowInfoNotice(TextForKey("PopUpSettings.PrivacyForm"), {});
}

void LocalServicesKit::ShowAdPreferencesForm() {
    AppendLog({{"call", "ShowAdPreferencesForm"}});
    ShowInfoNotice(TextForKey("PopUpSettings.AdPreferencesForm"), {});
}

// Builds a new object on each call, so one that was handed out earlier does not follow later
// changes. `consent` is filled in only when a terms link is set; readers have to check it before
// use.
std::shared_ptr<const KitCoreSettings> LocalServicesKit::CoreSettings() {
    auto forms = std::make_shared<KitUserConsentForms>();
    if (m_termsLink) forms->consent = std::make_shared<KitConsentSection>(KitConsentSection{*m_termsLink});
    auto core = std::make_shared<KitCoreSettings>();
    core->userConsentForms = std::move(forms);
    return core;
}

void LocalServicesKit::SendFeedbackOpened() {
    ++m_feedbackOpened;
    AppendLog({{"call", "SendFeedbackOpened"}});
}

// Settled on the first call and then kept in memory: the stored id if there is one, otherwise a
// new one that is written back. Without a data folder, or when the write fails, the id lasts for
// this run alone.
std::string LocalServicesKit::InstallId() {
    if (!m_installId.empty()) return m_installId;
    const std::filesystem::path file = m_dataDir.empty() ? std::filesystem::path() : m_dataDir / "install-id";
    // Length is the one test of a stored id. A file with a newline after the 32 characters holds
    // 33, so it is refused and replaced by a new id.
    if (!file.empty())
        if (std::optional<std::string> stored = ReadTextFile(file); stored && stored->size() == 32) {
            m_installId = *stored;
            return m_installId;
        }
    std::random_device random;
    static const char kHex[] = "0123456789abcdef";
    // Each hex digit carries 4 bits, so 32 of them make a 128-bit id.
    for (int i = 0; i < 32; ++i) m_installId += kHex[random() % 16];
    if (!file.empty()) std::ofstream(file, std::ios::binary | std::ios::trunc) << m_installId;
    return m_installId;
}
