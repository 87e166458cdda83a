#pragma once
// One running game per data folder. Two games on one folder would each write back their own copy
// of the progress, and the one saving last would undo the other's credits and purchases. The lock
// is an advisory lock held for the whole run on the folder itself and on a file in it; the system
// drops both when the process ends in any way, so a killed game never blocks the next start. The
// file alone is not enough: it can be deleted under a running game, and a second game would lock a
// new one. The folder cannot be deleted while it holds the game's files.
#include <filesystem>
#include <string>

class DataFolderLock {
public:
    static constexpr const char* kFileName = "liftoff.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // Takes the lock of `dataDir` (which must exist) without waiting. False, with a message for
    // the player in `error`, when another game holds it or the folder or the lock file cannot be
    // opened; nothing in the folder is changed then.
    bool Acquire(const std::filesystem::path& dataDir, std::string& error);
    void Release();
    bool Held() const { return m_fd >= 0; }

private:
    int m_folderFd = -1;
    int m_fd = -1;
};
