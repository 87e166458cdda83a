// What a save costs the frame that asks for it: a credit's three keys committed to the store on
// disk, beside the same upsert committed to an in-memory database (the floor: SQLite's own work
// with no file behind it) and to a disk file kept the old way (rollback journal, full sync).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>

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

// The same three upserts in one transaction straight through SQLite.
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
    for (auto _ : state) {
        ++i;
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (const char* key : {"Money", "Record", "BaseHeight"}) {
            sqlite3_bind_text(up, 1, key, -1, SQLITE_STATIC);
            sqlite3_bind_int(up, 2, i);
            sqlite3_step(up);
            sqlite3_reset(up);
        }
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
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
