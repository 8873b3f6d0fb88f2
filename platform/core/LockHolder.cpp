#include "platform/core/LockHolder.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdio>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

// The process that holds a flock lock on the file of device and inode in
// `status`, as a line of /proc/locks names it
// ("1: FLOCK  ADVISORY  WRITE 7476 fe:00:10954471 0 EOF"; a process waiting
// for the lock has "->" before FLOCK and holds nothing); 0 when none.
int ListedHolder(const struct stat& status)
{
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, identity;
        int pid = 0;
        if (!(fields >> number >> kind >> mode >> access >> pid >> identity) || kind != "FLOCK")
            continue;
        unsigned deviceMajor = 0;
        unsigned deviceMinor = 0;
        unsigned long long inode = 0;
        if (std::sscanf(identity.c_str(), "%x:%x:%llu", &deviceMajor, &deviceMinor, &inode) == 3 &&
            deviceMajor == major(status.st_dev) && deviceMinor == minor(status.st_dev) && inode == status.st_ino &&
            pid > 0)
            return pid;
    }
    return 0;
}

// The file that the path stands for is the one at `other`.
bool SameFile(const std::string& path, const std::string& other)
{
    struct stat one {};
    struct stat two {};
    return ::stat(path.c_str(), &one) == 0 && ::stat(other.c_str(), &two) == 0 && one.st_dev == two.st_dev &&
           one.st_ino == two.st_ino;
}

} // namespace

LockHolder FindLockHolder(int descriptor)
{
    LockHolder holder;
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || (holder.pid = ListedHolder(status)) == 0)
        return holder;
    const std::string process = "/proc/" + std::to_string(holder.pid);
    std::ifstream comm(process + "/comm");
    std::getline(comm, holder.command);
    // Only a process of this user (or any, for root) shows its executable.
    holder.runsThisProgram = SameFile(process + "/exe", "/proc/self/exe");
    return holder;
}

} // namespace platform
