#pragma once
// For a thread that does work no frame is waiting for (art painted ahead, sounds made ahead, a
// library set up ahead): it gives way to the game's and the drawing threads when the machine is
// busy, so the frames it runs beside keep their time. It still runs at full speed on idle cores.
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace eng {

// Lowers the calling thread's priority (Linux: nice 10 for this thread only; elsewhere nothing).
inline void RunBehindFrames() {
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
}

}  // namespace eng
