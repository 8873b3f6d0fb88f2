#pragma once
// A lock that every copy of the program takes while it saves, on the folder
// it saves into and on the file it saves, so that no two saves of one file
// run at the same time. It is an advisory lock of the system (flock) on the
// folder or file itself: the system lets it go when the copy that holds it
// ends, however it ends, so a copy killed half-way through a save never
// leaves anything locked. The lock is on what the name stands for once it
// is held: where another file took the name's place while this one waited
// (another copy's save moved over it), that file is locked in turn. What is
// locked is a folder, reached through its links, or a regular file, by its
// own name: a symbolic link at a file's name is not followed, and nothing
// else (a device, a pipe) is opened, so none is locked.
#include "platform/core/FileIdentity.h"
#include "platform/core/LockHolder.h"

#include <chrono>
#include <functional>
#include <string>

namespace platform {

class PathLock {
public:
    // What a wait for the lock does between two tries, for the time given:
    // sleeps, unless the caller gives another (a save lets the windows paint).
    using Pause = std::function<void(std::chrono::milliseconds)>;

    enum class State {
        Held,     // this object holds the lock
        Busy,     // another holder kept it for the whole wait (or every
                  // try was interrupted, or other files kept taking the
                  // name's place)
        Untaken,  // the folder or file cannot be locked (not there, not
                  // readable, a symbolic link, no folder or regular file, a
                  // file system without such locks): nothing to wait for
    };

    // Takes the lock on the folder or regular file at `path`, waiting at
    // most `wait` while another holder has it, with `pause` between tries.
    PathLock(const std::string& path, std::chrono::milliseconds wait, const Pause& pause = {});
    // Lets the lock go.
    ~PathLock();
    PathLock(const PathLock&) = delete;
    PathLock& operator=(const PathLock&) = delete;

    State Status() const { return state_; }
    // The folder or file held (no file unless Held), to tell whether a name
    // still stands for it.
    const FileIdentity& Held() const { return held_; }
    // Busy: who held the lock when the wait ended (pid 0 where not told).
    const LockHolder& Holder() const { return holder_; }

private:
    int descriptor_ = -1;
    FileIdentity held_;
    State state_ = State::Untaken;
    LockHolder holder_;
};

// Called with the name each time a lock has examined a regular file's name
// and is about to open the file examined. Tests put one in to change what
// the name stands for in between (a link put in the file's place); nullptr
// removes it. Returns the one that was in place.
using BeforeLockOpenHook = void (*)(const std::string& path);
BeforeLockOpenHook SetBeforeLockOpenHook(BeforeLockOpenHook hook);

} // namespace platform
