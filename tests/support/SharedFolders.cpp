#include "tests/support/SharedFolders.h"

#include "tests/support/OtherProcesses.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace testing_support {

bool MakeSharedStickyFolder(const std::string& path, unsigned owner)
{
    // chmod, not the mode of mkdir, which the umask would narrow.
    return ::mkdir(path.c_str(), 0700) == 0 && (owner == ::geteuid() || ::chown(path.c_str(), owner, owner) == 0) &&
           ::chmod(path.c_str(), 01777) == 0;
}

bool PlantAnotherUsersLink(const std::string& target, const std::string& name)
{
    return ::symlink(target.c_str(), name.c_str()) == 0 && ::lchown(name.c_str(), kOtherUserId, kOtherUserId) == 0;
}

bool PlantAnotherUsersFile(const std::string& file, const std::string& name, const std::string& content)
{
    std::ofstream(file, std::ios::binary | std::ios::trunc) << content;
    return ::chown(file.c_str(), kOtherUserId, kOtherUserId) == 0 && ::chmod(file.c_str(), 0666) == 0 &&
           ::link(file.c_str(), name.c_str()) == 0;
}

} // namespace testing_support
