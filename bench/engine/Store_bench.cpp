// What a save costs the frame that asks for it: a credit's three keys handed to the store's commit
// on disk, beside the same upsert committed on the frame to an in-memory database (the floor:
// SQLite's own work with no file behind it) and to a disk file kept the old way (rollback journal,
// full sync); the tail of those times, where a checkpoint of the log would show; and how long a
// window's frame waits for its commit before it presents.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>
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
void ReportTail(benchmark::State& state, std::vector<double> micros, const std::string& prefix) {
    if (micros.empty()) return;
    std::sort(micros.begin(), micros.end());
    auto at = [&](double q) {
        return micros[std::min(micros.size() - 1, static_cast<size_t>(q * micros.size()))];
    };
    state.counters[prefix + "median_us"] = at(0.5);
    state.counters[prefix + "p99_us"] = at(0.99);
    state.counters[prefix + "p999_us"] = at(0.999);
    state.counters[prefix + "worst_us"] = micros.back();
}

double MicrosSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

double ThreadCpuMicros() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

template <typename CommitFn>
void TimeEachCommit(benchmark::State& state, CommitFn commit) {
    constexpr auto kPace = std::chrono::milliseconds(4);
    std::vector<double> micros, cpu;
    micros.reserve(static_cast<size_t>(state.max_iterations));
    cpu.reserve(static_cast<size_t>(state.max_iterations));
    int i = 0;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        ++i;
        next += kPace;
        std::this_thread::sleep_until(next);
        const double cpuStart = ThreadCpuMicros();
        const auto start = std::chrono::steady_clock::now();
        commit(i);
        micros.push_back(MicrosSince(start));
        cpu.push_back(ThreadCpuMicros() - cpuStart);
    }
    ReportTail(state, micros, "");
    // The same commits in this thread's CPU time: a wall time far above it was spent waiting (for
    // the disk, a lock, or the CPU on a loaded machine).
    ReportTail(state, cpu, "cpu_");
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

void StoreCommitTail(benchmark::State& state, bool onDisk, void (*ask)() = &eng::Store::FlushIfDirty) {
    eng::Log::SetEchoToStderr(false);
    const auto dir = FreshFolder("store-tail");
    if (onDisk)
        eng::Store::Open(dir);
    else
        eng::Store::OpenInMemory();
    TimeEachCommit(state, [ask](int i) {
        eng::Store::SetInt("Money", i);
        eng::Store::SetInt("Record", i / 2);
        eng::Store::SetFloat("BaseHeight", static_cast<float>(i));
        ask();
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

// Floor: the same paced loop timing three writes to the store's memory and no commit, which is
// what the frame did before any commit; its tail is what the shared machine's scheduling alone
// puts into a moment this short.
void BM_FloorStoreWritesNoCommit(benchmark::State& state) {
    eng::Store::OpenInMemory();
    TimeEachCommit(state, [](int i) {
        eng::Store::SetInt("Money", i);
        eng::Store::SetInt("Record", i / 2);
        eng::Store::SetFloat("BaseHeight", static_cast<float>(i));
    });
    eng::Store::Close();
}
BENCHMARK(BM_FloorStoreWritesNoCommit)->Apply(TailRuns);

// The whole commit as a state line waits for it: the credit handed, then waited for until it is
// in the log (most often committed by the waiting thread itself, the worker not having looked yet).
// Besides SQLite's own work this is the store's check that its files are still the ones it writes;
// the floor is the same upserts straight through SQLite (BM_FloorSqliteWalCommitTailNeverCheckpointed).
void BM_StoreCommitAndWaitOnDisk(benchmark::State& state) {
    StoreCommitTail(state, true, [] {
        eng::Store::FlushIfDirty();
        eng::Store::WaitForCommits();
    });
}
BENCHMARK(BM_StoreCommitAndWaitOnDisk)->Apply(TailRuns);

// Save asks the same as the frame end; timed the same way, since the game calls it on frames too.
void BM_StoreSaveTailOnDisk(benchmark::State& state) {
    StoreCommitTail(state, true, &eng::Store::Save);
}
BENCHMARK(BM_StoreSaveTailOnDisk)->Apply(TailRuns);

// A window's frame: the credit is asked to be committed, the frame is drawn (about 2 ms of work),
// then the host waits for the commit before it presents. The wait is what the commit adds to the
// frame once drawing no longer hides it; `idle_` is the same wait with nothing in flight (the
// floor: the barrier's own cost).
void BM_StoreBarrierAfterAWindowFrame(benchmark::State& state) {
    eng::Log::SetEchoToStderr(false);
    const auto dir = FreshFolder("store-barrier");
    eng::Store::Open(dir);
    constexpr auto kDrawing = std::chrono::microseconds(2000);
    std::vector<double> asks, waits, idle;
    const auto n = static_cast<size_t>(state.max_iterations);
    asks.reserve(n);
    waits.reserve(n);
    idle.reserve(n);
    int i = 0;
    volatile uint64_t work = 0;
    for (auto _ : state) {
        ++i;
        auto start = std::chrono::steady_clock::now();
        eng::Store::SetInt("Money", i);
        eng::Store::SetInt("Record", i / 2);
        eng::Store::SetFloat("BaseHeight", static_cast<float>(i));
        eng::Store::FlushIfDirty();
        asks.push_back(MicrosSince(start));
        const auto drawn = std::chrono::steady_clock::now() + kDrawing;
        while (std::chrono::steady_clock::now() < drawn) work = work + 1;
        start = std::chrono::steady_clock::now();
        eng::Store::WaitForCommits();
        waits.push_back(MicrosSince(start));
        start = std::chrono::steady_clock::now();
        eng::Store::WaitForCommits();
        idle.push_back(MicrosSince(start));
    }
    ReportTail(state, asks, "ask_");
    ReportTail(state, waits, "wait_");
    ReportTail(state, idle, "idle_");
    eng::Store::WaitForLogFold();
    state.counters["folds"] = eng::Store::LogFolds();
    eng::Store::Close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreBarrierAfterAWindowFrame)->Apply(TailRuns);

// Floor: the same commit through the same store to an in-memory database, at the same pace; a
// store in memory commits on the frame itself.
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
