#pragma once
// Watching what others could open while the program writes a file: every
// write of this process into a file of one folder, or of a private folder
// of the program's in it (the program's own, the database engine's, Qt's),
// is seen as it happens, and at each the modes of the file written and of
// every file of the program's temporary form in that folder (or in such a
// private folder), and their owners, are taken; so they are before each change
// of the mode of a file of the folder (fchmod), which shows the mode a file
// was made with. A test that uses it puts its own `write`, `pwrite64` and
// `fchmod` in front of the C library's for the whole test program; outside
// a watch they only pass the call on.
#include <sys/types.h>

#include <set>
#include <string>
#include <utility>

namespace testing_support {

class FolderWriteWatch {
public:
    // Watches the folder from now on; one watch at a time.
    explicit FolderWriteWatch(const std::string& folder);
    ~FolderWriteWatch();
    FolderWriteWatch(const FolderWriteWatch&) = delete;
    FolderWriteWatch& operator=(const FolderWriteWatch&) = delete;

    // How many writes went into files of the folder.
    int Writes() const;
    // Every permission bit that one of those files had at one of those
    // writes or before a change of its mode.
    mode_t PermissionsSeen() const;
    // The owner and group of those files at those times.
    std::set<std::pair<uid_t, gid_t>> OwnersSeen() const;
};

// The cases a write of a private file is watched in: the file's mode, the
// umask the write runs under, and the permission bits no file may have at a
// write into the folder. A file its owner alone may open is open to no one
// else on the way; a file only its owner may write, under a umask that lets
// the group write new files, is never writable by the group.
struct PrivateWrite {
    mode_t mode;
    mode_t umask;
    mode_t neverSeen;
};
inline constexpr PrivateWrite kPrivateWrites[] = {{0600, 022, 077}, {0644, 002, 022}};

} // namespace testing_support
