#pragma once
// A lock that every copy of the program takes on a folder while it saves
// into it, so that two saves into one folder do not run at the same time.
// It is an advisory lock of the system on the folder itself (flock): the
// system lets it go when the copy that holds it ends, however it ends, so a
// copy killed half-way through a save never leaves the folder locked.
#include <chrono>
#include <string>

namespace platform {

class FolderLock {
public:
    enum class State {
        Held,     // this object holds the lock
        Busy,     // another holder kept it for the whole wait
        Untaken,  // the folder cannot be locked (not there, not readable, a
                  // file system without such locks): nothing to wait for
    };

    // Takes the lock on `folder`, waiting at most `wait` while another
    // holder has it.
    FolderLock(const std::string& folder, std::chrono::milliseconds wait);
    // Lets the lock go.
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    State Status() const { return state_; }

private:
    int descriptor_ = -1;
    State state_ = State::Untaken;
};

} // namespace platform
