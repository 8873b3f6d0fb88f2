#pragma once
// Files that carry the set-group-ID bit, as files kept for the group of a
// shared folder often do. A file that is not executable keeps the bit as
// it is; only its owner (of its group) or root may set it, and a change of
// a file's owner may clear it.
#include <sys/types.h>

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

} // namespace testing_support
