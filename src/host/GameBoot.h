#pragma once
// Start-up and shut-down shared by both hosts: the data folder, the store, the local kits, the
// scenes, and the first load of "MainScene".
#include <string>

#include "host/HostOptions.h"

struct BootResult {
    bool ok = false;
    std::string error;    // one line for the player when !ok
    std::string dataDir;  // the folder in use
};

// Starts a run of the game. `screenWidth` x `screenHeight` is the screen in pixels.
BootResult BootGame(const HostOptions& options, int screenWidth, int screenHeight, uint32_t seed);
// Per-frame work of the local kits (settings file watch, video outcomes, SDK callbacks). Call once
// per frame before Engine::RunFrame.
void PollLocalKits(double realTimeSeconds);
// Ends the run: the quit moment, the last store flush, every object destroyed.
void ShutdownGame(bool notifyQuit);
// The data folder the options name, or the platform's preference folder.
std::string ResolveDataDir(const HostOptions& options);
