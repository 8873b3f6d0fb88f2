/*
 * Takes an exclusive flock on a folder opened read-only, retrying a non-blocking try every 20 ms
 * until the wait runs out; the descriptor stays open while held, and closing it in the destructor
 * lets the lock go.
 */
#include "platform/core/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform {

FolderLock::FolderLock(const std::string& folder, std::chrono::milliseconds wait)
{
    descriptor_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor_ < 0)
        return;
    constexpr auto kPoll = std::chrono::milliseconds(20);
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        if (::flock(descriptor_, LOCK_EX | LOCK_NB) == 0) {
            state_ = State::Held;
            return;
        }
        // An interrupted try is repeated at once, without checking the deadline.
        if (errno == EINTR)
            continue;
        // Any other error leaves the state Untaken and closes the descriptor below.
        if (errno != EWOULDBLOCK)
            break;
        if (std::chrono::steady_clock::now() >= end) {
            state_ = State::Busy;
            break;
        }
        std::this_thread::sleep_for(kPoll);
    }
    ::close(descriptor_);
    descriptor_ = -1;
}

FolderLock::~FolderLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);  // lets the lock go
}

} // namespace platform
