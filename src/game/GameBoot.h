#pragma once
// The one place where the game is put together (engine, data, scenes, kits), and the hosts' one
// entry into it: start-up, the per-frame work of the local kits, the state line and shut-down.
#include <cstdint>
#include <string>

struct BootOptions {
    std::string dataDir;         // empty: the platform's preference folder
    std::string remoteSettings;  // empty: remote-settings.json in the data folder
};

struct BootResult {
    bool ok = false;
    std::string error;    // one line for the player when !ok
    std::string dataDir;  // the folder in use
};

// Starts a run of the game. `screenWidth` x `screenHeight` is the screen in pixels.
BootResult BootGame(const BootOptions& options, int screenWidth, int screenHeight, uint32_t seed);
// Per-frame work of the local kits (settings file watch, video outcomes, SDK callbacks). Call once
// per frame before Engine::RunFrame.
void PollLocalKits(double realTimeSeconds);
// The `state` line the scripts read, without the newline. Call between frames of a booted game.
std::string GameStateLine();
// How long a quit goes on trying to save while saves fail (a full disk, another program holding
// the store) before it gives up.
constexpr int kQuitSaveRetrySeconds = 5;
// Ends the run: the quit moment, the last store flush, every object destroyed. Empty when
// everything was saved; otherwise one line for the player saying what could not be saved, after
// trying again for kQuitSaveRetrySeconds (the host then exits with code 1).
std::string ShutdownGame(bool notifyQuit);
// While saves fail, the notice the window shows the player (from the game's text tables); empty
// while they go through.
std::string UnsavedNotice();
// The data folder the options name, or the platform's preference folder.
std::string ResolveDataDir(const BootOptions& options);
