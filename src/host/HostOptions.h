#pragma once
// Command-line options shared by the two hosts.
#include <optional>
#include <string>

struct HostOptions {
    bool headless = false;
    std::string dataDir;           // empty: the platform's preference folder
    std::string remoteSettings;    // empty: remote-settings.json in the data folder
    std::optional<uint32_t> seed;  // random seed (headless default 1)
    std::optional<long> frames;    // frames to run (headless: after the script; window: then quit)
    std::string script;            // script file, "-" for standard input
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    std::string screenshot;  // PNG of the last frame rendered (window only)
    bool help = false;
};

// Parses argv; on a bad option returns false and sets `error` to a one-line message.
bool ParseHostOptions(int argc, char** argv, HostOptions& out, std::string& error);
const char* HostUsage();
