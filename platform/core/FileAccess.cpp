#include "platform/core/FileAccess.h"

#include "platform/core/ReplacementFile.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <system_error>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr int kMaxLinks = 40;

LinkJudgedHook linkJudgedHook = nullptr;

// Where the symbolic link that `link` (a descriptor of the link itself)
// holds leads, read from that very link; false when it cannot be read.
bool ReadLink(int link, fs::path& target)
{
    std::string text(PATH_MAX, '\0');
    const ssize_t n = ::readlinkat(link, "", text.data(), text.size());
    if (n < 0 || static_cast<std::size_t>(n) == text.size())
        return false;
    text.resize(static_cast<std::size_t>(n));
    target = text;
    return true;
}

} // namespace

bool OthersInSharedStickyFolder(const std::string& path, uid_t owner)
{
    struct stat folder {};
    if (::stat(FolderOf(path).c_str(), &folder) != 0)
        return false;
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
    return shared && owner != ::geteuid() && owner != folder.st_uid;
}

bool InFolderOthersMayWrite(const std::string& path)
{
    struct stat folder {};
    return ::stat(FolderOf(path).c_str(), &folder) == 0 && OthersMayWriteFolder(folder);
}

bool OthersMayWriteFolder(const struct stat& folder)
{
    // Another user may give themselves write to their folder at any moment,
    // whatever its mode says now.
    const bool anotherUsersFolder = folder.st_uid != ::geteuid() && folder.st_uid != 0;
    return (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 || anotherUsersFolder;
}

std::string FolderOf(const std::string& path)
{
    const fs::path folder = fs::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

std::string LinkedFile(const std::string& path, int* refusal)
{
    fs::path file = path;
    int why = 0;
    for (int hops = 0;; ++hops) {
        // The link is judged and read through one descriptor of it, so that
        // where it leads is what the link judged holds, whatever another
        // user puts at its name meanwhile.
        const int link = ::open(file.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
        struct stat status {};
        const bool isLink = link >= 0 && ::fstat(link, &status) == 0 && S_ISLNK(status.st_mode);
        if (isLink && hops == kMaxLinks)
            why = ELOOP;
        else if (isLink && status.st_uid != ::geteuid() && status.st_uid != 0 && InFolderOthersMayWrite(file.string()))
            why = kOthersLink;
        if (isLink && why == 0 && linkJudgedHook)
            linkJudgedHook(file.string());
        fs::path next;
        const bool read = isLink && why == 0 && ReadLink(link, next);
        if (link >= 0)
            ::close(link);
        if (!read)
            break;
        file = next.is_absolute() ? next : file.parent_path() / next;
    }
    if (refusal)
        *refusal = why;
    return why != 0 ? std::string() : file.string();
}

LinkJudgedHook SetLinkJudgedHook(LinkJudgedHook hook)
{
    return std::exchange(linkJudgedHook, hook);
}

int WriteRefusal(const std::string& path)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    if ((status.st_mode & 0222) == 0)
        return kReadOnlyFile;
    if (OthersInSharedStickyFolder(path, status.st_uid))
        return kOthersFile;
    // By the ids the program writes with.
    if (faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0)
        return 0;
    return errno == EACCES || errno == EPERM ? kNotThisUsersFile : errno;
}

bool WritesInPlaceAt(const std::string& path, InPlace into)
{
    return into == InPlace::AnyWritableFile || !InFolderOthersMayWrite(path);
}

int InPlaceRefusal(const std::string& path, InPlace into)
{
    struct stat status {};
    if (stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return 0;
    return InPlaceRefusalForOwner(status.st_uid, into);
}

int InPlaceRefusalForOwner(uid_t owner, InPlace into)
{
    return into == InPlace::AnyWritableFile || owner == ::geteuid() ? 0 : kNotOwnFileInPlace;
}

int RefusalOfWhatOthersPut(const std::string& path, InPlace into)
{
    int refusal = 0;
    const std::string target = LinkedFile(path, &refusal);
    struct stat status {};
    if (refusal != 0 || ::lstat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return refusal == kOthersLink ? refusal : 0;
    if (OthersInSharedStickyFolder(target, status.st_uid))
        return kOthersFile;
    return status.st_nlink > 1 && WritesInPlaceAt(target, into) ? InPlaceRefusalForOwner(status.st_uid, into) : 0;
}

int ReplaceFileContents(const std::string& path, const std::string& bytes, InPlace inPlace)
{
    int refusal = 0;
    const std::string target = LinkedFile(path, &refusal);
    if (refusal == 0)
        refusal = NotARegularFile(target);
    if (refusal == 0)
        refusal = WriteRefusal(target);
    if (refusal != 0)
        return refusal;
    RemoveLeftoversBeside(target);
    ReplacementFile file(target, "", inPlace);
    // A folder that takes no new file may hold a file that this user may
    // write (as a shared installation leaves it): it is written in place,
    // but not at a name the program chose in a folder others may write.
    if (file.Error() != 0) {
        if (!file.Examined().present || !WritesInPlaceAt(target, inPlace))
            return file.Error();
        refusal = InPlaceRefusal(target, inPlace);
        return refusal != 0 ? refusal : WriteInPlace(target, bytes, file.Examined(), inPlace);
    }
    if (file.WritesInPlace() && (refusal = InPlaceRefusal(target, inPlace)) != 0)
        return refusal;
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
    case kOthersLink:
        return "it is a link of another user in a folder others may write";
    case kOthersFile:
        return "it is a file of another user in a folder others may write";
    case kNotOwnFileInPlace:
        return "it would be written in place (it has other names, or its folder takes no new file) and is "
               "another user's file";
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
