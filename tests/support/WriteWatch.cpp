#include "tests/support/WriteWatch.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <set>
#include <utility>

namespace testing_support {
namespace {

bool watching = false;
std::string watchedFolder;  // canonical, with a closing '/'
int writes = 0;
mode_t permissionsSeen = 0;
std::set<std::pair<uid_t, gid_t>> ownersSeen;

void Take(const struct stat& status)
{
    permissionsSeen |= status.st_mode & 07777;
    ownersSeen.emplace(status.st_uid, status.st_gid);
}

constexpr char kTemporaryPrefix[] = ".orvamis-saving-";

// A file of the watched folder, or of a private folder of the program's
// there (of its temporary form), in which the program builds its files.
bool InWatchedFolder(const std::string& file)
{
    if (!file.starts_with(watchedFolder))
        return false;
    const std::size_t slash = file.find('/', watchedFolder.size());
    return slash == std::string::npos ||
           (file.compare(watchedFolder.size(), sizeof kTemporaryPrefix - 1, kTemporaryPrefix) == 0 &&
            file.find('/', slash + 1) == std::string::npos);
}

// Takes the modes of the file open at descriptor and of the temporary files
// beside it (a private folder's by the file of its name in it), when it is
// a file of the watched folder; counts a write into it where `write` says
// so.
void Observe(int descriptor, bool write = true)
{
    if (!watching || descriptor <= 2)
        return;
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    if (length <= 0)
        return;
    const std::string file(path, static_cast<std::size_t>(length));
    if (!InWatchedFolder(file))
        return;
    if (write)
        ++writes;
    struct stat status {};
    if (::fstat(descriptor, &status) == 0)
        Take(status);
    DIR* folder = ::opendir(watchedFolder.c_str());
    if (!folder)
        return;
    for (const dirent* entry; (entry = ::readdir(folder)) != nullptr;) {
        if (std::strncmp(entry->d_name, kTemporaryPrefix, sizeof kTemporaryPrefix - 1) != 0 ||
            ::fstatat(::dirfd(folder), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        const std::string inFolder = std::string(entry->d_name) + "/" + entry->d_name;
        if (!S_ISDIR(status.st_mode) ||
            ::fstatat(::dirfd(folder), inFolder.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0)
            Take(status);
    }
    ::closedir(folder);
}

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

} // namespace

FolderWriteWatch::FolderWriteWatch(const std::string& folder)
{
    watchedFolder = std::filesystem::canonical(folder).string() + "/";
    writes = 0;
    permissionsSeen = 0;
    ownersSeen.clear();
    watching = true;
}

FolderWriteWatch::~FolderWriteWatch()
{
    watching = false;
}

int FolderWriteWatch::Writes() const
{
    return writes;
}

mode_t FolderWriteWatch::PermissionsSeen() const
{
    return permissionsSeen;
}

std::set<std::pair<uid_t, gid_t>> FolderWriteWatch::OwnersSeen() const
{
    return ownersSeen;
}

} // namespace testing_support

// In front of the C library's calls: the program's writes, the database
// engine's (write and pwrite64) and Qt's, and every change of a file's mode
// (fchmod), all come here first.
extern "C" ssize_t write(int descriptor, const void* bytes, size_t count)
{
    static const auto next = testing_support::Next<ssize_t (*)(int, const void*, size_t)>("write");
    testing_support::Observe(descriptor);
    return next(descriptor, bytes, count);
}

extern "C" ssize_t pwrite64(int descriptor, const void* bytes, size_t count, off64_t offset)
{
    static const auto next = testing_support::Next<ssize_t (*)(int, const void*, size_t, off64_t)>("pwrite64");
    testing_support::Observe(descriptor);
    return next(descriptor, bytes, count, offset);
}

// The mode a file had before it is changed: a file made more open than its
// final mode and only then narrowed is seen so, before its first byte.
extern "C" int fchmod(int descriptor, mode_t mode)
{
    static const auto next = testing_support::Next<int (*)(int, mode_t)>("fchmod");
    testing_support::Observe(descriptor, false);
    return next(descriptor, mode);
}
