#pragma once
// Memory the process has not touched before costs a page fault per 4 KB the first time it is
// written: about 4 us a page on the virtual machines we measured, so the 6.5 MB of texels a screen
// opened for the first time makes cost 7 ms of page faults, more than converting them. The window
// therefore keeps the memory it frees (the allocator neither hands its heap back nor maps large
// blocks on their own) and, at start, has a thread touch a reserve of heap memory and
// free it again: the frames after make their images and labels in memory that is already there.
// Memory is glibc's; elsewhere this does nothing.
#include <cstddef>
#include <thread>

class MemoryReserve {
public:
    MemoryReserve() = default;
    ~MemoryReserve() { Join(); }
    MemoryReserve(const MemoryReserve&) = delete;
    MemoryReserve& operator=(const MemoryReserve&) = delete;

    // Takes `bytes` from the calling thread's heap (the game's thread: its images are made there)
    // and has the thread touch and free them.
    void Start(size_t bytes);
    void Join();

private:
    std::thread m_thread;
};
