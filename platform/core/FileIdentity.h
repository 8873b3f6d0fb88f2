#pragma once
// A file known by what it is (the device that holds it and its inode
// number), not by the name it was found under, and opening that very file:
// a name examined and then opened anew may meanwhile stand for another file
// (a symbolic link put in its place, a device node).
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace platform {

struct FileIdentity {
    bool present = false;  // false: no file
    dev_t device = 0;
    ino_t inode = 0;

    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

FileIdentity IdentityOf(const struct stat& status);

// Opens the name itself for examination only (O_PATH): a final symbolic
// link is not followed (the descriptor is the link's), and nothing is
// opened for reading or writing, so no device's driver, pipe or socket is
// reached. status receives what the name stands for. The descriptor, or -1
// with errno (ENOENT where there is nothing).
int OpenNameItself(const std::string& path, struct stat& status);

// Opens the regular file that `examined` (a descriptor of OpenNameItself)
// holds with flags (O_RDONLY, O_RDWR), through the process's own view of
// its descriptors (/proc/self/fd): the very file examined, whatever its
// name stands for by now, with its permissions checked as for any open.
// The descriptor, or -1 with errno (ENOENT where /proc is not mounted).
int ReopenExamined(int examined, int flags);

} // namespace platform
