#include "platform/core/PathLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform {

namespace {

// Whether path still names the file open at descriptor.
bool NamesOpenFile(const std::string& path, int descriptor)
{
    struct stat named {};
    struct stat open {};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(descriptor, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// Takes the lock of the open file at descriptor, waiting until `end` while
// another holder has it, with `pause` between tries. Every failed try, an
// interrupted one too, meets the deadline before the next; the holder when
// the wait ends is told in `holder`.
PathLock::State Lock(int descriptor, std::chrono::steady_clock::time_point end, const PathLock::Pause& pause,
                     LockHolder& holder)
{
    constexpr auto kPoll = std::chrono::milliseconds(20);
    for (;;) {
        if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0)
            return PathLock::State::Held;
        if (errno != EWOULDBLOCK && errno != EINTR)
            return PathLock::State::Untaken;
        if (std::chrono::steady_clock::now() >= end) {
            holder = FindLockHolder(descriptor);
            return PathLock::State::Busy;
        }
        if (pause)
            pause(kPoll);
        else
            std::this_thread::sleep_for(kPoll);
    }
}

} // namespace

PathLock::PathLock(const std::string& path, std::chrono::milliseconds wait, const Pause& pause)
{
    const auto end = std::chrono::steady_clock::now() + wait;
    for (;;) {
        // Opening a pipe that took the name does not wait for a writer.
        descriptor_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (descriptor_ < 0)
            return;
        state_ = Lock(descriptor_, end, pause, holder_);
        if (state_ == State::Held && NamesOpenFile(path, descriptor_))
            return;
        ::close(descriptor_);
        descriptor_ = -1;
        if (state_ != State::Held)
            return;
        state_ = State::Untaken;  // another file took the name: that one is locked in turn
    }
}

PathLock::~PathLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);  // lets the lock go
}

} // namespace platform
