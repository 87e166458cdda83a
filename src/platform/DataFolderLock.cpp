#include "platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

// Locks `fd` without waiting; false (and `fd` closed) with the player's message in `error`.
bool LockOrClose(int fd, const std::filesystem::path& dataDir, std::string& error) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;
    const int why = errno;
    ::close(fd);
    if (why == EWOULDBLOCK)
        error = "another game is already running on the data folder " + dataDir.string() +
                "; close it first, or start this one with another --data-dir";
    else
        error = "cannot lock the data folder " + dataDir.string() + ": " + std::strerror(why);
    return false;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::Acquire(const std::filesystem::path& dataDir, std::string& error) {
    Release();
    const int folderFd = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0) {
        error = "cannot open the data folder " + dataDir.string() + ": " + std::strerror(errno);
        return false;
    }
    if (!LockOrClose(folderFd, dataDir, error)) return false;
    const std::filesystem::path file = dataDir / kFileName;
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const int openError = errno;
    // A folder the game cannot write still has to be locked to be reported as such by the store;
    // when the file is not there either, what stops the game is the folder's permissions.
    if (fd < 0 && (openError == EACCES || openError == EROFS)) {
        fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 && errno == ENOENT) errno = openError;
    }
    if (fd < 0) {
        error = "cannot open the lock file " + file.string() + ": " + std::strerror(errno);
        ::close(folderFd);
        return false;
    }
    if (!LockOrClose(fd, dataDir, error)) {
        ::close(folderFd);
        return false;
    }
    m_folderFd = folderFd;
    m_fd = fd;
    return true;
}

void DataFolderLock::Release() {
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
    }
    if (m_folderFd >= 0) {
        ::flock(m_folderFd, LOCK_UN);
        ::close(m_folderFd);
    }
    m_fd = -1;
    m_folderFd = -1;
}
