#include "engine/Store.h"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/Log.h"
#include "engine/StorePages.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "store.db";
// A copy of the store as a clean start or a quit found it, for a repair to take what damage lost.
constexpr const char* kLastGoodSuffix = ".last-good";
constexpr const char* kSideFiles[] = {"-journal", "-wal", "-shm"};

struct Entry {
    StoreKind kind = StoreKind::None;
    int64_t i = 0;
    double f = 0.0;
    std::string s;
};

using EntryMap = std::map<std::string, Entry, std::less<>>;

// What became of an attempt to use a database file.
enum class AttachResult { Ok, Corrupt, Foreign, Failed };

// A brief lock by another program (a backup tool, a database browser) is waited out at the start;
// once running, a frame's commit waits only a moment and retries at the next frame instead.
constexpr int kOpenBusyWaitMs = 3000;
constexpr int kFrameBusyWaitMs = 250;

struct Attached {
    AttachResult result = AttachResult::Failed;
    std::string reason;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool usesLog = false;  // write-ahead log (false: the rollback journal)
    EntryMap entries;
};

bool IsCorruptionCode(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* msg = sqlite3_errmsg(db);
        if (msg && text != msg) text += std::string(" (") + msg + ")";
    }
    return text;
}

// Runs a statement without results; false with the failure in `reason`.
bool Exec(sqlite3* db, const char* sql, int* rcOut, std::string* reason) {
    char* err = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &err);
    if (rcOut) *rcOut = rc;
    if (rc != SQLITE_OK && reason) *reason = err ? err : sqlite3_errstr(rc);
    sqlite3_free(err);
    return rc == SQLITE_OK;
}

// What the store's own threads have to say, logged by the main thread at its next call into the
// store: the log and whatever listens to it belong to the main thread.
class Reports {
public:
    static void Post(LogLevel level, std::string text) {
        std::lock_guard lock(Mutex());
        Lines().emplace_back(level, std::move(text));
        Waiting().store(true, std::memory_order_release);
    }
    // Main thread.
    static void Drain() {
        if (!Waiting().load(std::memory_order_acquire)) return;
        std::vector<std::pair<LogLevel, std::string>> lines;
        {
            std::lock_guard lock(Mutex());
            lines.swap(Lines());
            Waiting().store(false, std::memory_order_release);
        }
        for (const auto& [level, text] : lines) Log::Write(level, text);
    }

private:
    // Never destroyed: a thread may still report while the program's statics go.
    static std::mutex& Mutex() {
        static auto* m = new std::mutex;
        return *m;
    }
    static std::vector<std::pair<LogLevel, std::string>>& Lines() {
        static auto* lines = new std::vector<std::pair<LogLevel, std::string>>;
        return *lines;
    }
    static std::atomic<bool>& Waiting() {
        static auto* waiting = new std::atomic<bool>(false);
        return *waiting;
    }
};

// Folds the write-ahead log back into the store file. A checkpoint syncs the log and the file,
// which takes milliseconds; SQLite's automatic one runs inside the commit that crosses its
// threshold, so every few hundred saves one frame would wait for the disk. This one runs on a
// thread of its own with a connection of its own. The store's commits stay safe without it (a
// killed run's log is replayed by the next open); it only keeps the log short.
//
// Two things in a fold touch the disk. Copying the log into the file runs in passive mode: it
// never waits for a commit and never makes one wait. And once the log is copied in full, the next
// commit starts the log over and syncs its new header, the one sync left in a commit. The folder
// makes that commit itself, right after the copy, behind the gate that every commit of the store
// passes, so the game's next commit finds the log already begun. A game commits on events, a few
// times a flight, so a commit of its own rarely has to wait at that gate.
class LogFolder {
public:
    // Log pages after which a fold is asked for.
    static constexpr int kFoldPages = 256;

    ~LogFolder() { Stop(); }
    // The store file to fold into; the thread starts at the first fold asked for.
    void Attach(std::string file) {
        Stop();
        std::lock_guard lock(m_mutex);
        m_file = std::move(file);
        m_folds = 0;
    }
    // Every commit of the store passes it; the folder holds it while it starts the log over.
    std::mutex& gate() { return m_gate; }
    // Called after every commit (main thread, behind the gate) with the log's length in pages.
    void Committed(int logPages) {
        if (logPages < kFoldPages) return;
        std::lock_guard lock(m_mutex);
        if (m_wanted || m_file.empty()) return;
        m_wanted = true;
        if (!m_thread.joinable()) {
            m_stop = false;
            m_thread = std::thread([this] { Run(); });
        }
        m_wake.notify_one();
    }
    // Until no fold is asked for or running.
    void WaitUntilIdle() {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !m_wanted && !m_folding; });
    }
    // Lets a running fold finish, then ends the thread.
    void Stop() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        if (m_thread.joinable()) m_thread.join();
        std::lock_guard lock(m_mutex);
        m_wanted = false;
        m_folding = false;
        m_file.clear();
    }
    int folds() {
        std::lock_guard lock(m_mutex);
        return m_folds;
    }

private:
    // A pause between two folds, so a log that cannot be folded yet (another program reading
    // the store) is not retried in a busy loop.
    static constexpr auto kRest = std::chrono::milliseconds(100);

    void Run() {
        sqlite3* db = nullptr;
        sqlite3* reader = nullptr;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_wanted || m_stop; });
            if (m_stop) break;
            m_wanted = false;
            m_folding = true;
            const std::string file = m_file;
            lock.unlock();
            bool copied = false;
            if (Connect(db, file) && Connect(reader, file)) {
                // A reader of the log as it stands keeps the game's commits from starting the log
                // over meanwhile (they add to it instead); the copy goes up to what it sees.
                const bool reading =
                    Exec(reader, "BEGIN; SELECT count(*) FROM sqlite_master", nullptr, nullptr);
                copied = Fold(db, file);
                // Behind the gate no commit of the store comes between. If one came since the
                // copy began, the log is not all copied and this commit only adds a page to it.
                std::lock_guard gate(m_gate);
                if (reading) Exec(reader, "COMMIT", nullptr, nullptr);
                if (copied) StartLogOver(db, file);
            }
            lock.lock();
            m_folding = false;
            if (copied) ++m_folds;
            m_idle.notify_all();
            if (m_wake.wait_for(lock, kRest, [this] { return m_stop; })) break;
        }
        m_folding = false;
        m_wanted = false;
        m_idle.notify_all();
        lock.unlock();
        // Not the last connections (the store's own is still open), so closing folds nothing.
        if (reader) sqlite3_close_v2(reader);
        if (db) sqlite3_close_v2(db);
    }

    static bool Connect(sqlite3*& db, const std::string& file) {
        if (db) return true;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            Reports::Post(LogLevel::Warning, "Store: cannot open " + file + " to fold its log: " +
                                                 (db ? sqlite3_errmsg(db) : "out of memory") +
                                                 "; it is folded when the game quits");
            sqlite3_close_v2(db);
            db = nullptr;
            return false;
        }
        sqlite3_busy_timeout(db, kFrameBusyWaitMs);
        sqlite3_wal_autocheckpoint(db, 0);
        // Only the new log header is synced when this connection starts the log over.
        sqlite3_exec(db, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        // A connection only sees the log once it has read the file.
        sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        return true;
    }

    // Copies the log into the file; true when all of it is in.
    static bool Fold(sqlite3* db, const std::string& file) {
        int logged = 0, folded = 0;
        const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logged, &folded);
        if (rc != SQLITE_OK && rc != SQLITE_BUSY)
            Reports::Post(LogLevel::Warning,
                          "Store: folding the log of " + file + " failed: " + sqlite3_errstr(rc));
        return rc == SQLITE_OK && logged > 0 && folded == logged;
    }

    // A commit that writes the file's first page back with the same user version: the log starts
    // over with it. (An entry written back unchanged writes no page at all.)
    static void StartLogOver(sqlite3* db, const std::string& file) {
        std::string why;
        int rc = SQLITE_OK;
        bool ok = Exec(db, "BEGIN IMMEDIATE", &rc, &why);
        if (ok) {
            sqlite3_stmt* st = nullptr;
            int version = 0;
            rc = sqlite3_prepare_v2(db, "PRAGMA user_version", -1, &st, nullptr);
            if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) version = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
            ok = rc == SQLITE_ROW;
            if (!ok) why = ErrorText(db, rc);
            const std::string write = "PRAGMA user_version = " + std::to_string(version);
            ok = ok && Exec(db, write.c_str(), &rc, &why) && Exec(db, "COMMIT", &rc, &why);
        }
        if (!ok) {
            Exec(db, "ROLLBACK", nullptr, nullptr);
            Reports::Post(LogLevel::Warning, "Store: cannot start the log of " + file + " over: " + why);
        }
    }

    std::string m_file;
    std::thread m_thread;
    std::mutex m_mutex;
    std::mutex m_gate;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_wanted = false;
    bool m_folding = false;
    bool m_stop = false;
    int m_folds = 0;
};

// Where a line about the store goes: the log at once on the main thread, the main thread's next
// call into the store from the store's own threads.
using Say = void (*)(LogLevel, const std::string&);
void SayNow(LogLevel level, const std::string& text) {
    Log::Write(level, text);
}
void SayLater(LogLevel level, const std::string& text) {
    Reports::Post(level, text);
}

int StepUpsert(sqlite3_stmt* upsert, const std::string& key, const Entry& e);

// Writes `entries` in one transaction; false with the failure in `why` (and nothing written).
bool CommitEntries(sqlite3* db, sqlite3_stmt* upsert, const EntryMap& entries, std::string* why) {
    int rc = SQLITE_OK;
    bool ok = Exec(db, "BEGIN IMMEDIATE", &rc, why);
    for (auto it = entries.begin(); ok && it != entries.end(); ++it) {
        rc = StepUpsert(upsert, it->first, it->second);
        if (rc != SQLITE_DONE) {
            *why = ErrorText(db, rc);
            ok = false;
        }
    }
    if (ok) ok = Exec(db, "COMMIT", &rc, why);
    if (!ok) Exec(db, "ROLLBACK", nullptr, nullptr);
    return ok;
}

std::string FailedSaveText(const std::string& file, const std::string& why) {
    return "Store: cannot save " + (file.empty() ? std::string("the store") : file) + ": " + why +
           "; the entries stay pending and are retried";
}

// What could not be saved, in one line: how many entries, the first few keys, where and why.
std::string UnsavedText(const std::vector<std::string>& keys, const std::string& file,
                        const std::string& why) {
    std::string names;
    constexpr size_t kNamed = 5;
    for (size_t i = 0; i < keys.size() && i < kNamed; ++i) names += (i ? ", " : "") + keys[i];
    if (keys.size() > kNamed) names += " and " + std::to_string(keys.size() - kNamed) + " more";
    return std::to_string(keys.size()) + (keys.size() == 1 ? " entry (" : " entries (") + names + ") " +
           (keys.size() == 1 ? "is" : "are") + " not in " + (file.empty() ? std::string("the store") : file) +
           (why.empty() ? std::string() : " (" + why + ")");
}

std::string ColumnText(sqlite3_stmt* st, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st, col))) : std::string();
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

struct Column {
    std::string name, type;
    bool notNull;
    int pk;
};

// The columns of table or view `prefs`; false when they cannot be read.
bool PrefsColumns(sqlite3* db, std::vector<Column>* cols, std::string* reason) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &st, nullptr) != SQLITE_OK) {
        *reason = "cannot read the table shape: " + ErrorText(db, sqlite3_errcode(db));
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        cols->push_back({ColumnText(st, 1), ColumnText(st, 2), sqlite3_column_int(st, 3) != 0,
                         sqlite3_column_int(st, 5)});
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *reason = "cannot read the table shape: " + ErrorText(db, rc);
        return false;
    }
    return true;
}

// Columns named key, kind and value, in this order: a `prefs` of this store, or a damaged one.
bool OurColumnNames(const std::vector<Column>& cols) {
    return cols.size() == 3 && EqualsNoCase(cols[0].name, "key") && EqualsNoCase(cols[1].name, "kind") &&
           EqualsNoCase(cols[2].name, "value");
}

std::string ColumnNames(const std::vector<Column>& cols) {
    std::string names;
    for (const Column& c : cols) names += (names.empty() ? "" : ", ") + c.name;
    return "(" + names + ")";
}

// The table must be exactly ours: (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value).
bool CheckTableShape(const std::vector<Column>& cols, std::string* reason) {
    const bool ok = cols.size() == 3 && cols[0].name == "key" && EqualsNoCase(cols[0].type, "TEXT") &&
                    cols[0].pk == 1 && cols[1].name == "kind" && EqualsNoCase(cols[1].type, "TEXT") &&
                    cols[1].notNull && cols[1].pk == 0 && cols[2].name == "value" && cols[2].pk == 0;
    if (!ok)
        *reason = "table 'prefs' has another shape than (key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)";
    return ok;
}

// The type of a value as a row holds it.
enum class ValueType { Int, Float, Text, Other };

// The entry of a row of `kind` holding a value of `type` (`i`, `f` or `text`, as the type says),
// as this store writes it: ints as integers, floats as reals (or integers, which SQLite may
// store them as), strings as text. False for anything else.
bool EntryOf(const std::string& kind, ValueType type, int64_t i, double f, std::string text, Entry& e) {
    if (kind == "int" && type == ValueType::Int) {
        e = {StoreKind::Int, i, 0.0, {}};
    } else if (kind == "float" && (type == ValueType::Float || type == ValueType::Int)) {
        e = {StoreKind::Float, 0, type == ValueType::Float ? f : static_cast<double>(i), {}};
    } else if (kind == "string" && type == ValueType::Text) {
        e = {StoreKind::String, 0, 0.0, std::move(text)};
    } else {
        return false;
    }
    return true;
}

// One row as this store writes it: a key, a known kind and a value of that kind. False for
// anything else, with `problem` saying what is wrong.
bool DecodeRow(sqlite3_stmt* st, std::string& key, Entry& e, std::string& problem) {
    if (sqlite3_column_type(st, 0) == SQLITE_NULL) {
        problem = "has no key";
        return false;
    }
    key = ColumnText(st, 0);
    const std::string kind = ColumnText(st, 1);
    const int type = sqlite3_column_type(st, 2);
    const ValueType t = type == SQLITE_INTEGER ? ValueType::Int
                        : type == SQLITE_FLOAT ? ValueType::Float
                        : type == SQLITE_TEXT  ? ValueType::Text
                                               : ValueType::Other;
    // Each value read as its own type only.
    const int64_t i = t == ValueType::Int ? sqlite3_column_int64(st, 2) : 0;
    const double f = t == ValueType::Float ? sqlite3_column_double(st, 2) : 0.0;
    if (!EntryOf(kind, t, i, f, t == ValueType::Text ? ColumnText(st, 2) : std::string(), e)) {
        problem = "of kind '" + kind + "' holds a value of another type";
        return false;
    }
    return true;
}

bool LoadEntries(sqlite3* db, EntryMap& out, std::string* reason, int* rcOut, Say say) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        *rcOut = rc;
        *reason = "cannot read the entries: " + ErrorText(db, rc);
        return false;
    }
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::string key, problem;
        Entry e;
        if (!DecodeRow(st, key, e, problem)) {
            // Not something this store writes; the entry is left in the file and reads as missing
            // until the game writes the key again.
            if (sqlite3_column_type(st, 0) != SQLITE_NULL)
                say(LogLevel::Warning, "Store: entry '" + key + "' " + problem + "; it reads as missing");
            continue;
        }
        out[std::move(key)] = std::move(e);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *rcOut = rc;
        *reason = "cannot read the entries: " + ErrorText(db, rc);
        return false;
    }
    return true;
}

// Binds one entry to the upsert statement and runs it.
int StepUpsert(sqlite3_stmt* upsert, const std::string& key, const Entry& e) {
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert, 2, StoreKindName(e.kind), -1, SQLITE_STATIC);
    switch (e.kind) {
        case StoreKind::Int:
            sqlite3_bind_int64(upsert, 3, e.i);
            break;
        case StoreKind::Float:
            sqlite3_bind_double(upsert, 3, e.f);
            break;
        default:
            sqlite3_bind_text(upsert, 3, e.s.data(), static_cast<int>(e.s.size()), SQLITE_TRANSIENT);
            break;
    }
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc;
}

// Names of the tables that are not ours, comma-separated in `names`; empty when there are none.
std::string ForeignTables(sqlite3* db, std::string* names) {
    sqlite3_stmt* st = nullptr;
    names->clear();
    if (sqlite3_prepare_v2(db,
                           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' "
                           "ORDER BY name",
                           -1, &st, nullptr) != SQLITE_OK)
        return {};
    int count = 0;
    while (sqlite3_step(st) == SQLITE_ROW) {
        if (++count <= 5) {
            if (!names->empty()) *names += ", ";
            *names += "'" + ColumnText(st, 0) + "'";
        }
    }
    sqlite3_finalize(st);
    if (count > 5) *names += " and " + std::to_string(count - 5) + " more";
    return *names;
}

// A real write, journal and all, inside a transaction that is rolled back: nothing changes.
bool ProveWritable(sqlite3* db, std::string* reason) {
    int rc = SQLITE_OK;
    if (!Exec(db, "BEGIN IMMEDIATE", &rc, reason)) return false;
    const bool ok =
        Exec(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES ('', 'int', 0)", &rc, reason);
    Exec(db, "ROLLBACK", nullptr, nullptr);
    return ok;
}

Attached Attach(const std::string& target, Say say) {
    Attached a;
    auto fail = [&](AttachResult r, std::string why) {
        a.result = r;
        a.reason = std::move(why);
        if (a.upsert) sqlite3_finalize(a.upsert);
        a.upsert = nullptr;
        if (a.db) sqlite3_close_v2(a.db);
        a.db = nullptr;
        a.entries.clear();
        return std::move(a);
    };
    int rc = sqlite3_open_v2(target.c_str(), &a.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = ErrorText(a.db, rc);
        return fail(IsCorruptionCode(rc) ? AttachResult::Corrupt : AttachResult::Failed, why);
    }
    sqlite3_busy_timeout(a.db, kOpenBusyWaitMs);

    // A file that is not a database only shows itself at the first statement.
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(a.db, "PRAGMA integrity_check", -1, &st, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = ErrorText(a.db, rc);
        return fail(IsCorruptionCode(rc) ? AttachResult::Corrupt : AttachResult::Failed, why);
    }
    rc = sqlite3_step(st);
    std::string verdict = rc == SQLITE_ROW ? ColumnText(st, 0) : std::string();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW) {
        std::string why = ErrorText(a.db, rc);
        return fail(IsCorruptionCode(rc) ? AttachResult::Corrupt : AttachResult::Failed, why);
    }
    if (verdict != "ok") return fail(AttachResult::Corrupt, "integrity check failed: " + verdict);

    rc = sqlite3_prepare_v2(a.db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", -1, &st, nullptr);
    if (rc != SQLITE_OK) return fail(AttachResult::Failed, ErrorText(a.db, rc));
    rc = sqlite3_step(st);
    const bool exists = rc == SQLITE_ROW;
    const std::string type = exists ? ColumnText(st, 0) : std::string();
    sqlite3_finalize(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return fail(AttachResult::Failed, ErrorText(a.db, rc));

    std::string why;
    if (!exists && !ForeignTables(a.db, &why).empty())
        return fail(AttachResult::Foreign, "it holds tables of another program (" + why + ") and no 'prefs'");
    if (!exists) {
        if (!Exec(a.db,
                  "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                  "('int','float','string')), value)",
                  &rc, &why))
            return fail(IsCorruptionCode(rc) ? AttachResult::Corrupt : AttachResult::Failed,
                        "cannot create table 'prefs': " + why);
    } else {
        std::vector<Column> cols;
        if (!PrefsColumns(a.db, &cols, &why)) return fail(AttachResult::Corrupt, why);
        // Whatever its shape, a `prefs` whose columns are not ours was made by another program: the
        // file is not ours to move or rewrite.
        if (!OurColumnNames(cols))
            return fail(AttachResult::Foreign, "it is a store of another program: its " + type +
                                                   " 'prefs' has the columns " + ColumnNames(cols) +
                                                   ", not (key, kind, value)");
        if (type != "table") return fail(AttachResult::Corrupt, "'prefs' is a " + type + ", not a table");
        if (!CheckTableShape(cols, &why)) return fail(AttachResult::Corrupt, why);
    }

    if (!LoadEntries(a.db, a.entries, &why, &rc, say))
        return fail(IsCorruptionCode(rc) ? AttachResult::Corrupt : AttachResult::Failed, why);

    // A file or folder without write permission opens and reads fine; only a write shows it, and
    // a run that cannot save would lose everything it earns.
    if (!ProveWritable(a.db, &why)) return fail(AttachResult::Failed, "it cannot be written: " + why);

    // Write-ahead logging with normal sync: a commit appends to the log without waiting for the
    // disk, so a save never stalls the frame that asks for it, and a commit that returned is in
    // the log, which the next open replays: a killed process loses nothing it committed (only a
    // power cut may lose the last commits, never the file's integrity). A file system that cannot
    // hold the log keeps the rollback journal; that only costs time.
    rc = sqlite3_prepare_v2(a.db, "PRAGMA journal_mode=WAL", -1, &st, nullptr);
    if (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW)
        a.usesLog = EqualsNoCase(ColumnText(st, 0), "wal");
    if (!a.usesLog)
        say(LogLevel::Warning,
            "Store: " + target + " keeps its rollback journal: " +
                (rc == SQLITE_ROW ? "the file system cannot hold its log" : ErrorText(a.db, rc)));
    sqlite3_finalize(st);
    Exec(a.db, "PRAGMA synchronous=NORMAL", nullptr, nullptr);

    rc = sqlite3_prepare_v2(a.db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, ?2, ?3)", -1,
                            &a.upsert, nullptr);
    if (rc != SQLITE_OK) return fail(AttachResult::Failed, ErrorText(a.db, rc));
    sqlite3_busy_timeout(a.db, kFrameBusyWaitMs);
    a.result = AttachResult::Ok;
    return a;
}

std::string Timestamp() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

void RemoveWithSideFiles(const fs::path& file) {
    std::error_code ec;
    fs::remove(file, ec);
    for (const char* suffix : kSideFiles) fs::remove(file.string() + suffix, ec);
}

// A free name beside `file`: `file` + `what` + `-<UTC time>`, numbered when taken.
fs::path AsideName(const fs::path& file, const char* what) {
    std::string base = file.string() + what + Timestamp();
    fs::path target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    return target;
}

// Writes `entries` into a new store file `target` in one transaction. Its own connection folds its
// log into it as it closes: the file holds everything alone.
bool WriteFreshStore(const fs::path& target, const EntryMap& entries, std::string* reason, Say say) {
    RemoveWithSideFiles(target);
    Attached a = Attach(target.string(), say);
    if (a.result != AttachResult::Ok) {
        *reason = a.reason;
        RemoveWithSideFiles(target);
        return false;
    }
    const bool ok = CommitEntries(a.db, a.upsert, entries, reason);
    sqlite3_finalize(a.upsert);
    const int rc = sqlite3_close(a.db);
    if (ok && rc != SQLITE_OK) *reason = sqlite3_errstr(rc);
    if (!ok || rc != SQLITE_OK) {
        RemoveWithSideFiles(target);
        return false;
    }
    return true;
}

// A file as the system knows it, to tell whether the store's files are still the ones it writes.
struct FileId {
    bool present = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    bool SameFile(const FileId& o) const { return present && o.present && dev == o.dev && ino == o.ino; }
};

FileId StatFile(const std::string& path) {
    struct stat st {};
    FileId id;
    if (::stat(path.c_str(), &st) != 0) return id;
    id.present = true;
    id.dev = st.st_dev;
    id.ino = st.st_ino;
    id.size = st.st_size;
    return id;
}

// The store's connection to its file, and the files as its last commit left them.
struct Connection {
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    std::string file;  // empty in memory
    std::string logFile;
    bool usesLog = false;
    FileId fileId, logId;

    void Take(Attached&& a) {
        db = a.db;
        upsert = a.upsert;
        usesLog = a.usesLog;
        a.db = nullptr;
        a.upsert = nullptr;
    }
    void Place(std::string path) {
        file = std::move(path);
        logFile = file + "-wal";
    }
    void NoteFiles() {
        fileId = StatFile(file);
        logId = usesLog ? StatFile(logFile) : FileId{};
    }
    // What happened to the files since the last commit, as the end of a sentence that begins with
    // the file's name; empty when they are as that commit left them. Another program may delete
    // them, move another file into their place or cut them short; the connection would go on
    // writing into the old files and the next start would lose every entry since. (The file only
    // grows, when the log is folded into it; the log only grows, by commits.)
    std::string Changes() {
        const FileId now = StatFile(file);
        if (!now.present) return "was deleted";
        if (!now.SameFile(fileId)) return "was replaced by another file";
        if (now.size < fileId.size) return "was cut short";
        fileId.size = now.size;
        if (!usesLog || !logId.present) return {};
        const FileId log = StatFile(logFile);
        if (!log.present) return "lost its log (" + logFile + " was deleted)";
        if (!log.SameFile(logId)) return "had its log replaced by another file";
        if (log.size < logId.size) return "had its log cut short";
        return {};
    }
    // After a commit: the log's length as it left it, read from the log the connection has open.
    void NoteCommit() {
        if (!usesLog) return;
        sqlite3_file* log = nullptr;
        sqlite3_int64 size = 0;
        if (!logId.present ||
            sqlite3_file_control(db, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || !log ||
            !log->pMethods || log->pMethods->xFileSize(log, &size) != SQLITE_OK) {
            logId = StatFile(logFile);
            return;
        }
        logId.size = size;
    }
    void Close() {
        if (upsert) sqlite3_finalize(upsert);
        if (db) sqlite3_close_v2(db);
        upsert = nullptr;
        db = nullptr;
    }
};

int OnCommitted(void* folder, sqlite3*, const char*, int logPages) {
    static_cast<LogFolder*>(folder)->Committed(logPages);
    return SQLITE_OK;
}

// Every new connection to the store's file: its log is folded by the folder, never on the frame,
// and never by closing.
void Hook(Connection& c, LogFolder* folder) {
    // Takes the place of SQLite's automatic checkpoint, which would run on the frame. In memory
    // there is no log and the hook is never called.
    sqlite3_wal_hook(c.db, OnCommitted, folder);
    // Quitting leaves the log beside the file instead of folding it in: that fold syncs the file
    // twice and removes the log, tens of milliseconds at every quit, and the next open reads the
    // log as it is. What quitting leaves is what a killed run leaves, which the store is built to
    // survive. (A repaired store is written by its own connection, which folds as it closes.)
    sqlite3_db_config(c.db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

// The last good copy: SQLite's online backup of the store into a file beside it, put in place by
// one rename, so that a kill at any moment leaves the last copy or the new one whole. The copy is
// written without journal or sync, a tenth of a millisecond of work: the commits it holds up wait
// for it, and it is only ever read after damage to the store itself.
bool KeepLastGood(sqlite3* source, const std::string& file, std::string* why) {
    const std::string target = file + kLastGoodSuffix;
    const std::string part = target + ".part";
    RemoveWithSideFiles(part);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(part.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    bool ok = rc == SQLITE_OK && Exec(copy, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", &rc, why);
    if (!ok && why->empty()) *why = ErrorText(copy, rc);
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source, "main");
        ok = backup != nullptr;
        if (ok) {
            rc = sqlite3_backup_step(backup, -1);
            const int finished = sqlite3_backup_finish(backup);
            ok = rc == SQLITE_DONE && finished == SQLITE_OK;
            if (!ok) rc = rc == SQLITE_DONE ? finished : rc;
        }
        if (!ok) *why = ErrorText(copy, rc == SQLITE_OK ? sqlite3_errcode(copy) : rc);
    }
    // A file alone, marked as one: without a log of its own beside it.
    if (ok) ok = Exec(copy, "PRAGMA journal_mode=DELETE", &rc, why);
    if (copy && sqlite3_close(copy) != SQLITE_OK) sqlite3_close_v2(copy);
    std::error_code ec;
    if (ok) fs::rename(part, target, ec);
    if (ok && ec) {
        ok = false;
        *why = ec.message();
    }
    if (!ok) RemoveWithSideFiles(part);
    return ok;
}

// Commits the store file on a thread of its own. Even in the log with normal sync, a commit
// sometimes waits for the disk (a busy shared disk, a new log's header, another program's lock),
// and a frame must not. The frame only copies the entries it changed and hands them over; from
// then on this thread alone uses the store's connection, until the store closes.
//
// A picture or a state line that shows a value must not come before the value is in the log, or
// a kill right after it would lose what the player saw: the hosts wait for the commits asked for
// so far (normally done while the frame was drawn) before they show anything.
//
// The thread also keeps a copy of every entry as the file holds it. When the store's files are
// deleted, replaced or cut short under the running game, the commit writes them all, with what it
// was handed, into a fresh store at the same place.
class CommitWorker {
public:
    ~CommitWorker() { Stop(std::chrono::milliseconds(0), false); }
    // Takes over `conn` (attached to its file, `all` being every entry in it) until Stop. With
    // `keepLastGood`, the thread first takes the last good copy.
    void Start(Connection* conn, LogFolder* folder, EntryMap all, bool keepLastGood) {
        Stop(std::chrono::milliseconds(0), false);
        std::lock_guard lock(m_mutex);
        m_conn = conn;
        m_folder = folder;
        m_all = std::move(all);
        m_stop = false;
        m_failing = false;
        m_reported = false;
        m_rebuild = false;
        m_why.clear();
        m_lastGoodFirst = keepLastGood;
        m_lastGoodAtStop = false;
        m_asked = m_done = 0;
#ifdef __linux__
        m_canAvoid = sched_getaffinity(0, sizeof m_usable, &m_usable) == 0 && CPU_COUNT(&m_usable) > 1;
        m_avoided = -1;
#endif
        m_thread = std::thread([this] { Run(); });
    }
    bool Running() const {
        return m_thread.joinable();
    }
    // Main thread: the entries are committed after every batch handed before them. An entry
    // handed again before its commit began is committed once, with its newest value.
    void Hand(EntryMap&& batch) {
        {
            std::lock_guard lock(m_mutex);
            if (m_pending.empty()) {
                m_pending = std::move(batch);
            } else {
                for (auto& [key, entry] : batch) m_pending.insert_or_assign(key, std::move(entry));
            }
            ++m_asked;
        }
        KeepOffThisCpu();
    }
    // Until every batch handed so far is in the log. A store that is failing to commit is not
    // waited for: its entries stay pending and the game goes on (the failure is reported).
    void WaitUntilCommitted() {
        std::unique_lock lock(m_mutex);
        // Entries the thread has not taken yet (it has not looked since they were handed, or it
        // waits for a CPU on a busy machine) are committed here rather than waited for: whoever
        // waits has nothing else to do.
        if (!m_pending.empty() && !m_committing && !m_failing) CommitPending(lock);
        m_settled.wait(lock, [this] { return m_done >= m_asked || m_failing || !m_thread.joinable(); });
    }
    // Until the last good copy asked for at the start is taken (or has failed).
    void WaitForLastGood() {
        std::unique_lock lock(m_mutex);
        m_settled.wait(lock, [this] { return !m_lastGoodFirst || !m_thread.joinable(); });
    }
    // The last commit failed: entries handed since the last one that went through are not saved.
    bool Failing() {
        std::lock_guard lock(m_mutex);
        return m_failing;
    }

    struct Left {
        std::vector<std::string> keys;  // in key order
        std::string why;
    };
    // Commits what is pending, trying again for `retryFor` while the commits fail; with
    // `keepLastGood`, once everything is in, takes the last good copy; then ends the thread.
    // Returns what could not be saved.
    Left Stop(std::chrono::milliseconds retryFor, bool keepLastGood) {
        Left left;
        if (!m_thread.joinable()) return left;
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
            m_deadline = std::chrono::steady_clock::now() + retryFor;
            m_lastGoodAtStop = keepLastGood;
        }
        m_wake.notify_one();
        m_thread.join();
        std::lock_guard lock(m_mutex);
        for (const auto& [key, entry] : m_pending) left.keys.push_back(key);
        if (!left.keys.empty()) left.why = m_why;
        m_pending.clear();
        m_all.clear();
        m_conn = nullptr;
        m_folder = nullptr;
        m_settled.notify_all();
        return left;
    }

private:
    // On the frame's own CPU the thread would take it from the frame when it wakes, or wait for
    // the frame to be drawn: either way the frame waits for the commit after all. Kept off the
    // CPU the frame runs on, it commits beside the frame. (The main thread rarely changes CPU, so
    // this costs a system call only when it does.)
    void KeepOffThisCpu() {
#ifdef __linux__
        if (!m_canAvoid) return;
        const int cpu = sched_getcpu();
        if (cpu < 0 || cpu == m_avoided) return;
        cpu_set_t others = m_usable;
        CPU_CLR(cpu, &others);
        if (CPU_COUNT(&others) == 0) return;
        if (pthread_setaffinity_np(m_thread.native_handle(), sizeof others, &others) == 0) m_avoided = cpu;
#endif
    }

    // The thread looks for handed entries this often. The frame does not wake it: on a busy
    // machine waking a sleeping thread on another CPU can keep the waker waiting for as long as
    // the commit itself. A commit handed at the end of a frame's steps is then in the log before
    // the frame is drawn and presented.
    static constexpr auto kLook = std::chrono::milliseconds(1);

    // A store that cannot be written (read-only, disk full, locked by another program) is tried
    // again after this rest, not in a loop; what is handed meanwhile joins the pending entries.
    static constexpr auto kRetryRest = std::chrono::milliseconds(500);
    // At the quit nothing else is left to do: tried more often, until the deadline.
    static constexpr auto kQuitRetryRest = std::chrono::milliseconds(250);

    void Run() {
        std::unique_lock lock(m_mutex);
        if (m_lastGoodFirst) {
            // Through a connection of its own: meanwhile a frame that waits for its commit makes it
            // itself, on the store's connection.
            lock.unlock();
            TakeLastGood();
            lock.lock();
            m_lastGoodFirst = false;
            m_settled.notify_all();
        }
        for (;;) {
            while ((m_pending.empty() || m_committing) && !m_stop) m_wake.wait_for(lock, kLook);
            if (m_stop) break;
            if (CommitPending(lock)) continue;
            m_wake.wait_for(lock, kRetryRest, [this] { return m_stop; });
        }
        // Stopping: what is pending is committed, and tried again while it fails, until the deadline.
        while (!m_pending.empty()) {
            if (CommitPending(lock)) continue;
            const auto now = std::chrono::steady_clock::now();
            if (now >= m_deadline) break;
            m_wake.wait_until(lock, std::min(m_deadline, now + kQuitRetryRest));
        }
        if (m_pending.empty() && m_lastGoodAtStop && !m_rebuild && m_conn->db) {
            lock.unlock();
            TakeLastGood();
            lock.lock();
        }
    }

    // Through a connection of its own, which reads the store as its last commit left it.
    void TakeLastGood() const {
        const std::string& file = m_conn->file;
        sqlite3* source = nullptr;
        std::string why;
        const int rc = sqlite3_open_v2(file.c_str(), &source, SQLITE_OPEN_READWRITE, nullptr);
        bool ok = rc == SQLITE_OK;
        if (ok) {
            sqlite3_busy_timeout(source, kFrameBusyWaitMs);
            // Not the last connection to the file, and it never writes: closing it folds nothing.
            sqlite3_db_config(source, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            ok = KeepLastGood(source, file, &why);
        } else {
            why = ErrorText(source, rc);
        }
        sqlite3_close_v2(source);
        if (!ok)
            Reports::Post(LogLevel::Warning, "Store: cannot keep a last good copy of " + file + ": " + why);
    }

    // Commits every pending entry, with `lock` (on m_mutex) held on entry and on return but not
    // during the commit. The connection is used by one thread at a time: whoever set m_committing.
    bool CommitPending(std::unique_lock<std::mutex>& lock) {
        EntryMap batch = std::move(m_pending);
        m_pending.clear();
        const uint64_t ticket = m_asked;
        m_committing = true;
        lock.unlock();
        std::string why;
        const bool ok = Commit(batch, &why);
        if (ok) {
            // Into the copy of the file; done before the lock the frame's hand-off takes.
            while (!batch.empty()) {
                auto node = batch.extract(batch.begin());
                auto placed = m_all.insert(std::move(node));
                if (!placed.inserted) placed.position->second = std::move(placed.node.mapped());
            }
        }
        lock.lock();
        m_committing = false;
        if (ok) {
            m_done = ticket;
            m_failing = false;
            m_reported = false;
        } else {
            // Kept for the next try; a value handed during this try is newer and stays.
            for (auto& [key, entry] : batch) m_pending.try_emplace(key, std::move(entry));
            if (!m_reported) Reports::Post(LogLevel::Error, FailedSaveText(m_conn->file, why));
            m_reported = true;
            m_failing = true;
            m_why = why;
        }
        m_settled.notify_all();
        return ok;
    }

    // Writes `batch` to the file; false with the failure in `why`.
    bool Commit(const EntryMap& batch, std::string* why) {
        if (!m_rebuild) {
            {
                // The folder holds the gate while it starts the log over; a commit waits for it
                // here, off the frame. Behind it the log stays as the last commit left it.
                std::lock_guard gate(m_folder->gate());
                m_change = m_conn->Changes();
                if (m_change.empty()) {
                    if (!CommitEntries(m_conn->db, m_conn->upsert, batch, why)) return false;
                    m_conn->NoteCommit();
                    return true;
                }
            }
            m_rebuild = true;
        }
        EntryMap all = m_all;
        for (const auto& [key, entry] : batch) all.insert_or_assign(key, entry);
        if (!Rebuild(all, why)) return false;
        m_rebuild = false;
        Reports::Post(LogLevel::Error, "Store: " + m_conn->file + " " + m_change +
                                           " under the running game; all " + std::to_string(all.size()) +
                                           " entries it holds were written into a fresh store there");
        return true;
    }

    // A fresh store file holding `all`, in the place of the files that went, and a connection to it.
    bool Rebuild(const EntryMap& all, std::string* why) {
        const std::string file = m_conn->file;
        // The folder's connections and the store's own still write into the old files.
        m_folder->Stop();
        m_conn->Close();
        // Written aside first: until the rename below, what the old files still hold stays.
        const fs::path fresh = file + ".fresh";
        if (!WriteFreshStore(fresh, all, why, SayLater)) return false;
        std::error_code ec;
        const FileId now = StatFile(file);
        if (now.present && !now.SameFile(m_conn->fileId)) {
            // A file another program put in the store's place is not the store's to overwrite.
            const fs::path aside = AsideName(file, ".replaced-");
            fs::rename(file, aside, ec);
            if (ec) {
                *why = "cannot move aside the file that took the place of the store: " + ec.message();
                RemoveWithSideFiles(fresh);
                return false;
            }
            Reports::Post(LogLevel::Warning,
                          "Store: the file that took the place of " + file + " is kept as " + aside.string());
        }
        // A log or index left of the old files must never be applied to the new one.
        for (const char* suffix : kSideFiles) fs::remove(file + suffix, ec);
        fs::rename(fresh, file, ec);
        if (ec) {
            *why = "cannot put a fresh store in place: " + ec.message();
            RemoveWithSideFiles(fresh);
            return false;
        }
        m_conn->fileId = StatFile(file);  // ours from now on, even if what follows fails
        Attached a = Attach(file, SayLater);
        if (a.result != AttachResult::Ok) {
            *why = a.reason;
            return false;
        }
        m_conn->Take(std::move(a));
        Hook(*m_conn, m_folder);
        m_folder->Attach(file);
        m_conn->NoteFiles();
        return true;
    }

    Connection* m_conn = nullptr;
    LogFolder* m_folder = nullptr;
    EntryMap m_all;  // every entry as the file holds it; used by whoever commits
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_settled;
    EntryMap m_pending;
    uint64_t m_asked = 0;  // batches handed
    uint64_t m_done = 0;   // batches in the log
    bool m_committing = false;
    bool m_failing = false;
    bool m_reported = false;
    bool m_stop = false;
    bool m_rebuild = false;  // the files went: the next commit writes a fresh store
    std::string m_change;    // what happened to them
    std::string m_why;       // why the last commit failed
    bool m_lastGoodFirst = false;
    bool m_lastGoodAtStop = false;
    std::chrono::steady_clock::time_point m_deadline;
#ifdef __linux__
    cpu_set_t m_usable{};  // the CPUs the game may run on
    bool m_canAvoid = false;
    int m_avoided = -1;  // the frame's CPU, which the thread is kept off
#endif
};

struct StoreState {
    bool open = false;
    Connection conn;  // the worker's while it runs
    std::filesystem::path file;
    EntryMap entries;
    std::set<std::string, std::less<>> dirty;
    bool reportedFlushFailure = false;
    LogFolder folder;
    CommitWorker worker;
};

StoreState& S() {
    static StoreState s;
    return s;
}

void Adopt(Attached&& a, fs::path file, bool keepLastGood) {
    auto& s = S();
    s.conn.Take(std::move(a));
    s.conn.Place(file.string());
    s.open = true;
    s.file = std::move(file);
    s.entries = std::move(a.entries);
    s.dirty.clear();
    s.reportedFlushFailure = false;
    Hook(s.conn, &s.folder);
    s.folder.Attach(s.conn.file);
    // A store in memory has no disk to wait for: it commits on the frame.
    if (s.file.empty()) return;
    s.conn.NoteFiles();
    s.worker.Start(&s.conn, &s.folder, s.entries, keepLastGood);
}

bool ReadWholeFile(const fs::path& file, std::string* out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    out->assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

// What could be read back from a damaged store.
struct Salvage {
    EntryMap entries;
    int dropped = 0;  // rows that could not be read or that this store would never have written
};

// Reads every row that holds a valid key and kind, from a copy of the damaged file and its log so
// that they stay exactly as they were found. Two readers, whose rows are put together: the pages
// themselves, read one by one, which finds every row still whole wherever the damage is; and
// SQLite, on a copy whose header is mended and whose indexes are rebuilt first (a damaged index is
// the commonest damage and loses no value at all). Of two rows of one key the newer wins: every
// write of this store gives its row a higher rowid than any before.
Salvage ReadSalvage(const fs::path& file) {
    Salvage out;
    struct Found {
        int64_t rowid;
        Entry entry;
    };
    std::map<std::string, Found, std::less<>> best;
    std::set<std::string, std::less<>> unusable;
    auto take = [&](std::string key, int64_t rowid, const Entry* e) {
        if (!e) {
            unusable.insert(std::move(key));
            return;
        }
        auto it = best.find(key);
        if (it == best.end())
            best.emplace(std::move(key), Found{rowid, *e});
        else if (rowid > it->second.rowid)
            it->second = Found{rowid, *e};
    };

    // A store this large is not one of ours: only SQLite reads it.
    constexpr uintmax_t kLargestRead = 64u << 20;
    std::error_code ec;
    std::string bytes, log;
    const fs::path logFile = file.string() + "-wal";
    const bool small = fs::file_size(file, ec) <= kLargestRead && !ec &&
                       (!fs::exists(logFile, ec) || fs::file_size(logFile, ec) <= kLargestRead);
    const bool read =
        small && ReadWholeFile(file, &bytes) && (!fs::exists(logFile, ec) || ReadWholeFile(logFile, &log));
    int unreadable = 0;
    if (read) {
        const StorePages::Scan scan = StorePages::ReadRows(bytes, log);
        unreadable = scan.unreadable;
        using T = StorePages::Row::Type;
        for (const StorePages::Row& row : scan.rows) {
            if (row.key.type != T::Text || row.kind.type != T::Text) {
                ++unreadable;
                continue;
            }
            const T type = row.value.type;
            const ValueType t = type == T::Int     ? ValueType::Int
                                : type == T::Float ? ValueType::Float
                                : type == T::Text  ? ValueType::Text
                                                   : ValueType::Other;
            Entry e;
            const bool valid = EntryOf(row.kind.text, t, row.value.i, row.value.f, row.value.text, e);
            take(row.key.text, row.rowid, valid ? &e : nullptr);
        }
    }

    const fs::path copy = file.string() + ".salvage";
    RemoveWithSideFiles(copy);
    if (read) {
        StorePages::MendHeader(bytes, log);
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
    } else {
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing, ec);
    }
    for (const char* suffix : kSideFiles)
        if (fs::exists(file.string() + suffix, ec))
            fs::copy_file(file.string() + suffix, copy.string() + suffix,
                          fs::copy_options::overwrite_existing, ec);
    sqlite3* db = nullptr;
    if (fs::exists(copy, ec) &&
        sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, kOpenBusyWaitMs);
        Exec(db, "REINDEX", nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key, kind, value, rowid FROM prefs", -1, &st, nullptr) ==
            SQLITE_OK) {
            while (sqlite3_step(st) == SQLITE_ROW) {
                std::string key, problem;
                Entry e;
                const bool valid = DecodeRow(st, key, e, problem);
                if (sqlite3_column_type(st, 0) == SQLITE_NULL) continue;  // counted by the page reader
                take(std::move(key), sqlite3_column_int64(st, 3), valid ? &e : nullptr);
            }
        }
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(db);
    RemoveWithSideFiles(copy);

    for (auto& [key, found] : best) out.entries.emplace(key, std::move(found.entry));
    out.dropped = unreadable;
    for (const std::string& key : unusable)
        if (!out.entries.contains(key)) ++out.dropped;
    return out;
}

// Replaces the damaged store by what could be saved from it, and then by the keys it lost from
// the last good copy. The damaged file is kept beside it under a new name (hard-linked first, so
// at every moment one of the two names holds it), its log and index are moved beside the kept
// file, and the repaired store takes its place in one rename: a kill at any point loses nothing
// more.
bool RepairStore(const fs::path& file, const std::string& damage) {
    Salvage salvage = ReadSalvage(file);
    const size_t kept = salvage.entries.size();
    const fs::path lastGood = file.string() + kLastGoodSuffix;
    std::error_code ec;
    size_t fromLastGood = 0;
    if (fs::exists(lastGood, ec))
        for (auto& [key, entry] : ReadSalvage(lastGood).entries)
            if (salvage.entries.try_emplace(key, std::move(entry)).second) ++fromLastGood;
    const fs::path fresh = file.string() + ".salvaged";
    std::string why;
    if (!WriteFreshStore(fresh, salvage.entries, &why, SayNow)) {
        Log::Error("Store: " + file.string() + " is damaged (" + damage +
                   ") and no repaired store could be written (" + why + "); it is left untouched");
        return false;
    }
    const fs::path keptAs = AsideName(file, ".corrupt-");
    fs::create_hard_link(file, keptAs, ec);
    if (ec) fs::copy_file(file, keptAs, ec);
    if (ec) {
        RemoveWithSideFiles(fresh);
        Log::Error("Store: " + file.string() + " is damaged (" + damage + ") and could not be kept aside (" +
                   ec.message() + "); it is left untouched");
        return false;
    }
    // A journal of the damaged file must never be applied to the repaired one.
    std::string sideFiles;
    for (const char* suffix : kSideFiles) {
        if (!fs::exists(file.string() + suffix, ec)) continue;
        fs::rename(file.string() + suffix, keptAs.string() + suffix, ec);
        if (!ec) sideFiles += ", " + keptAs.string() + suffix;
    }
    fs::rename(fresh, file, ec);
    if (ec) {
        RemoveWithSideFiles(fresh);
        Log::Error("Store: " + file.string() + " is damaged (" + damage +
                   ") and the repaired store could not "
                   "take its place (" +
                   ec.message() + "); the damaged file is also kept as " + keptAs.string());
        return false;
    }
    std::string counts =
        "kept " + std::to_string(kept) + " rows and dropped " + std::to_string(salvage.dropped);
    if (fromLastGood > 0)
        counts += "; " + std::to_string(fromLastGood) + (fromLastGood == 1 ? " key" : " keys") +
                  " it lost came from the last good copy (" + lastGood.string() + ")";
    Log::Error("Store: " + file.string() + " is damaged (" + damage + "); " + counts +
               "; the damaged file is moved aside as " + keptAs.string() + sideFiles);
    return true;
}

// An empty or cut store file beside a log, or beside a last good copy, is damage, and has to be
// found before SQLite opens it: SQLite takes an empty file for a new database and deletes the log
// beside it, which may hold the whole save. A file of another kind altogether is left to SQLite,
// which says it is not a database.
bool DamagedBeforeOpen(const fs::path& file, std::string* damage) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return false;
    const uintmax_t size = fs::file_size(file, ec);
    if (ec) return false;
    const fs::path log = file.string() + "-wal";
    const bool logged = fs::exists(log, ec) && fs::file_size(log, ec) > 0 && !ec;
    if (!logged && !fs::exists(file.string() + kLastGoodSuffix, ec)) return false;
    const std::string beside = logged ? ", beside its log" : ", beside its last good copy";
    if (size == 0) {
        *damage = "it is empty" + beside;
        return true;
    }
    constexpr size_t kHeader = 100;
    if (size < kHeader) {
        *damage = "it is cut short to " + std::to_string(size) + " bytes" + beside;
        return true;
    }
    char header[kHeader];
    std::ifstream in(file, std::ios::binary);
    if (!in.read(header, kHeader)) return false;
    const uint32_t pageSize = StorePages::PageSizeOfHeader(header, kHeader);
    if (pageSize == 0) return false;
    if (size % pageSize != 0) {
        *damage = "it is cut short inside a page (" + std::to_string(size) + " bytes)" + beside;
        return true;
    }
    return false;
}

int64_t ClampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return v;
}

const Entry* Find(std::string_view key, StoreKind kind) {
    auto& s = S();
    auto it = s.entries.find(key);
    if (it == s.entries.end() || it->second.kind != kind) return nullptr;
    return &it->second;
}

Entry& Write(std::string_view key) {
    auto& s = S();
    auto it = s.entries.find(key);
    if (it == s.entries.end()) it = s.entries.emplace(std::string(key), Entry{}).first;
    if (!s.dirty.contains(key)) s.dirty.emplace(key);
    return it->second;
}

// Commits what is pending (trying again for `retryFor` while that fails), then forgets every
// entry. False, with the line in `unsaved`, when entries could not be saved.
bool CloseStore(std::chrono::milliseconds retryFor, bool keepLastGood, std::string* unsaved) {
    auto& s = S();
    if (s.open) Store::FlushIfDirty();
    CommitWorker::Left left = s.worker.Stop(retryFor, keepLastGood);
    if (!s.dirty.empty()) {
        // A store in memory that failed to commit.
        left.keys.assign(s.dirty.begin(), s.dirty.end());
        left.why = "the last commit failed";
    }
    Reports::Drain();
    s.folder.Stop();
    Reports::Drain();
    const std::string file = s.conn.file;
    s.conn.Close();
    s.conn = Connection{};
    s.open = false;
    s.file.clear();
    s.entries.clear();
    s.dirty.clear();
    s.reportedFlushFailure = false;
    if (left.keys.empty()) return true;
    const std::string text = UnsavedText(left.keys, file, left.why);
    if (unsaved)
        *unsaved = text;
    else
        Log::Error("Store: closed with unsaved entries: " + text);
    return false;
}

}  // namespace

const char* StoreKindName(StoreKind kind) {
    switch (kind) {
        case StoreKind::Int:
            return "int";
        case StoreKind::Float:
            return "float";
        case StoreKind::String:
            return "string";
        case StoreKind::None:
            break;
    }
    return "none";
}

bool Store::Open(const std::filesystem::path& dataDir, std::string* error) {
    Close();
    auto failed = [&](const std::string& why) {
        Log::Error("Store: " + why);
        if (error) *error = why;
        return false;
    };
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return failed("cannot create the data folder '" + dataDir.string() + "': " + ec.message());
    const fs::path file = dataDir / kFileName;
    bool repaired = false;
    std::string damage;
    if (DamagedBeforeOpen(file, &damage)) {
        if (!RepairStore(file, damage)) {
            if (error) *error = file.string() + " is damaged (" + damage + ") and could not be repaired";
            return false;
        }
        repaired = true;
    }
    Attached a = Attach(file.string(), SayNow);
    if (a.result == AttachResult::Corrupt) {
        if (!RepairStore(file, a.reason)) {
            if (error) *error = file.string() + " is damaged (" + a.reason + ") and could not be repaired";
            return false;
        }
        repaired = true;
        a = Attach(file.string(), SayNow);
    }
    if (a.result == AttachResult::Foreign)
        return failed(file.string() + " is not a store of this game: " + a.reason +
                      "; it is left as it is (choose another data folder)");
    if (a.result != AttachResult::Ok) return failed("cannot open " + file.string() + ": " + a.reason);
    // A store that opened clean is copied as the last good one; a repaired store is not.
    Adopt(std::move(a), file, !repaired);
    return true;
}

bool Store::OpenInMemory() {
    Close();
    Attached a = Attach(":memory:", SayNow);
    if (a.result != AttachResult::Ok) {
        Log::Error("Store: cannot open a store in memory: " + a.reason);
        return false;
    }
    Adopt(std::move(a), {}, false);
    return true;
}

void Store::Close() {
    CloseStore(std::chrono::milliseconds(0), false, nullptr);
}

bool Store::Quit(std::chrono::milliseconds retryFor, std::string* unsaved) {
    return CloseStore(retryFor, true, unsaved);
}

bool Store::Unsaved() {
    auto& s = S();
    if (s.worker.Running()) return s.worker.Failing();
    return s.reportedFlushFailure && !s.dirty.empty();
}

bool Store::IsOpen() {
    return S().open;
}
std::filesystem::path Store::FilePath() {
    return S().file;
}

int Store::GetInt(std::string_view key, int def) {
    const Entry* e = Find(key, StoreKind::Int);
    return e ? static_cast<int>(ClampToInt(e->i)) : def;
}

float Store::GetFloat(std::string_view key, float def) {
    const Entry* e = Find(key, StoreKind::Float);
    return e ? static_cast<float>(e->f) : def;
}

std::string Store::GetString(std::string_view key, std::string_view def) {
    const Entry* e = Find(key, StoreKind::String);
    return e ? e->s : std::string(def);
}

void Store::SetInt(std::string_view key, int value) {
    Entry& e = Write(key);
    e = Entry{StoreKind::Int, value, 0.0, {}};
}

void Store::SetFloat(std::string_view key, float value) {
    Entry& e = Write(key);
    e = Entry{StoreKind::Float, 0, static_cast<double>(value), {}};
}

void Store::SetString(std::string_view key, std::string_view value) {
    Entry& e = Write(key);
    e.kind = StoreKind::String;
    e.i = 0;
    e.f = 0.0;
    e.s.assign(value);
}

bool Store::HasKey(std::string_view key) {
    return S().entries.contains(key);
}

StoreKind Store::KindOf(std::string_view key) {
    auto& s = S();
    auto it = s.entries.find(key);
    return it == s.entries.end() ? StoreKind::None : it->second.kind;
}

std::vector<std::string> Store::Keys() {
    std::vector<std::string> keys;
    for (const auto& [key, entry] : S().entries) keys.push_back(key);
    return keys;
}

void Store::WaitForLastGoodCopy() {
    S().worker.WaitForLastGood();
    Reports::Drain();
}

void Store::WaitForLogFold() {
    WaitForCommits();
    S().folder.WaitUntilIdle();
}

int Store::LogFolds() {
    return S().folder.folds();
}

bool Store::IsDirty() {
    return !S().dirty.empty();
}

void Store::Save() {
    FlushIfDirty();
}

void Store::FlushIfDirty() {
    auto& s = S();
    Reports::Drain();
    if (s.dirty.empty()) return;
    if (!s.open) {
        // Memory only: nothing to commit to.
        s.dirty.clear();
        return;
    }
    // A copy of what changed: the game goes on writing entries while this is committed.
    EntryMap batch;
    for (const std::string& key : s.dirty) {
        auto it = s.entries.find(key);
        if (it != s.entries.end()) batch.emplace(key, it->second);
    }
    if (s.worker.Running()) {
        s.worker.Hand(std::move(batch));
        s.dirty.clear();
        return;
    }
    std::string why;
    if (!CommitEntries(s.conn.db, s.conn.upsert, batch, &why)) {
        // Kept pending: the next frame tries again. Reported once until a commit succeeds.
        if (!s.reportedFlushFailure) Log::Error(FailedSaveText(s.file.string(), why));
        s.reportedFlushFailure = true;
        return;
    }
    s.reportedFlushFailure = false;
    s.dirty.clear();
}

void Store::WaitForCommits() {
    S().worker.WaitUntilCommitted();
    Reports::Drain();
}

namespace modules {
void StoreFlushIfDirty() {
    Store::FlushIfDirty();
}
}  // namespace modules

}  // namespace eng
