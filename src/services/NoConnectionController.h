#pragma once
// The no-connection window, opened when a rewarded video is asked for while offline. Only the
// opening request is here so far: it is counted and logged; the window itself comes later.
#include "frame/MonoSingleton.h"

class NoConnectionController : public MonoSingleton<NoConnectionController> {
public:
    void OpenWindow();

    // Openings asked for in this run.
    static int OpenRequests() { return s_openRequests; }
    static void ResetForTests() { s_openRequests = 0; }

private:
    static inline int s_openRequests = 0;
};
