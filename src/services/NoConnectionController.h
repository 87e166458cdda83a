#pragma once
// The no-connection window, opened when a rewarded video is asked for while offline. It pops in
// over whatever asked (the menu, the offline window, the results window or the climb), dims that,
// and gives it back when the player closes it. After closing, its object stays active but
// transparent and lets every touch through.
#include "engine/Handle.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/MonoSingleton.h"

class NoConnectionController : public MonoSingleton<NoConnectionController> {
public:
    // The window's group, whose object is also the part that is scaled.
    eng::Handle<eng::ui::CanvasGroup> FadeWindow;

    void Start() override;
    void OpenWindow();
    void CloseWindow();

    // From the opening to the start of the closing.
    bool IsOpen() const { return _isOpen; }
    // The scene's window is open (false when the scene has none).
    static bool Shown();

    // Openings asked for in this run.
    static int OpenRequests() { return s_openRequests; }
    static void ResetForTests() { s_openRequests = 0; }

private:
    bool _isOpen = false;
    static inline int s_openRequests = 0;
};
