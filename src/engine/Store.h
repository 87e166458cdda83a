#pragma once
// The local key-value store: integers, floats and strings under string keys, kept in SQLite
// (`store.db` in the data folder, table `prefs`). Every entry is held in memory; writes are queued
// and committed once at the end of the frame in one transaction (or at once by Save), so reads
// always see pending writes. Called from the main thread only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class StoreKind { None, Int, Float, String };

class Store {
public:
    // Opens (or creates) `dataDir/store.db`, creating the folder when needed, and proves it can be
    // written. A file that is not a database, fails its integrity check, has a damaged table of
    // ours, or is empty or cut short beside its log (found before SQLite opens it, since SQLite
    // would take it for a new database and delete the log) is repaired: every row that still
    // reads with a valid key and kind is copied into a fresh store, then the keys it lost from the
    // last good copy `store.db.last-good`; the damaged files are kept as
    // `store.db.corrupt-<UTC time>` (its log beside it with its own suffix), and the log says how
    // many rows came from each. A lock held by another program is waited for a few seconds.
    // Returns false (logged, the reason in `error`) when no store file can be used: busy, not
    // writable, a database of another program (a `prefs` with other columns included; the file
    // is left untouched), or damage that could not be repaired. The run must not go on then; the
    // store only keeps entries in memory. A store that opened without repair is copied as the
    // last good one by the commit thread, before its first commit.
    static bool Open(const std::filesystem::path& dataDir, std::string* error = nullptr);
    // A private SQLite database in memory (tests, benchmarks).
    static bool OpenInMemory();
    // Commits pending writes (one more try when commits fail; what is still unsaved is logged),
    // then forgets every entry.
    static void Close();
    // Closes at the end of a run: commits pending writes, trying again for `retryFor` while the
    // commits fail, then (everything saved) keeps the last good copy beside the store. False when
    // entries could not be saved, with one line naming them, the file and the failure in
    // `unsaved` (not logged).
    static bool Quit(std::chrono::milliseconds retryFor, std::string* unsaved);
    // Commits are failing (a full disk, another program holding the file's write lock): what was
    // written since the last commit that went through is only in memory. The entries stay
    // pending and are tried again every half second.
    static bool Unsaved();
    // A database is attached (on disk or in memory).
    static bool IsOpen();
    // The file in use; empty in memory or when closed.
    static std::filesystem::path FilePath();

    // Reads of a missing key, or of a key stored as another kind, give `def`.
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0.0f);
    static std::string GetString(std::string_view key, std::string_view def = {});
    // A write of another kind replaces the entry.
    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static StoreKind KindOf(std::string_view key);
    // Every key held, in key order (tests and the headless host).
    static std::vector<std::string> Keys();

    // Hands pending writes to the commit now. A store file is committed by a worker thread, so
    // neither this nor the frame end waits for the disk; a store in memory commits at once.
    static void Save();
    // Writes not yet handed to a commit.
    static bool IsDirty();
    static void FlushIfDirty();
    // Until every commit asked for so far is in the log, so that a kill from then on loses none
    // of it: the hosts wait before a state line or a picture shows a value. A store that fails to
    // commit is not waited for (its entries stay pending and are retried, and Unsaved says so).
    // Close waits too. A commit first checks that the store's files are still the ones it
    // writes: when they were deleted, replaced or cut short by another program, every entry held
    // in memory is written into a fresh store in their place (logged); another file found in the
    // store's place is kept as `store.db.replaced-<UTC time>`.
    static void WaitForCommits();

    // Tests: until the last good copy that a clean open asks for is taken (or has failed). It is
    // taken beside the commits, which do not wait for it.
    static void WaitForLastGoodCopy();

    // Commits go to a write-ahead log; once it is a few hundred pages long a worker thread folds
    // it into the file, off the frame. Tests and benchmarks: waits until no fold is asked for or
    // running, and counts the folds done since the store was opened.
    static void WaitForLogFold();
    static int LogFolds();
};

const char* StoreKindName(StoreKind kind);

}  // namespace eng
