/*
 * Puts a thin layer between SQLite and the system's file layer, so that running out of disk space
 * can be staged. Open places the system's file object behind our own and hands SQLite the method
 * table, whose entries forward to that inner object. Write alone steps in: it works out how much
 * the file would grow and asks TakeRoom before passing the bytes on. The counters are shared by
 * all open files and start afresh with each FullDiskVfs.
 */
#include "support/FullDiskVfs.h"

#include <sqlite3.h>

#include <atomic>
#include <cassert>

namespace test_support {
namespace {

std::atomic<int64_t> g_room{-1};
std::atomic<int> g_failNext{0};
std::atomic<int> g_refused{0};
sqlite3_vfs* g_system = nullptr;
sqlite3_vfs g_vfs;
sqlite3_io_methods g_methods;

// Our part of an open file; the system layer's own follows it in the same block.
struct File {
    // Must stay first: SQLite hands us a sqlite3_file pointer, which Inner casts back to File.
    sqlite3_file base;
    sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->inner;
}

// Takes `grow` bytes of room; false when the disk is full.
bool TakeRoom(int64_t grow) {
    // Overwriting existing bytes is not growth, so it succeeds on a full disk and uses up none of
    // the forced failures.
    if (grow <= 0) return true;
    // A forced failure takes no room. When another thread changes the counter first, the exchange
    // reloads n and the loop tries again.
    for (int n = g_failNext.load(); n > 0;)
        if (g_failNext.compare_exchange_weak(n, n - 1)) return false;
    // A negative room skips the loop and is never counted down. With 6000 left, growing by 4096
    // leaves 1904; a second 4096 is then refused and the 1904 stay.
    for (int64_t room = g_room.load(); room >= 0;) {
        if (grow > room) return false;
        if (g_room.compare_exchange_weak(room, room - grow)) return true;
    }
    return true;
}

int Close(sqlite3_file* f) {
    return Inner(f)->pMethods->xClose(Inner(f));
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return Inner(f)->pMethods->xRead(Inner(f), buf, amount, offset);
}
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    sqlite3_int64 size = 0;
    // If the size can't be read, the file counts as empty and the write is charged for everything
    // up to its end.
    if (Inner(f)->pMethods->xFileSize(Inner(f), &size) != SQLITE_OK) size = 0;
    // Only the part past the present end counts: 4096 bytes at offset 4096 of a 6000-byte file
    // grow it by 2192.
    if (!TakeRoom(offset + amount - size)) {
        ++g_refused;
        return SQLITE_FULL;
    }
    return Inner(f)->pMethods->xWrite(Inner(f), buf, amount, offset);
}
// Shrinking a file gives no room back.
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Inner(f)->pMethods->xTruncate(Inner(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Inner(f)->pMethods->xSync(Inner(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Inner(f)->pMethods->xFileSize(Inner(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Inner(f)->pMethods->xLock(Inner(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Inner(f)->pMethods->xUnlock(Inner(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Inner(f)->pMethods->xCheckReservedLock(Inner(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Inner(f)->pMethods->xFileControl(Inner(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Inner(f)->pMethods->xSectorSize(Inner(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Inner(f)->pMethods->xDeviceCharacteristics(Inner(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Inner(f)->pMethods->xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Inner(f)->pMethods->xShmLock(Inner(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Inner(f)->pMethods->xShmBarrier(Inner(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Inner(f)->pMethods->xShmUnmap(Inner(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Inner(f)->pMethods->xFetch(Inner(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Inner(f)->pMethods->xUnfetch(Inner(f), offset, p);
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    // Cleared first, so that an open that fails early is not mistaken for one that set its
    // methods.
    file->inner->pMethods = nullptr;
    const int rc = g_system->xOpen(g_system, name, file->inner, flags, outFlags);
    // SQLite closes the file through our methods exactly when the system layer set its own.
    file->base.pMethods = file->inner->pMethods ? &g_methods : nullptr;
    return rc;
}

}  // namespace

FullDiskVfs::FullDiskVfs() {
    assert(!g_system);
    g_system = sqlite3_vfs_find(nullptr);
    // The copy keeps the system's other entries, such as deleting files and checking that they
    // exist.
    g_vfs = *g_system;
    g_vfs.pNext = nullptr;
    g_vfs.zName = "liftoff-full-disk";
    // SQLite allocates this many bytes per file, enough for File and the system's object behind
    // it.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_system->szOsFile;
    g_vfs.xOpen = Open;
    // The entries are positional and must follow the struct's order; version 3 tells SQLite that
    // the shared-memory and fetch methods are present.
    g_methods = sqlite3_io_methods{3,
                                   Close,
                                   Read,
                                   Write,
                                   Truncate,
                                   Sync,
                                   FileSize,
                                   Lock,
                                   Unlock,
                                   CheckReservedLock,
                                   FileControl,
                                   SectorSize,
                                   DeviceCharacteristics,
                                   ShmMap,
                                   ShmLock,
                                   ShmBarrier,
                                   ShmUnmap,
                                   Fetch,
                                   Unfetch};
    g_room = -1;
    g_failNext = 0;
    g_refused = 0;
    sqlite3_vfs_register(&g_vfs, 1);
}

FullDiskVfs::~FullDiskVfs() {
    sqlite3_vfs_unregister(&g_vfs);
    // Registering the system's layer again makes it the default once more.
    sqlite3_vfs_register(g_system, 1);
    // Lets the next instance pass the constructor's assert.
    g_system = nullptr;
}

void FullDiskVfs::SetRoomLeft(int64_t bytes) {
    g_room = bytes;
}
int64_t FullDiskVfs::RoomLeft() {
    return g_room;
}
void FullDiskVfs::FailNextGrowingWrites(int n) {
    g_failNext = n;
}
int FullDiskVfs::Refused() {
    return g_refused;
}

}  // namespace test_support
