#pragma once
// Who holds a lock of the system (flock) that this process could not take.
// The system lists the holders of such locks (/proc/locks on Linux), each
// with its process and the device and inode of what it locks; a holder in
// another pid namespace, or a system without that list, is not told.
#include <string>

namespace platform {

struct LockHolder {
    int pid = 0;                 // 0 where the system does not tell
    std::string command;         // the holder's command name, "" where not told
    bool runsThisProgram = false;  // it runs this program's own executable:
                                   // another copy of the program
};

// The holder of the flock lock on the file or folder open at descriptor;
// pid 0 when none is listed.
LockHolder FindLockHolder(int descriptor);

} // namespace platform
