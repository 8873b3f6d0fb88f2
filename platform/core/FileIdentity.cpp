/*
 * Identifies a file by device and inode, opens a name without following its final link, and
 * reopens such a descriptor through /proc/self/fd.
 */
#include "platform/core/FileIdentity.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

FileIdentity IdentityOf(const struct stat& status)
{
    return {true, status.st_dev, status.st_ino};
}

int OpenNameItself(const std::string& path, struct stat& status)
{
    const int descriptor = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor >= 0 && ::fstat(descriptor, &status) != 0) {
        // Saved because close may overwrite errno, so the caller sees fstat's error.
        const int error = errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

int ReopenExamined(int examined, int flags)
{
    const std::string ownView = "/proc/self/fd/" + std::to_string(examined);
    return ::open(ownView.c_str(), flags | O_CLOEXEC);
}

} // namespace platform
