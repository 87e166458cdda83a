#include "host/sdl/MemoryReserve.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#include <unistd.h>
#endif

namespace {
// The reserve is taken in blocks well under the mapping threshold, so that each comes from the heap.
constexpr size_t kBlock = 8 * 1024 * 1024;
}  // namespace

void MemoryReserve::Start(size_t bytes) {
#if defined(__GLIBC__)
    if (m_thread.joinable() || bytes == 0) return;
    // Blocks up to the largest image come from the heap (not mapped and unmapped each time), and
    // freed memory stays in it for the next image.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    std::vector<void*> blocks;
    for (size_t taken = 0; taken < bytes; taken += kBlock)
        if (void* b = std::malloc(std::min(kBlock, bytes - taken))) blocks.push_back(b);
    const long page = sysconf(_SC_PAGESIZE);
    const size_t step = page > 0 ? static_cast<size_t>(page) : 4096;
    auto touchAndFree = [bytes, step](std::vector<void*> taken) {
        size_t left = bytes;
        for (void* b : taken) {
            const size_t size = std::min(kBlock, left);
            left -= size;
            auto* p = static_cast<volatile unsigned char*>(b);
            for (size_t i = 0; i < size; i += step) p[i] = 0;
        }
        for (void* b : taken) std::free(b);
    };
    try {
        m_thread = std::thread([blocks, touchAndFree]() mutable { touchAndFree(std::move(blocks)); });
    } catch (...) {
        for (void* b : blocks) std::free(b);
    }
#else
    (void)bytes;
#endif
}

void MemoryReserve::Join() {
    if (m_thread.joinable()) m_thread.join();
}
