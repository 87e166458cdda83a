/*
 * Passes the menu button's press on to the settings window.
 */
#include "services/SettingManager.h"

#include "services/SettingWindowController.h"

void SettingManager::OpenSettingWindow() {
    SettingWindowController::Single()->OpenWindow();
}
