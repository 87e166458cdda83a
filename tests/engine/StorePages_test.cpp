#include "engine/StorePages.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace eng::test {
namespace {

namespace fs = std::filesystem;

class StorePagesTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = fs::temp_directory_path() / ("liftoff-pages-" + std::string(info->name()) + "-" +
                                             std::to_string(static_cast<long>(::getpid())));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    fs::path File() const { return m_dir / "store.db"; }
    static std::string Bytes(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // A connection as the store makes it: the table, then write-ahead logging that is never folded.
    sqlite3* OpenLogged() const {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        Exec(db,
             "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL CHECK (kind IN "
             "('int','float','string')), value); PRAGMA journal_mode=WAL;");
        sqlite3_wal_autocheckpoint(db, 0);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        return db;
    }
    static void Exec(sqlite3* db, const std::string& sql) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
    }
    // The newest row of every key, as the repair takes them: the highest rowid wins.
    static std::map<std::string, StorePages::Row> Newest(const StorePages::Scan& scan) {
        std::map<std::string, StorePages::Row> out;
        for (const auto& row : scan.rows) {
            auto it = out.find(row.key.text);
            if (it == out.end() || row.rowid > it->second.rowid) out[row.key.text] = row;
        }
        return out;
    }

    fs::path m_dir;
};

// Rows that live only in the log are read from its committed frames; a transaction that never
// committed, and the frames of an earlier pass through the log, are not.
TEST_F(StorePagesTest, TheLogsCommittedFramesAreReadOverTheFile) {
    sqlite3* db = OpenLogged();
    Exec(
        db,
        "INSERT INTO prefs VALUES ('Money', 'string', 'one'), ('Level', 'int', 3), ('Record', 'float', 2.5)");
    Exec(db, "INSERT OR REPLACE INTO prefs VALUES ('Money', 'string', 'two')");
    const std::string file = Bytes(File());
    const std::string log = Bytes(m_dir / "store.db-wal");
    sqlite3_close(db);

    auto rows = Newest(StorePages::ReadRows(file, log));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows["Money"].value.text, "two") << "the newer row of a key";
    EXPECT_EQ(rows["Level"].value.i, 3);
    EXPECT_EQ(rows["Record"].value.f, 2.5);
    EXPECT_TRUE(StorePages::ReadRows(file, "").rows.empty()) << "the file alone holds only the table";

    // A frame cut short at the end (a kill while it was written), then one that never committed.
    const std::string cut = log.substr(0, log.size() - 100);
    EXPECT_EQ(Newest(StorePages::ReadRows(file, cut))["Money"].value.text, "one");
    // Frames of an earlier pass through the log carry other salts than its header.
    std::string earlier = log;
    earlier[32 + 8] = static_cast<char>(earlier[32 + 8] ^ 0x5a);
    EXPECT_TRUE(StorePages::ReadRows(file, earlier).rows.empty());
    // A header that does not add up makes the whole log unreadable, as for SQLite.
    std::string damaged = log;
    damaged[16] = static_cast<char>(damaged[16] ^ 0x5a);
    EXPECT_TRUE(StorePages::ReadRows(file, damaged).rows.empty());
}

// A row too long for its page goes on in overflow pages.
TEST_F(StorePagesTest, ALongRowIsReadThroughItsOverflowPages) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    const std::string longText(10000, 'x');
    Exec(db,
         "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);"
         "INSERT INTO prefs VALUES ('Long', 'string', '" +
             longText + "'), ('Short', 'int', -7);");
    sqlite3_close(db);
    const auto rows = Newest(StorePages::ReadRows(Bytes(File()), ""));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.at("Long").value.text, longText);
    EXPECT_EQ(rows.at("Short").value.i, -7);
}

// A header whose page count and free list are damaged: SQLite reads nothing of the file until they
// are mended.
TEST_F(StorePagesTest, AMendedHeaderLetsSQLiteReadTheRows) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    Exec(db, "CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value);");
    for (int i = 0; i < 200; ++i)
        Exec(db, "INSERT INTO prefs VALUES ('Key" + std::to_string(i) + "', 'string', '" +
                     std::string(50, 'v') + "')");
    sqlite3_close(db);
    std::string bytes = Bytes(File());
    for (size_t i = 28; i < 44; ++i) bytes[i] = static_cast<char>(0xA5);
    auto count = [&](const std::string& image) {
        const fs::path copy = m_dir / "copy.db";
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << image;
        sqlite3* c = nullptr;
        sqlite3_open(copy.c_str(), &c);
        sqlite3_stmt* st = nullptr;
        int rows = -1;
        if (sqlite3_prepare_v2(c, "SELECT count(*) FROM prefs", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            rows = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(c);
        return rows;
    };
    EXPECT_NE(count(bytes), 200) << "the damage is one SQLite cannot read past";
    ASSERT_TRUE(StorePages::MendHeader(bytes, ""));
    EXPECT_EQ(count(bytes), 200);
    std::string tooShort(60, 'x');
    EXPECT_FALSE(StorePages::MendHeader(tooShort, ""));
}

}  // namespace
}  // namespace eng::test
