#include "progression/FinalWindow.h"

#include "engine/GameObject.h"
#include "progression/OpenWindows.h"

void FinalWindow::ShowWindow() {
    gameObject()->SetActive(true);
    OpenWindows::Opened("FinalWindow", this);
}
