#pragma once
// A disk that fills up, for the store's tests: an SQLite file layer over the system's own that
// answers "disk full" to a write that would make a file longer once the bytes the files may still
// grow by are spent. Everything else goes to the system's layer unchanged.
#include <cstdint>

namespace test_support {

class FullDiskVfs {
public:
    // Becomes SQLite's default file layer: every database opened from now on goes through it. One
    // at a time; close every database opened through it before it goes.
    FullDiskVfs();
    ~FullDiskVfs();
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    // How many bytes the files may still grow by, all together; negative: as many as they like
    // (the start).
    static void SetRoomLeft(int64_t bytes);
    static int64_t RoomLeft();
    // The next `n` writes that would make a file longer fail, whatever room is left.
    static void FailNextGrowingWrites(int n);
    // Writes refused so far.
    static int Refused();
};

}  // namespace test_support
