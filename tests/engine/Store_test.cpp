#include "engine/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/Log.h"
#include "support/FullDiskVfs.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// What a capture holds, one line each: shown when a test about log lines fails.
std::string Lines(const LogCapture& log) {
    std::string out;
    for (const LogLine& line : log.lines()) out += "\n  " + line.text;
    return out;
}

// A scratch data folder per test, removed afterwards.
class StoreFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("liftoff-store-" + std::string(info->name()) + "-" +
                                             std::to_string(static_cast<long>(::getpid())));
        fs::remove_all(m_dir);
    }
    void TearDown() override {
        Store::Close();
        fs::remove_all(m_dir);
    }
    fs::path File() const { return m_dir / "store.db"; }
    std::vector<fs::path> MovedAside() const {
        std::vector<fs::path> out;
        if (!fs::exists(m_dir)) return out;
        for (const auto& e : fs::directory_iterator(m_dir)) {
            const std::string name = e.path().filename().string();
            if (name.starts_with("store.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm") &&
                !name.ends_with("-journal"))
                out.push_back(e.path());
        }
        return out;
    }
    void WriteRaw(const std::string& bytes) const {
        fs::create_directories(m_dir);
        std::ofstream(File(), std::ios::binary) << bytes;
    }
    // Runs SQL on the file directly, as another tool would.
    void Sql(const char* sql) const {
        fs::create_directories(m_dir);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
        sqlite3_close(db);
    }
    // An integer as another program reads it from the file (and its log) while the store is open;
    // -1 when it is not there.
    int ReadIntFromFile(const char* key) const { return ReadIntFrom(File(), key); }
    static int ReadIntFrom(const fs::path& file, const char* key) {
        sqlite3* db = nullptr;
        int value = -1;
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &st, nullptr);
            sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(st) == SQLITE_ROW) value = sqlite3_column_int(st, 0);
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return value;
    }
    std::string ReadBytes(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    void MakeStore(const char* rows) const {
        Sql((std::string("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
                         "('int','float','string')), value);") +
             rows)
                .c_str());
    }
    fs::path m_dir;
};

TEST(StoreTest, KindsDefaultsAndReplacement) {
    ASSERT_TRUE(Store::OpenInMemory());
    EXPECT_EQ(Store::GetInt("missing"), 0);
    EXPECT_EQ(Store::GetInt("missing", 7), 7);
    EXPECT_EQ(Store::GetString("missing", "x"), "x");
    EXPECT_EQ(Store::KindOf("missing"), StoreKind::None);

    Store::SetInt("k", 12);
    // Another kind's read gives the caller's default, not a conversion.
    EXPECT_EQ(Store::GetString("k", "d"), "d");
    EXPECT_EQ(Store::GetFloat("k", 1.5f), 1.5f);
    EXPECT_EQ(Store::GetInt("k", 3), 12);

    // A write of another kind replaces the entry; the old plain level of a migrated save relies on it.
    Store::SetString("k", "cipher");
    EXPECT_EQ(Store::KindOf("k"), StoreKind::String);
    EXPECT_EQ(Store::GetInt("k", -1), -1);
    EXPECT_EQ(Store::GetString("k"), "cipher");
    Store::Save();
    EXPECT_FALSE(Store::IsDirty());
    // This test has no fixture to close the shared store for it.
    Store::Close();
}

TEST_F(StoreFileTest, WritesReachTheFileAtTheFrameEndAndSurviveAReopen) {
    Engine::Init(EngineConfig{1080, 1920, 1});
    ASSERT_TRUE(Store::Open(m_dir / "nested" / "data")) << "the data folder is created when missing";
    Store::SetInt("FlightCount", 3);
    Store::SetFloat("PlayerRecord", 123.25f);
    // The key and value hold quotes and SQL text. They would break a statement they were pasted
    // into, so reading them back unchanged shows that they are kept as plain data.
    Store::SetString("it's; DROP TABLE prefs; --", "value with 'quotes'");
    EXPECT_TRUE(Store::IsDirty());
    EXPECT_EQ(Store::GetInt("FlightCount"), 3) << "reads see pending writes";
    Engine::RunFrame(1.0 / 60.0);
    EXPECT_FALSE(Store::IsDirty()) << "the frame end commits";
    // The engine goes first, so no frame end can commit the next write and Close alone has to do
    // it.
    Engine::Shutdown();

    // Close without flushing through a frame: Close commits what is pending.
    Store::SetInt("FlightCount", 4);
    Store::Close();
    EXPECT_EQ(Store::GetInt("FlightCount"), 0) << "a closed store forgets its entries";

    ASSERT_TRUE(Store::Open(m_dir / "nested" / "data"));
    EXPECT_EQ(Store::GetInt("FlightCount"), 4);
    // 123.25 has an exact binary form, so comparing floats for equality is fine here.
    EXPECT_EQ(Store::GetFloat("PlayerRecord"), 123.25f);
    EXPECT_EQ(Store::GetString("it's; DROP TABLE prefs; --"), "value with 'quotes'");
    EXPECT_EQ(Store::KindOf("PlayerRecord"), StoreKind::Float);
}

TEST_F(StoreFileTest, AGarbageFileIsMovedAsideAndAFreshStoreWorks) {
    const std::string garbage = "this is not a database, just some bytes of an old save\n";
    WriteRaw(garbage);
    // Must exist before Open, whose messages it is to catch.
    LogCapture log;
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_TRUE(log.Contains(LogLevel::Error, File().string())) << "the log line names the file";
    EXPECT_TRUE(log.Contains(LogLevel::Error, "moved aside as"));
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    std::ifstream in(moved[0], std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), garbage)
        << "the old bytes are kept as they were";

    Store::SetInt("SoundOn", 1);
    Store::Save();
    Store::Close();
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_EQ(Store::GetInt("SoundOn"), 1);
    EXPECT_EQ(MovedAside().size(), 1u) << "the fresh store is sound: nothing else is moved";
}

// A `prefs` that reads but whose columns are not ours belongs to another program: it is left as it
// is and the store refuses it. Our own columns with another shape are a damaged store of ours.
TEST_F(StoreFileTest, APrefsOfAnotherProgramIsRefusedAndLeftAlone) {
    const char* foreign[] = {
        "CREATE TABLE prefs(name TEXT, number INTEGER); INSERT INTO prefs VALUES ('a', 1);",
        "CREATE TABLE settings(k TEXT, v TEXT); CREATE VIEW prefs AS SELECT k AS name, v AS text FROM "
        "settings;",
        "CREATE TABLE prefs(key TEXT PRIMARY KEY, value); INSERT INTO prefs VALUES ('a', 1);",
    };
    for (const char* sql : foreign) {
        SCOPED_TRACE(sql);
        fs::remove_all(m_dir);
        Sql(sql);
        const std::string before = ReadBytes(File());
        LogCapture log;
        std::string error;
        EXPECT_FALSE(Store::Open(m_dir, &error));
        EXPECT_NE(error.find("another program"), std::string::npos) << error;
        EXPECT_TRUE(ReadBytes(File()) == before) << "the file is left as it was";
        EXPECT_TRUE(MovedAside().empty());
    }
    fs::remove_all(m_dir);
    Sql("CREATE TABLE prefs(key, kind, value); INSERT INTO prefs VALUES ('TotalMoney', 'string', 'abc');");
    LogCapture log;
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "another shape"));
    EXPECT_EQ(MovedAside().size(), 1u);
    EXPECT_EQ(Store::GetString("TotalMoney"), "abc");
}

TEST_F(StoreFileTest, EntriesWrittenByOthersAreReadByKind) {
    // The value column has no declared type, so SQLite keeps each value as given: 12 stays an
    // integer under the kind float, and 'not a number' stays text under the kind int. The reads
    // below show the first converted, the second treated as missing, and 9000000000 cut to the
    // largest 32-bit integer.
    Sql("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
        "('int','float','string')), "
        "value);"
        "INSERT INTO prefs VALUES ('TotalScore', 'int', -500), ('PlayerRecord', 'float', 12), "
        "('TotalMoney', 'string', '2500'), ('Broken', 'int', 'not a number'), ('Huge', 'int', 9000000000);");
    LogCapture log;
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_TRUE(MovedAside().empty());
    EXPECT_EQ(Store::GetInt("TotalScore"), -500);
    EXPECT_EQ(Store::GetFloat("PlayerRecord"), 12.0f);
    EXPECT_EQ(Store::GetString("TotalMoney"), "2500");
    EXPECT_EQ(Store::GetInt("Broken", -1), -1) << "a value of another type reads as missing";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Broken'"));
    EXPECT_EQ(Store::GetInt("Huge"), 2147483647) << "integers beyond 32 bits saturate";
}

TEST_F(StoreFileTest, ALockedStoreIsReportedButNotMovedAside) {
    Sql("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
        "('int','float','string')), "
        "value);");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    // The exclusive lock is held until after the checks, so Open has to give up instead of
    // outwaiting it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    std::string error;
    EXPECT_FALSE(Store::Open(m_dir, &error));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot open"));
    EXPECT_NE(error.find("locked"), std::string::npos) << error;
    EXPECT_FALSE(log.Contains(LogLevel::Error, "in memory")) << "the run does not go on";
    EXPECT_TRUE(MovedAside().empty()) << "a busy store is not damaged";
    // Entries are still kept in memory for whoever asks.
    Store::SetInt("SoundOn", 1);
    EXPECT_EQ(Store::GetInt("SoundOn"), 1);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    // The other connection is closed before TearDown removes the folder.
    sqlite3_close(other);
}

TEST_F(StoreFileTest, ABriefLockByAnotherProgramIsWaitedFor) {
    MakeStore("INSERT INTO prefs VALUES ('SoundOn', 'int', 1);");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    // Drops the lock after 400 ms, while Open is already waiting on the main thread. The main
    // thread does not touch this connection until the join.
    std::thread releaser([other] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    });
    const bool opened = Store::Open(m_dir);
    // Joined before the assertion, because leaving the test with a thread still joinable would end
    // the whole program.
    releaser.join();
    sqlite3_close(other);
    ASSERT_TRUE(opened);
    EXPECT_EQ(Store::GetInt("SoundOn"), 1);
}

// A store that reads but cannot be written. Permissions do not bind root, so the open runs in a
// child process that gives up its rights first.
TEST_F(StoreFileTest, AStoreThatCannotBeWrittenIsRefused) {
    struct Case {
        const char* name;
        bool fileReadOnly;
        bool folderReadOnly;
    };
    for (const Case& c : {Case{"read-only file", true, false}, Case{"read-only folder", false, true}}) {
        SCOPED_TRACE(c.name);
        // Each case starts with a new file, so owners and modes set for the case before do not
        // carry over.
        fs::remove_all(m_dir);
        MakeStore("INSERT INTO prefs VALUES ('TotalMoney', 'string', 'abc');");
        const std::string before = ReadBytes(File());
        constexpr uid_t kNobody = 65534;
        const bool root = ::geteuid() == 0;
        // Unprivileged, the owner's write bit is what counts; as root the child becomes nobody, who
        // may write only what is opened up to it.
        if (root) {
            // The part under test stays with root, so nobody is bound by its read-only mode; the
            // other part is handed to nobody, who may then write it as its owner. That way each
            // case blocks only one of the two.
            ASSERT_EQ(::chown(m_dir.c_str(), c.folderReadOnly ? 0 : kNobody, 0), 0);
            ASSERT_EQ(::chown(File().c_str(), c.fileReadOnly ? 0 : kNobody, 0), 0);
        }
        // A read-only folder counts as well: SQLite must create its journal or log beside the
        // database, even if the file itself may be written.
        fs::permissions(m_dir, c.folderReadOnly ? fs::perms(0555) : fs::perms(0755));
        fs::permissions(File(), c.fileReadOnly ? fs::perms(0444) : fs::perms(0644));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Code 3 tells a failure to give up root's rights from 1, an open that went wrong. The
            // rights are dropped only in the child, so the parent can still clean up.
            if (root && ::setuid(kNobody) != 0) ::_exit(3);
            std::string error;
            const bool opened = Store::Open(m_dir, &error);
            ::_exit(!opened && error.find("cannot be written") != std::string::npos ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // Write access is given back before the assertions, so that the folder can be removed even
        // when one of them fails.
        fs::permissions(m_dir, fs::perms(0755));
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the open must fail and say the store cannot be written";
        EXPECT_EQ(ReadBytes(File()), before) << "nothing is changed";
        EXPECT_TRUE(MovedAside().empty());
    }
}

TEST_F(StoreFileTest, ARowOfAnUnknownKindIsDroppedAndTheRestKept) {
    MakeStore(
        "INSERT INTO prefs VALUES ('TotalMoney', 'string', 'abc'), ('TotalScore', 'int', 7), "
        "('PlayerRecord', 'float', 1.5);"
        "PRAGMA ignore_check_constraints = ON;"
        "INSERT INTO prefs VALUES ('Odd', 'blob', x'00');");
    const std::string before = ReadBytes(File());
    LogCapture log;
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept 3 rows and dropped 1")) << "the log gives both counts";
    EXPECT_EQ(Store::GetString("TotalMoney"), "abc");
    EXPECT_EQ(Store::GetInt("TotalScore"), 7);
    EXPECT_EQ(Store::GetFloat("PlayerRecord"), 1.5f);
    EXPECT_FALSE(Store::HasKey("Odd"));
    auto moved = MovedAside();
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), before) << "the damaged file is kept exactly as it was found";
    Store::Close();
    LogCapture again;
    // The second open reads the rebuilt file; an error here would mean that the repair had left
    // something behind or was run again.
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_EQ(again.Count(LogLevel::Error), 0u) << "the repaired store is sound";
    EXPECT_EQ(Store::GetInt("TotalScore"), 7);
}

TEST_F(StoreFileTest, ADamagedIndexLosesNoValue) {
    MakeStore(
        "INSERT INTO prefs VALUES ('TotalMoney', 'string', 'abc'), ('UpgradeSpeedLevelKey', 'int', 12), "
        "('SoundOn', 'int', 1);");
    // Change one letter of a key inside the primary-key index only: the table still holds the
    // right key, the index no longer matches it.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // The table's only index is the one SQLite makes for the text primary key, so this query needs
    // no name.
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index'", -1, &st, nullptr),
        SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int rootPage = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    const int pageSize = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Read only after the connection is closed, so SQLite neither holds the file nor writes to it
    // while it is patched.
    std::string bytes = ReadBytes(File());
    // SQLite numbers pages from 1, so page p starts at (p - 1) * pageSize: page 3 with 4096 bytes
    // starts at 8192. Searching from there passes over earlier pages, and the check below makes
    // sure the match lies within the index page.
    const size_t pageStart = static_cast<size_t>(rootPage - 1) * static_cast<size_t>(pageSize);
    const size_t at = bytes.find("UpgradeSpeedLevelKey", pageStart);
    ASSERT_TRUE(at != std::string::npos && at < pageStart + static_cast<size_t>(pageSize));
    // One byte for another keeps every length and offset in the page valid; only the match between
    // index and table is broken.
    bytes[at] = 'X';
    std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;

    LogCapture log;
    ASSERT_TRUE(Store::Open(m_dir));
    // The rows are counted from the table, where all three are whole, so none is dropped even
    // though the index disagrees.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "kept 3 rows and dropped 0"));
    EXPECT_EQ(Store::GetInt("UpgradeSpeedLevelKey"), 12);
    EXPECT_EQ(Store::GetString("TotalMoney"), "abc");
    EXPECT_EQ(Store::GetInt("SoundOn"), 1);
    EXPECT_EQ(MovedAside().size(), 1u);
}

TEST_F(StoreFileTest, ADatabaseOfAnotherProgramIsNamedAndLeftAlone) {
    Sql("CREATE TABLE contacts(name TEXT, phone TEXT); INSERT INTO contacts VALUES ('a', '1');"
        "CREATE TABLE notes(body TEXT);");
    const std::string before = ReadBytes(File());
    LogCapture log;
    std::string error;
    // The file is a sound database with no prefs table but tables of its own, so it is refused
    // with their names in the log, instead of being moved aside or given a new table.
    EXPECT_FALSE(Store::Open(m_dir, &error));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'contacts', 'notes'"));
    EXPECT_NE(error.find("another program"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(File()), before) << "no table is added to it";
    EXPECT_TRUE(MovedAside().empty());
}

// The log is folded into the file by the store's worker, not by the commit that makes it long: the
// file alone (no log beside it) holds what was committed before the fold, and nothing committed
// after it is lost.
TEST_F(StoreFileTest, ALongLogIsFoldedIntoTheFileAndLosesNothing) {
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_EQ(Store::LogFolds(), 0);
    const std::string padding(900, 'x');  // one page or more per commit
    const int commits = 1500;
    for (int i = 1; i <= commits; ++i) {
        Store::SetInt("Money", i);
        Store::SetString("Padding", padding + std::to_string(i));
        Store::FlushIfDirty();
        Store::WaitForCommits();  // one commit each, as frames that show them
        if (i == 700) Store::WaitForLogFold();
    }
    Store::WaitForLogFold();
    EXPECT_GE(Store::LogFolds(), 1);

    // A copy of the file without its log: what a fold has written into the file itself.
    const fs::path bare = m_dir / "bare.db";
    fs::copy_file(File(), bare);
    EXPECT_GE(ReadIntFrom(bare, "Money"), 400) << "the first fold came after a few hundred commits";

    Store::Close();
    EXPECT_TRUE(fs::exists(m_dir / "store.db-wal")) << "quitting leaves the log to the next open, unsynced";
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_EQ(Store::GetInt("Money"), commits);
    EXPECT_EQ(Store::GetString("Padding"), padding + std::to_string(commits));
}

// The frame hands its commit to a worker; what it asked for is in the file once the barrier
// returns, and once the store is closed.
TEST_F(StoreFileTest, HandedCommitsAreInTheFileAfterTheBarrierAndAfterClose) {
    ASSERT_TRUE(Store::Open(m_dir));
    for (int i = 1; i <= 50; ++i) {
        Store::SetInt("Money", i);
        Store::SetInt("Record", 1000 + i);
        // There is no wait between rounds, so commits may overlap or merge; only the last values,
        // 50 and 1050, are checked.
        Store::FlushIfDirty();
    }
    // Being clean means only that the changes were handed over, not that they are in the file,
    // hence the barrier before reading it.
    EXPECT_FALSE(Store::IsDirty());
    Store::WaitForCommits();
    EXPECT_EQ(ReadIntFromFile("Money"), 50);
    EXPECT_EQ(ReadIntFromFile("Record"), 1050);

    Store::SetInt("Money", 51);
    Store::Save();
    Store::Close();
    EXPECT_EQ(ReadIntFromFile("Money"), 51) << "closing waits for the commit in flight";
}

// Another program holds the file's write lock for longer than a commit waits: the commit fails,
// is reported once, and its entries are retried until the lock goes. A value written again while
// the failing commit was in flight ends as the newer one, not the value of that commit.
TEST_F(StoreFileTest, AFailedCommitIsReportedOnceAndRetriedWithTheNewestValues) {
    ASSERT_TRUE(Store::Open(m_dir));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    LogCapture log;
    Store::SetInt("Money", 1);
    Store::SetInt("Record", 7);
    Store::Save();
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the commit of 1 waits for the lock
    Store::SetInt("Money", 2);
    Store::Save();
    Store::WaitForCommits();  // a failing store is not waited for
    for (int frame = 0; frame < 40; ++frame) {
        Store::SetInt("Frames", frame);
        Store::FlushIfDirty();
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    Store::WaitForCommits();
    int reports = 0;
    for (const LogLine& line : log.lines())
        if (line.level == LogLevel::Error && line.text.find("cannot save") != std::string::npos) ++reports;
    EXPECT_EQ(reports, 1) << "one report until a commit succeeds";
    EXPECT_EQ(Store::GetInt("Money"), 2);
    EXPECT_TRUE(Store::Unsaved());

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (ReadIntFromFile("Frames") != 39 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(ReadIntFromFile("Frames"), 39) << "retried without another save";
    Store::WaitForCommits();
    EXPECT_FALSE(Store::Unsaved()) << "saved again";
    EXPECT_EQ(ReadIntFromFile("Money"), 2);
    EXPECT_EQ(ReadIntFromFile("Record"), 7);

    Store::Close();
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_EQ(Store::GetInt("Money"), 2);
}

// The store's files deleted or replaced under a running game: the store holds every entry, and at
// its next commit it writes them all into a fresh store.
TEST_F(StoreFileTest, FilesDeletedOrReplacedUnderARunningGameLoseNothing) {
    struct Case {
        const char* name;
        void (*harm)(const fs::path& file);
    } cases[] = {
        {"the log deleted", [](const fs::path& f) { fs::remove(f.string() + "-wal"); }},
        {"the log cut short", [](const fs::path& f) { fs::resize_file(f.string() + "-wal", 0); }},
        {"the store deleted", [](const fs::path& f) { fs::remove(f); }},
        {"the store deleted with its log",
         [](const fs::path& f) {
             for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(f.string() + suffix);
         }},
        {"the store cut short", [](const fs::path& f) { fs::resize_file(f, 0); }},
        {"the store replaced",
         [](const fs::path& f) {
             const fs::path other = f.parent_path() / "other.db";
             sqlite3* db = nullptr;
             sqlite3_open(other.c_str(), &db);
             sqlite3_exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)", nullptr,
                          nullptr, nullptr);
             sqlite3_close(db);
             fs::rename(other, f);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        ASSERT_TRUE(Store::Open(m_dir));
        Store::SetInt("Early", 1);
        Store::SetString("TotalMoney", "cipher one");
        Store::Save();
        Store::WaitForCommits();
        c.harm(File());
        LogCapture log;
        Store::SetString("TotalMoney", "cipher two");
        Store::SetInt("Late", 5);
        Store::Save();
        Store::WaitForCommits();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "fresh store")) << Lines(log);
        EXPECT_FALSE(Store::Unsaved());
        Store::SetInt("Later", 6);
        Store::Close();
        ASSERT_TRUE(Store::Open(m_dir));
        EXPECT_EQ(Store::GetInt("Early"), 1);
        EXPECT_EQ(Store::GetString("TotalMoney"), "cipher two");
        EXPECT_EQ(Store::GetInt("Late"), 5);
        EXPECT_EQ(Store::GetInt("Later"), 6);
        Store::Close();
    }
}

// Seventy-one rows of every kind, the way the game writes them (keys "Key00".., values short
// enough for all of them to share one page), after `padding` rows of another name.
std::string SeventyOneRows(int padding = 0) {
    std::string sql;
    for (int i = 0; i < padding; ++i)
        sql += "INSERT INTO prefs VALUES ('Pad" + std::to_string(i) + "', 'string', '" +
               std::string(60, 'p') + "');";
    sql += "INSERT INTO prefs VALUES ";
    for (int i = 0; i < 71; ++i) {
        char row[96];
        const int kind = i % 3;
        if (kind == 0)
            std::snprintf(row, sizeof row, "('Key%02d', 'int', %d)", i, 1000 + i);
        else if (kind == 1)
            std::snprintf(row, sizeof row, "('Key%02d', 'float', %d.5)", i, i);
        else
            std::snprintf(row, sizeof row, "('Key%02d', 'string', 'c2NyYW1ibGVkIHRleHQ%02d')", i, i);
        sql += std::string(i ? ", " : "") + row;
    }
    return sql + ";";
}

void ExpectSeventyOneRows(const std::vector<int>& missing = {}) {
    for (int i = 0; i < 71; ++i) {
        char key[8];
        std::snprintf(key, sizeof key, "Key%02d", i);
        SCOPED_TRACE(key);
        if (std::find(missing.begin(), missing.end(), i) != missing.end()) {
            EXPECT_FALSE(Store::HasKey(key));
            continue;
        }
        char text[32];
        std::snprintf(text, sizeof text, "c2NyYW1ibGVkIHRleHQ%02d", i);
        switch (i % 3) {
            case 0:
                EXPECT_EQ(Store::GetInt(key), 1000 + i);
                break;
            case 1:
                EXPECT_EQ(Store::GetFloat(key), static_cast<float>(i) + 0.5f);
                break;
            default:
                EXPECT_EQ(Store::GetString(key), text);
                break;
        }
    }
}

// The first page of the table, where its rows are.
size_t TablePageStart(const fs::path& file, int* pageSize) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE name = 'prefs'", -1, &st, nullptr);
    sqlite3_step(st);
    const int root = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    sqlite3_step(st);
    *pageSize = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return static_cast<size_t>(root - 1) * static_cast<size_t>(*pageSize);
}

// Damage that SQLite cannot read past: every row that still reads is kept, and the keys the damage
// took come from the last good copy when there is one.
TEST_F(StoreFileTest, ARepairKeepsEveryRowThatStillReads) {
    struct Case {
        const char* name;
        bool lastGood;
        size_t (*at)(size_t tablePage);  // where 16 bytes are overwritten
        std::vector<int> lost;           // rows the damage takes
        const char* counts;
    } cases[] = {
        // Eight of the page's cell pointers (the table's rows in key order).
        {"the table's page",
         false,
         [](size_t page) { return page + 8; },
         {0, 1, 2, 3, 4, 5, 6, 7},
         "kept 63 rows and dropped 8"},
        {"the table's page, with a last good copy",
         true,
         [](size_t page) { return page + 8; },
         {},
         "kept 63 rows and dropped 8; 8 keys it lost came from the last good copy"},
        // The page count, the free list and the schema cookie of the file's header.
        {"the file's header", false, [](size_t) -> size_t { return 28; }, {}, "kept 71 rows and dropped 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        MakeStore(SeventyOneRows().c_str());
        if (c.lastGood) fs::copy_file(File(), m_dir / "store.db.last-good");
        int pageSize = 0;
        const size_t tablePage = TablePageStart(File(), &pageSize);
        std::string bytes = ReadBytes(File());
        const size_t at = c.at(tablePage);
        for (size_t i = 0; i < 16; ++i) bytes[at + i] = static_cast<char>(0xA5 ^ i);
        std::ofstream(File(), std::ios::binary | std::ios::trunc) << bytes;

        LogCapture log;
        ASSERT_TRUE(Store::Open(m_dir));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.counts)) << Lines(log);
        ExpectSeventyOneRows(c.lost);
        EXPECT_EQ(MovedAside().size(), 1u);
        Store::Close();
    }
}

// An empty or cut store file beside a log that holds the save: SQLite would take the file for a
// new database and delete the log, so it is damage, found before SQLite opens it. Both are kept,
// and the store is made again from the log's pages and the last good copy.
TEST_F(StoreFileTest, AnEmptyStoreBesideItsLogIsDamageAndRestored) {
    struct Case {
        const char* name;
        uintmax_t size;
    } cases[] = {{"empty", 0}, {"cut inside its header", 60}, {"cut inside a page", 5000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(m_dir);
        // Rows on pages of their own that the run below never writes: only the file holds them.
        MakeStore(SeventyOneRows(200).c_str());
        ASSERT_TRUE(Store::Open(m_dir));
        Store::SetInt("Key00", 7);
        std::string quitLine;
        ASSERT_TRUE(Store::Quit(std::chrono::milliseconds(0), &quitLine));
        ASSERT_TRUE(fs::exists(m_dir / "store.db.last-good")) << "the quit keeps a last good copy";
        ASSERT_TRUE(Store::Open(m_dir));
        Store::SetInt("Key03", 9);
        Store::SetInt("New", 11);
        Store::Close();  // as a killed game: the log is left beside the file
        ASSERT_GT(fs::file_size(m_dir / "store.db-wal"), 0u);
        const std::string log = ReadBytes(m_dir / "store.db-wal");
        fs::resize_file(File(), c.size);
        const std::string cut = ReadBytes(File());

        LogCapture lines;
        ASSERT_TRUE(Store::Open(m_dir));
        EXPECT_TRUE(lines.Contains(LogLevel::Error, "damaged")) << Lines(lines);
        EXPECT_TRUE(lines.Contains(LogLevel::Error, "last good copy")) << Lines(lines);
        auto moved = MovedAside();
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_TRUE(ReadBytes(moved[0]) == cut) << "the store file is kept as it was found";
        EXPECT_TRUE(ReadBytes(moved[0].string() + "-wal") == log) << "the log is kept beside it";
        EXPECT_EQ(Store::GetInt("Key00"), 7);
        EXPECT_EQ(Store::GetInt("Key03"), 9) << "what the log held is read from it";
        EXPECT_EQ(Store::GetInt("New"), 11);
        EXPECT_EQ(Store::GetInt("Key69"), 1069);
        EXPECT_EQ(Store::GetString("Pad0"), std::string(60, 'p')) << "from the last good copy";
        Store::Close();
    }
}

// Commits that fail (a full disk, another program holding the file's write lock) keep their
// entries in memory and say so; the quit tries again for a while, then says in one line what could
// not be saved; a later start with room shows the last values that were saved.
TEST_F(StoreFileTest, FailingCommitsAreUnsavedAndTheQuitSaysWhatIsLost) {
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "a full disk" : "a lock held by another program");
        fs::remove_all(m_dir);
        std::optional<test_support::FullDiskVfs> disk;
        if (fullDisk) disk.emplace();
        ASSERT_TRUE(Store::Open(m_dir));
        Store::WaitForLastGoodCopy();
        Store::SetString("TotalMoney", "508");
        Store::Save();
        Store::WaitForCommits();
        EXPECT_FALSE(Store::Unsaved());

        sqlite3* other = nullptr;
        if (fullDisk) {
            test_support::FullDiskVfs::SetRoomLeft(0);
        } else {
            ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        LogCapture log;
        Store::SetString("TotalMoney", "964");
        Store::SetInt("FlightCount", 3);
        Store::Save();
        Store::WaitForCommits();
        EXPECT_TRUE(Store::Unsaved());
        EXPECT_EQ(Store::GetString("TotalMoney"), "964") << "the game plays on";
        std::string line;
        EXPECT_FALSE(Store::Quit(std::chrono::milliseconds(300), &line));
        EXPECT_NE(line.find("2 entries (FlightCount, TotalMoney) are not in " + File().string()),
                  std::string::npos)
            << line;
        EXPECT_NE(line.find(fullDisk ? "full" : "locked"), std::string::npos) << line;
        size_t reports = 0;
        for (const LogLine& l : log.lines()) reports += l.text.find("cannot save") != std::string::npos;
        EXPECT_EQ(reports, 1u) << "the log says it once" << Lines(log);

        if (fullDisk) {
            test_support::FullDiskVfs::SetRoomLeft(-1);
        } else {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        ASSERT_TRUE(Store::Open(m_dir));
        EXPECT_EQ(Store::GetString("TotalMoney"), "508");
        EXPECT_FALSE(Store::HasKey("FlightCount"));
        Store::Close();
    }
}

// Room that comes back while the quit is still trying: everything is saved, the quit says so and
// keeps the last good copy.
TEST_F(StoreFileTest, AQuitThatGetsRoomAgainSavesEverything) {
    test_support::FullDiskVfs disk;
    ASSERT_TRUE(Store::Open(m_dir));
    Store::WaitForLastGoodCopy();  // its writes are not the ones made to fail
    Store::SetInt("Money", 1);
    Store::Save();
    Store::WaitForCommits();
    test_support::FullDiskVfs::FailNextGrowingWrites(1);
    Store::SetInt("Money", 2);
    Store::Save();
    Store::WaitForCommits();
    EXPECT_TRUE(Store::Unsaved());
    std::string line;
    EXPECT_TRUE(Store::Quit(std::chrono::seconds(5), &line)) << line;
    EXPECT_TRUE(line.empty());
    EXPECT_EQ(ReadIntFrom(m_dir / "store.db.last-good", "Money"), 2)
        << "the last good copy is taken at the quit";
    EXPECT_FALSE(fs::exists(m_dir / "store.db.last-good-wal")) << "the copy is a file of its own";
    ASSERT_TRUE(Store::Open(m_dir));
    EXPECT_EQ(Store::GetInt("Money"), 2);
    Store::Close();
}

}  // namespace
}  // namespace eng::test
