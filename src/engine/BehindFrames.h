#pragma once
// For a thread whose work no frame ever waits for (a file written in the background): it gives way
// to the game's and the drawing threads when the machine is busy, so the frames it runs beside
// keep their time. It still runs at full speed on idle cores. Never for work a frame may wait on
// (art painted ahead, a sound made ahead, a lock the game may take): a busy machine can leave a
// lowered thread unrun for tens of milliseconds, and the frame waiting with it.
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
