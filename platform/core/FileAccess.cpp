#include "platform/core/FileAccess.h"

#include "platform/core/ReplacementFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;

} // namespace

std::string FolderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

std::string LinkedFile(const std::string& path)
{
    fs::path file = path;
    std::error_code ec;
    for (int hops = 0; fs::is_symlink(file, ec); ++hops) {
        if (hops == kMaxLinks)
            return "";
        const fs::path next = fs::read_symlink(file, ec);
        if (ec)
            break;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    return file.string();
}

int WriteRefusal(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    if ((status.st_mode & 0222) == 0)
        return kReadOnlyFile;
    // By the ids the program writes with.
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return 0;
    return errno == EACCES || errno == EPERM ? kNotThisUsersFile : errno;
}

int ReplaceFileContents(const std::string& path, const std::string& bytes)
{
    const std::string target = LinkedFile(path);
    if (target.empty())
        return ELOOP;
    if (const int refusal = NotARegularFile(target))
        return refusal;
    if (const int refusal = WriteRefusal(target))
        return refusal;
    RemoveLeftoversBeside(target);
    ReplacementFile file(target);
    // A folder that takes no new file may hold a file that this user may
    // write (as a shared installation leaves it): it is written in place.
    if (file.Error() != 0)
        return file.Examined().present ? WriteInPlace(target, bytes, file.Examined()) : file.Error();
    const int error = file.Write(bytes);
    return error != 0 ? error : file.ReplaceTarget();
}

std::string FileErrorText(int error)
{
    switch (error) {
    case 0:
        return "";
    case kReadOnlyFile:
        return "it is read-only";
    case kNotThisUsersFile:
        return "this user may not write it";
    case kReplacedMeanwhile:
        return "it was replaced by another file while it was being saved";
    case ELOOP:
        return "too many symbolic links";
    case EISDIR:
    case ENODEV:
        return "it is not a regular file";
    default:
        return std::strerror(error);
    }
}

} // namespace platform
