// Start-up refusals of the real binary: each stops with exit code 2 and a message, touching
// nothing in the data folder.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Log.h"
#include "game/GameBoot.h"
#include "host/HostTestSupport.h"
#include "platform/DataFolderLock.h"
#include "platform/LocalServicesKit.h"

namespace host_test {
namespace {

namespace fs = std::filesystem;

// The lock is held in the test process itself, so the started binary meets a live owner.
TEST(GameBoot, ASecondGameOnTheSameFolderStopsAndTouchesNothing) {
    const auto dir = FreshDataDir("locked");
    DataFolderLock first;
    std::string error;
    ASSERT_TRUE(first.Acquire(dir, error)) << error;
    // RunHeadless puts its own script and output files into the folder, so the checks below look
    // for two particular game files instead of an empty folder.
    auto r = RunHeadless(dir, "frames 5\nstate\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.states.empty());
    EXPECT_NE(r.err.find("already running"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(dir), std::string::npos) << "the message names the folder: " << r.err;
    EXPECT_FALSE(fs::exists(dir + "/store.db"));
    EXPECT_FALSE(fs::exists(dir + "/services-kit.log"));
    first.Release();
    EXPECT_EQ(RunHeadless(dir, "frames 1\n").exitCode, 0) << "released, the folder is free again";
}

// SIGKILL gives the child no chance to run a destructor or Release, so nothing in its code gives
// the lock back.
TEST(GameBoot, ALockLeftByAKilledGameDoesNotBlock) {
    const auto dir = FreshDataDir("killed");
    // The pipe is a handshake: the child writes its byte only after Acquire has returned, so the
    // kill cannot come before the lock was taken.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock;
        std::string error;
        const char ok = lock.Acquire(dir, error) ? 1 : 0;
        (void)!::write(ready[1], &ok, 1);
        ::pause();
        ::_exit(0);
    }
    char ok = 0;
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been reaped by now, so its descriptors are closed and this run does not race a
    // dying owner.
    auto r = RunHeadless(dir, "frames 1\nstate\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.states.size(), 1u);
}

// The lock file can be deleted under a running game, and a second game would then make a new
// one; the folder itself cannot be, and is locked as well.
TEST(GameBoot, DeletingTheLockFileDoesNotLetASecondGameIn) {
    const auto dir = FreshDataDir("lockfile-gone");
    DataFolderLock first;
    std::string error;
    ASSERT_TRUE(first.Acquire(dir, error)) << error;
    // This removes only the name from the folder; `first` has not released anything.
    ASSERT_TRUE(fs::remove(fs::path(dir) / DataFolderLock::kFileName));
    DataFolderLock second;
    // Both locks live in one process here, so a refusal has to hold between two DataFolderLock
    // objects and not just between two processes.
    EXPECT_FALSE(second.Acquire(dir, error));
    EXPECT_NE(error.find("already running"), std::string::npos) << error;
    auto r = RunHeadless(dir, "frames 5\nstate\n");
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.states.empty());
    EXPECT_FALSE(fs::exists(dir + "/store.db"));
    first.Release();
    EXPECT_TRUE(second.Acquire(dir, error)) << error;
}

// Permissions do not bind root: the lock is taken in a child that gives up its rights first.
TEST(GameBoot, AnEmptyReadOnlyFolderSaysPermissionIsDenied) {
    const auto dir = FreshDataDir("read-only");
    constexpr uid_t kNobody = 65534;
    const bool root = ::geteuid() == 0;
    // With root as the owner, the child that switches to another user gets only the read and
    // search bits of 0555.
    if (root) {
        ASSERT_EQ(::chown(dir.c_str(), 0, 0), 0);
    }
    fs::permissions(dir, fs::perms(0555));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The rights are given up in the child because the test process could not take them back.
        // Exit code 3 keeps a failed setuid apart from the lock's own results: 0 for refused, 1
        // for taken.
        if (root && ::setuid(kNobody) != 0) ::_exit(3);
        DataFolderLock lock;
        std::string error;
        const bool taken = lock.Acquire(dir, error);
        (void)!::write(pipeFds[1], error.data(), error.size());
        ::_exit(taken ? 1 : 0);
    }
    ::close(pipeFds[1]);
    std::string error;
    char buf[512];
    // The loop ends at end of file, which comes only when every write end is closed; had the
    // parent kept its own open, read would wait forever.
    for (ssize_t n; (n = ::read(pipeFds[0], buf, sizeof buf)) > 0;) error.append(buf, static_cast<size_t>(n));
    ::close(pipeFds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Restored before the next ASSERT can leave the test, so the folder does not stay read-only.
    fs::permissions(dir, fs::perms(0755));
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the lock cannot be taken";
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    EXPECT_TRUE(fs::is_empty(dir));
}

TEST(GameBoot, ABusyStoreStopsTheStartWithoutClaimingToPlayOn) {
    const auto dir = FreshDataDir("busy");
    // The first run creates store.db, so the connection below locks a store that the game has
    // already set up.
    ASSERT_EQ(RunHeadless(dir, "frames 1\n").exitCode, 0);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((dir + "/store.db").c_str(), &other), SQLITE_OK);
    // The open transaction keeps the game from writing to the store until the ROLLBACK, which
    // comes after RunHeadless has returned.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto r = RunHeadless(dir, "state\n");
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.states.empty());
    EXPECT_NE(r.err.find("store.db"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("in memory"), std::string::npos) << r.err;
}

// Game callbacks that the kits run at their poll: whatever one throws is logged and ends only that
// callback; the others still run and the process goes on.
TEST(GameBoot, AFailingKitCallbackIsCaughtWhereTheKitsArePolled) {
    const auto dir = FreshDataDir("kit-guard");
    // Install takes the ownership; the raw pointer is kept for the calls below and is not used
    // after the kit is replaced at the end.
    auto owned = std::make_unique<LocalServicesKit>();
    LocalServicesKit* kit = owned.get();
    ServicesKit::Install(std::move(owned));
    kit->Configure(dir);
    int ran = 0;
    // An int carries no message, so it is logged as "unknown failure", while the runtime_error is
    // logged with its text. In each pair the throwing callback is registered before the counting
    // one, so `ran` reaches 2 only if the poll goes on after a throw.
    kit->WatchRewardedVideo("first", [](VideoOutcome) { throw 42; });
    kit->WatchRewardedVideo("second", [&](VideoOutcome) { ++ran; });
    kit->ShowInfoNotice("a", [] { throw std::runtime_error("notice went wrong"); });
    kit->ShowInfoNotice("b", [&] { ++ran; });
    eng::LogCapture log;
    EXPECT_NO_THROW(PollLocalKits(0.0));
    EXPECT_EQ(ran, 2) << "the other callbacks still run";
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "unknown failure"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "notice went wrong"));

    // The settings-changed raise of the watcher.
    ServicesKit::RemoteSettingsChanged.Clear();
    ServicesKit::RemoteSettingsChanged.Add(eng::Callback<>::Bind(kit, 1, [] { throw 7; }));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // next poll reads it.
    std::ofstream(dir + "/remote-settings.json") << R"({"gameplaySettings": {"CountBots": 5}})";
    EXPECT_NO_THROW(PollLocalKits(10.0));
    EXPECT_NO_THROW(PollLocalKits(20.0));
    // The capture began before the first poll, so the count holds the two earlier errors and needs
    // one more from the settings callback.
    EXPECT_GE(log.Count(eng::LogLevel::Error), 3u);
    // The event is static and its callback is bound to the kit, so it is cleared before the kit is
    // replaced.
    ServicesKit::RemoteSettingsChanged.Clear();
    ServicesKit::Install(nullptr);
}

}  // namespace
}  // namespace host_test
