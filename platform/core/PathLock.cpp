#include "platform/core/PathLock.h"

#include "platform/core/FileIdentity.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace platform {

namespace {

BeforeLockOpenHook beforeLockOpenHook = nullptr;

// Opens what path names, to lock it: a folder, reached through its links
// (a folder the user reaches by a link of theirs), or a regular file by its
// own name (a final symbolic link is not followed). Nothing else is opened,
// so never a device, whose open may itself act. -1 when there is no such
// folder or file.
int OpenToLock(const std::string& path)
{
    // A name that is no folder is refused before anything is opened.
    const int folder = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0 || errno != ENOTDIR)
        return folder;
    struct stat status {};
    const int examined = OpenNameItself(path, status);
    if (examined < 0)
        return -1;
    if (S_ISREG(status.st_mode) && beforeLockOpenHook)
        beforeLockOpenHook(path);
    const int file = S_ISREG(status.st_mode) ? ReopenExamined(examined, O_RDONLY) : -1;
    ::close(examined);
    return file;
}

// Whether path still names the folder or file whose status is `open`, as
// OpenToLock reaches it.
bool NamesOpenFile(const std::string& path, const struct stat& open)
{
    struct stat named {};
    const int found = S_ISDIR(open.st_mode) ? ::stat(path.c_str(), &named) : ::lstat(path.c_str(), &named);
    return found == 0 && IdentityOf(named) == IdentityOf(open);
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
    bool tookTheName = false;
    for (;;) {
        descriptor_ = OpenToLock(path);
        if (descriptor_ < 0)
            return;
        state_ = Lock(descriptor_, end, pause, holder_);
        struct stat held {};
        if (state_ == State::Held && ::fstat(descriptor_, &held) == 0 && NamesOpenFile(path, held)) {
            held_ = IdentityOf(held);
            return;
        }
        ::close(descriptor_);
        descriptor_ = -1;
        if (state_ != State::Held)
            return;
        // Another file took the name (another copy's save moved over it as
        // its lock was let go): that one is locked in turn; a further one
        // only within the wait, so that a process that keeps putting files
        // there holds it up no longer than a lock would.
        if (tookTheName && std::chrono::steady_clock::now() >= end) {
            state_ = State::Busy;
            return;
        }
        tookTheName = true;
        state_ = State::Untaken;
    }
}

PathLock::~PathLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);  // lets the lock go
}

BeforeLockOpenHook SetBeforeLockOpenHook(BeforeLockOpenHook hook)
{
    const BeforeLockOpenHook previous = beforeLockOpenHook;
    beforeLockOpenHook = hook;
    return previous;
}

} // namespace platform
