#pragma once
// Runs `job(0)` .. `job(count - 1)` on up to `threads` threads, the calling one among them, and
// returns once all have run. Each index runs once, handed out in order, so jobs sorted biggest
// first leave no large one to start last. Where no more threads can be had, the calling thread
// runs the rest. A job must not throw.
#include <atomic>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace eng {

template <typename Job>
void SideBySide(size_t count, size_t threads, const Job& job) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    std::vector<std::thread> helpers;
    for (size_t i = 1; i < threads && i < count; ++i) {
        try {
            helpers.emplace_back(work);
        } catch (const std::system_error&) {
            break;
        }
    }
    work();
    for (std::thread& t : helpers) t.join();
}

}  // namespace eng
