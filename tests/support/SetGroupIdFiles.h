#pragma once
// Files that carry the set-group-ID bit, as files kept for the group of a
// shared folder often do. A file that is not executable keeps the bit as
// it is; only its owner (of its group) or root may set it, and a change of
// a file's owner may clear it.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct SetGroupIdFile {
    const char* what;
    mode_t mode;  // the set-group-ID bit among the permissions
    uid_t owner;
    gid_t group;
};

// The kinds of such a file the user running the test can make: a file of
// their own, of their own group; as root also another user's file of that
// user's group, and a file of root's of another group.
std::vector<SetGroupIdFile> SetGroupIdFilesThisUserCanMake();

// Gives the existing file at path the kind's owner, group and mode; false
// when the file did not take them all (a file system without set-id bits).
bool MakeSetGroupIdFile(const std::string& path, const SetGroupIdFile& kind);

// A user whose writes into a file clear its set-group-ID bit where its
// group may run it (root's writes keep it): another user (kOtherUserId)
// where this process is root, else the user running the test.
struct BitClearingWriter {
    uid_t user;
    gid_t group;  // their own group, in which they may set the bit
};
BitClearingWriter WriterWhoseWritesClearTheBit();

// Runs work as that writer: as root in a copy of this process with the
// other user's ids, else here; true when work returned true.
bool RunAsWriterWhoseWritesClearTheBit(const std::function<bool()>& work);

} // namespace testing_support
