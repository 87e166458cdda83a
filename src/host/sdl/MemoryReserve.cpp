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
    struct Block {
        void* at;
        size_t size;
    };
    std::vector<Block> blocks;
    for (size_t taken = 0; taken < bytes; taken += kBlock) {
        const size_t size = std::min(kBlock, bytes - taken);
        if (void* b = std::malloc(size)) blocks.push_back({b, size});
    }
    const long page = sysconf(_SC_PAGESIZE);
    const size_t step = page > 0 ? static_cast<size_t>(page) : 4096;
    try {
        m_thread = std::thread([blocks, step] {
            for (const Block& b : blocks) {
                auto* p = static_cast<volatile unsigned char*>(b.at);
                for (size_t i = 0; i < b.size; i += step) p[i] = 0;
            }
            for (const Block& b : blocks) std::free(b.at);
        });
    } catch (...) {
        for (const Block& b : blocks) std::free(b.at);
    }
#else
    (void)bytes;
#endif
}

void MemoryReserve::Join() {
    if (m_thread.joinable()) m_thread.join();
}
