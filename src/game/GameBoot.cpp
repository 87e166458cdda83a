#include "game/GameBoot.h"

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "data/CheckTarvokSDK.h"
#include "data/SaveManager.h"
#include "data/SaveProtection.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Store.h"
#include "game/StateReport.h"
#include "platform/DataFolderLock.h"
#include "platform/KitGuard.h"
#include "platform/KitScreens.h"
#include "platform/LocalServicesKit.h"
#include "platform/SocialKit.h"
#include "scene/Scenes.h"
#include "services/LocalText.h"

std::string ResolveDataDir(const BootOptions& options) {
    if (!options.dataDir.empty()) return options.dataDir;
    // SDL's preference folder: ~/.local/share/Liftoff/Liftoff/ on Linux.
    if (char* pref = SDL_GetPrefPath("Liftoff", "Liftoff")) {
        std::string dir = pref;
        SDL_free(pref);
        return dir;
    }
    return "liftoff-data";
}

namespace {
// Held from the start of a run to its shut-down.
DataFolderLock g_folderLock;
// The game's text for the window's notice while saves fail.
constexpr const char* kUnsavedNoticeKey = "SAVE_FAILING";
}  // namespace

BootResult BootGame(const BootOptions& options, int screenWidth, int screenHeight, uint32_t seed) {
    BootResult result;
    result.dataDir = ResolveDataDir(options);
    std::error_code ec;
    std::filesystem::create_directories(result.dataDir, ec);
    if (ec) {
        result.error = "cannot create the data folder " + result.dataDir + ": " + ec.message();
        return result;
    }
    // Before anything reads or writes the folder: a second game must touch nothing.
    if (!g_folderLock.Acquire(result.dataDir, result.error)) return result;
    // The protection keys must be right before anything reads the save: a wrong key would read
    // every value as 0 and the next write would overwrite the player's progress.
    const std::string protection = SaveProtection::Load(result.dataDir);
    if (!protection.empty()) {
        result.error = protection;
        g_folderLock.Release();
        return result;
    }
    eng::Engine::Init(eng::EngineConfig{screenWidth, screenHeight, seed});
    std::string storeError;
    if (!eng::Store::Open(result.dataDir, &storeError)) {
        // A run that cannot save would lose everything it earns: it does not start.
        result.error = "cannot use the save in " + result.dataDir + ": " + storeError;
        eng::Engine::Shutdown();
        g_folderLock.Release();
        return result;
    }
    if (auto* kit = LocalServicesKit::Installed()) kit->Configure(result.dataDir, options.remoteSettings);
    static ProjectSaveDataInterface saveData;
    ServicesKit::Get().SetUpSaveData(saveData);
    // The kit's own first scene holds the settings listener; it persists across loads.
    CheckTarvokSDK::EnsureBootstrap();
    if (auto* social = LocalSocialKitOrNull()) social->SetLogFolder(result.dataDir);
    RegisterGameScenes();
    if (!eng::Engine::LoadFirstScene("MainScene")) {
        result.error = "the scene \"MainScene\" could not be built";
        eng::Engine::Shutdown();
        eng::Store::Close();
        g_folderLock.Release();
        return result;
    }
    result.ok = true;
    return result;
}

void PollLocalKits(double realTimeSeconds) {
    // Both hosts poll here; what a kit's own callbacks let through ends only that kit's poll.
    KitGuarded("Kit screens poll", [] {
        if (auto* screens = KitScreens::Get()) screens->Poll();
    });
    KitGuarded("Services kit poll", [&] {
        if (auto* kit = LocalServicesKit::Installed()) kit->Poll(realTimeSeconds);
    });
    KitGuarded("Social kit poll", [] {
        if (auto* social = LocalSocialKitOrNull()) social->Poll();
    });
}

std::string GameStateLine() {
    // What a state line shows must survive a kill right after it.
    eng::Store::WaitForCommits();
    return StateReport::Build();
}

std::string ShutdownGame(bool notifyQuit) {
    if (!eng::Engine::IsRunning()) return {};
    if (notifyQuit) eng::Engine::NotifyQuit();
    eng::Store::Save();
    eng::Engine::Shutdown();
    std::string unsaved;
    const bool saved = eng::Store::Quit(std::chrono::seconds(kQuitSaveRetrySeconds), &unsaved);
    g_folderLock.Release();
    return saved ? std::string() : "the last progress could not be saved: " + unsaved;
}

std::string UnsavedNotice() {
    if (!eng::Store::Unsaved()) return {};
    LocalText* texts = LocalText::Single();
    return texts ? texts->GetTextByKey(kUnsavedNoticeKey) : std::string();
}
