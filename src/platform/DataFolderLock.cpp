/*
 * Claims a data folder by holding an exclusive flock on a file in it for as long as the descriptor
 * stays open. Acquire stores the descriptor only after the lock succeeds, and Release, also run by
 * the destructor, gives both up; m_fd is -1 whenever nothing is held.
 */
#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
    // Without this, a second Acquire on the same folder would be refused by the object's own lock.
    // A failed call therefore leaves no earlier lock behind.
    Release();
    const std::filesystem::path file = dataDir / kFileName;
    // O_CLOEXEC keeps the descriptor from programs started by the game, which could otherwise hold
    // the lock after it ends.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder the game cannot write still has to be locked to be reported as such by the store.
    if (fd < 0 && (errno == EACCES || errno == EROFS)) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // close may overwrite errno.
        const int why = errno;
        ::close(fd);
        if (why == EWOULDBLOCK)
            error = "another game is already running on the data folder " + dataDir.string() +
                    "; close it first, or start this one with another --data-dir";
        else
            error = "cannot lock the data folder " + dataDir.string() + ": " + std::strerror(why);
        return false;
    }
    m_fd = fd;
    return true;
}

void DataFolderLock::Release() {
    if (m_fd < 0) return;
    ::flock(m_fd, LOCK_UN);
    ::close(m_fd);
    m_fd = -1;
}
