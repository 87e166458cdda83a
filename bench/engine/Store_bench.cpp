// What a save costs the frame that asks for it: a credit's three keys committed to the store on
// disk, beside the same upsert committed to an in-memory database (the floor: SQLite's own work
// with no file behind it) and to a disk file kept the old way (rollback journal, full sync); and
// the tail of those commit times, where a checkpoint of the log would show.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Store.h"

namespace {

std::filesystem::path FreshFolder(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("liftoff-bench-") + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_StoreCommitOfACredit(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    const auto dir = FreshFolder("store");
    eng::Store::Open(dir);
    int i = 0;
    for (auto _ : state) {
        ++i;
        eng::Store::SetInt("Money", i);
        eng::Store::SetInt("Record", i / 2);
        eng::Store::SetFloat("BaseHeight", static_cast<float>(i));
        eng::Store::FlushIfDirty();
    }
    eng::Store::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreCommitOfACredit)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The tail of the commit times: a few thousand credits, each timed alone, so that the rare commit
// that would wait for the disk (a checkpoint of the log, a new log's header) shows in the worst
// and the 99th and 99.9th percentiles. A game commits once a frame at most (in practice a few
// times a flight); the commits here come 4 ms apart, four times the frame rate, and a few hundred
// of them fill the log enough for a fold.
template <typename CommitFn>
void TimeEachCommit(benchmark::State& state, CommitFn commit) {
    constexpr auto kPace = std::chrono::milliseconds(4);
    std::vector<double> micros;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    int i = 0;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++i;
        next += kPace;
        std::this_thread::sleep_until(next);
        const auto start = std::chrono::steady_clock::now();
        commit(i);
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["p999_us"] = at(0.999);
    state.counters["worst_us"] = micros.back();
}

void TailRuns(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMicrosecond)->Iterations(3000)->Repetitions(3)->UseRealTime();
}

// The three upserts of a credit in one transaction straight through SQLite.
void CommitUpserts(sqlite3* db, sqlite3_stmt* up, int i) {
    sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (const char* key : {"Money", "Record", "BaseHeight"}) {
        sqlite3_bind_text(up, 1, key, -1, SQLITE_STATIC);
        sqlite3_bind_int(up, 2, i);
        sqlite3_step(up);
        sqlite3_reset(up);
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
}

void StoreCommitTail(benchmark::State& state, bool onDisk) {
    eng::Log::SetEchoToStderr(false);
    const auto dir = FreshFolder("store-tail");
    if (onDisk)
        eng::Store::Open(dir);
    else
        eng::Store::OpenInMemory();
    TimeEachCommit(state, [](int i) {
        eng::Store::SetInt("Money", i);
        eng::Store::SetInt("Record", i / 2);
        eng::Store::SetFloat("BaseHeight", static_cast<float>(i));
        eng::Store::FlushIfDirty();
    });
    eng::Store::WaitForLogFold();
    state.counters["folds"] = eng::Store::LogFolds();
    eng::Store::Close();
    std::filesystem::remove_all(dir);
}

void BM_StoreCommitTailOnDisk(benchmark::State& state) {
    StoreCommitTail(state, true);
}
BENCHMARK(BM_StoreCommitTailOnDisk)->Apply(TailRuns);

// Floor: the same commit through the same store to an in-memory database, at the same pace.
void BM_FloorStoreCommitTailInMemory(benchmark::State& state) {
    StoreCommitTail(state, false);
}
BENCHMARK(BM_FloorStoreCommitTailInMemory)->Apply(TailRuns);

// The three upserts straight through SQLite to a log on disk, at the same pace: with the log
// never checkpointed (a second floor: what writing the log alone costs on this disk), and with
// SQLite's automatic checkpoint (how the store committed before its folder).
void RawWalCommitTail(benchmark::State& state, bool autoCheckpoint) {
    const auto dir = FreshFolder("wal-tail");
    sqlite3* db = nullptr;
    sqlite3_open((dir / "store.db").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    if (!autoCheckpoint) sqlite3_wal_autocheckpoint(db, 0);
    sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT, value)", nullptr, nullptr, nullptr);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, 'int', ?2)", -1, &up,
                       nullptr);
    TimeEachCommit(state, [&](int i) { CommitUpserts(db, up, i); });
    sqlite3_finalize(up);
    sqlite3_close(db);
    std::filesystem::remove_all(dir);
}

void BM_FloorSqliteWalCommitTailNeverCheckpointed(benchmark::State& state) {
    RawWalCommitTail(state, false);
}
BENCHMARK(BM_FloorSqliteWalCommitTailNeverCheckpointed)->Apply(TailRuns);

void BM_SqliteWalCommitTailAutoCheckpoint(benchmark::State& state) {
    RawWalCommitTail(state, true);
}
BENCHMARK(BM_SqliteWalCommitTailAutoCheckpoint)->Apply(TailRuns);

// The same three upserts, back to back.
void RawCommits(benchmark::State& state, const std::string& file, const char* setup) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, setup, nullptr, nullptr, nullptr);
    sqlite3_exec(db, "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT, value)", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* up = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, kind, value) VALUES (?1, 'int', ?2)", -1, &up,
                       nullptr);
    int i = 0;
    for (auto _ : state) CommitUpserts(db, up, ++i);
    sqlite3_finalize(up);
    sqlite3_close(db);
}

void BM_FloorSqliteCommitInMemory(benchmark::State& state) {
    RawCommits(state, ":memory:", "");
}
BENCHMARK(BM_FloorSqliteCommitInMemory)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_SqliteCommitRollbackJournalFullSync(benchmark::State& state) {
    const auto dir = FreshFolder("journal");
    RawCommits(state, (dir / "store.db").string(), "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SqliteCommitRollbackJournalFullSync)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
