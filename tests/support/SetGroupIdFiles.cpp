/*
 * Lists the set-group-ID file kinds the running user can make, applies one to an existing file and
 * checks that it took, and names and runs as a writer whose writes clear the bit. As root that
 * writer is the other user, reached in a forked copy of this process.
 */
#include "tests/support/SetGroupIdFiles.h"

#include "tests/support/OtherProcesses.h"

#include <sys/stat.h>
#include <unistd.h>

namespace testing_support {

std::vector<SetGroupIdFile> SetGroupIdFilesThisUserCanMake()
{
    std::vector<SetGroupIdFile> kinds = {
        {"this user's, of their group, 02660", 02660, ::geteuid(), ::getegid()},
        {"this user's, of their group, 02640", 02640, ::geteuid(), ::getegid()},
    };
    // Only root may give a file to another owner or group, so those two kinds are offered only to
    // root.
    if (::geteuid() == 0) {
        kinds.push_back({"another user's, of their group, 02660", 02660, kOtherUserId, kOtherUserId});
        kinds.push_back({"root's, of another group, 02640", 02640, 0, kOtherUserId});
    }
    return kinds;
}

bool MakeSetGroupIdFile(const std::string& path, const SetGroupIdFile& kind)
{
    struct stat status {};
    // The stat afterwards confirms that the bit and the ownership really stuck, since chmod may
    // succeed while the set-group-ID bit does not.
    return ::chown(path.c_str(), kind.owner, kind.group) == 0 && ::chmod(path.c_str(), kind.mode) == 0 &&
           ::stat(path.c_str(), &status) == 0 && (status.st_mode & 07777) == kind.mode &&
           status.st_uid == kind.owner && status.st_gid == kind.group;
}

BitClearingWriter WriterWhoseWritesClearTheBit()
{
    if (::geteuid() == 0)
        return {kOtherUserId, kOtherUserId};
    return {::geteuid(), ::getegid()};
}

bool RunAsWriterWhoseWritesClearTheBit(const std::function<bool()>& work)
{
    if (::geteuid() != 0)
        return work();
    // RunAsAnotherUser changes this process's ids, so root runs it in a copy; done carries work's
    // result out.
    return RunInAnotherProcess([&work] {
        bool done = false;
        RunAsAnotherUser([&] { done = work(); });
        return done;
    });
}

} // namespace testing_support
