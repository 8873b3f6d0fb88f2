#include "platform/core/ReplacementFile.h"

#include "platform/core/FileAccess.h"
#include "platform/core/FileIdentity.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Temporary files are named kTempNamePrefix + the identity of the process
// space of the writer (kSpaceIdDigits lowercase hex digits) + "-" + the
// process ID + "-" + two numbers that make the name unique.
constexpr std::string_view kTempNamePrefix = ".orvamis-saving-";
constexpr std::size_t kSpaceIdDigits = 16;

// The first line of a file, "" when it cannot be read.
std::string FirstLine(const char* path)
{
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The identity of a space that cannot be known, which no writer takes for
// its own.
std::string UnknownSpaceId()
{
    return std::string(kSpaceIdDigits, '0');
}

// What tells process IDs apart: this boot of this machine and the pid
// namespace of this process (a container, `unshare --pid`), as hex digits.
// The same process ID in another space is another process, so a writer only
// ever judges the temporary files of its own space. Taken afresh for every
// name: a forked process may live in a namespace of its own.
std::string ProcessSpaceId()
{
    const std::string bootId = FirstLine("/proc/sys/kernel/random/boot_id");
    struct stat pidNamespace {};
    if (bootId.empty() || ::stat("/proc/self/ns/pid", &pidNamespace) != 0)
        return UnknownSpaceId();
    // 64-bit FNV-1a over both, so that the name stays short.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bootId + "/" + std::to_string(pidNamespace.st_ino)) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ULL;
    }
    char digits[kSpaceIdDigits + 1];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

// A name for a new file that no other write of this process uses; the
// exclusive create still refuses a name that exists.
std::string TempName()
{
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    return std::string(kTempNamePrefix) + ProcessSpaceId() + "-" + std::to_string(::getpid()) + "-" +
           std::to_string(ticks % 1000000007ULL) + "-" + std::to_string(counter++);
}

// True when text is a number as std::to_string writes one: decimal digits
// without a leading zero.
bool IsWrittenNumber(std::string_view text)
{
    return !text.empty() && (text[0] != '0' || text.size() == 1) &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The process ID in a temporary file name exactly of the form above with
// the space `spaceId`; 0 for any other name.
pid_t WriterOfTempName(std::string_view name, const std::string& spaceId)
{
    const std::string head = std::string(kTempNamePrefix) + spaceId + "-";
    if (!name.starts_with(head))
        return 0;
    name.remove_prefix(head.size());
    // The process ID and the two unique numbers.
    const std::size_t firstDash = name.find('-');
    const std::size_t secondDash = name.find('-', firstDash == name.npos ? name.npos : firstDash + 1);
    if (secondDash == name.npos)
        return 0;
    const std::string_view pidText = name.substr(0, firstDash);
    if (!IsWrittenNumber(pidText) || !IsWrittenNumber(name.substr(firstDash + 1, secondDash - firstDash - 1)) ||
        !IsWrittenNumber(name.substr(secondDash + 1)))
        return 0;
    pid_t pid = 0;
    const auto [rest, failure] = std::from_chars(pidText.data(), pidText.data() + pidText.size(), pid);
    return failure == std::errc{} && rest == pidText.data() + pidText.size() ? pid : 0;
}

// Saves of earlier versions of the program had the database engine write
// the temporary file by its name, with its rollback journal beside it under
// that name followed by this; a save killed while it wrote its rows left
// both in the target's folder.
constexpr std::string_view kJournalSuffix = "-journal";

// True when what bears a temporary name of this form can no longer be in
// use: one of this process's own space made by this process or by a process
// of this space that has ended. One of another machine or pid namespace,
// which may be a write in progress there, or any other name, is never a
// leftover.
bool LeftBehind(std::string_view name, const std::string& spaceId)
{
    const pid_t pid = WriterOfTempName(name, spaceId);
    if (pid <= 0)
        return false;
    if (pid == ::getpid())
        return true;
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

int WriteBuffer(int descriptor, const char* data, std::size_t size)
{
    for (std::size_t written = 0; written < size;) {
        const ssize_t n = ::write(descriptor, data + written, size - written);
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        written += static_cast<std::size_t>(n);
    }
    return 0;
}

int RenameStep(int fromFolder, const std::string& from, int toFolder, const std::string& to)
{
    return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 ? 0 : errno;
}

MoveStep currentMoveStep = RenameStep;
BeforeReplaceHook beforeReplaceHook = nullptr;
FileMadeHook fileMadeHook = nullptr;
FileMadeHook folderMadeHook = nullptr;

// True when the two statuses are of one file.
bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens the folder just made at `name` in `parent`, without following a
// link, and only where it belongs to the user the program writes as, or to
// the owner of a `parent` in which nobody else may put a name (a file
// system that shows every file as its mounting user's): another user's
// folder that took the name in the moment between the making and the
// opening is refused (kReplacedMeanwhile), the folder owner's too where
// others may write it, since the owner of a sticky folder may move any name
// in it aside. A folder of this user's that the
// umask left without read, write or search for its owner gets them (its
// set-group-ID bit kept, which gives new files the group of `parent`). The
// descriptor, or -1 with the reason in `error`.
int OpenPrivateFolder(int parent, const std::string& name, int& error)
{
    const int folder = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0) {
        error = errno;
        return -1;
    }
    struct stat status {};
    struct stat parentStatus {};
    if (::fstat(folder, &status) != 0 || ::fstat(parent, &parentStatus) != 0) {
        error = errno;
    } else if (status.st_uid != ::geteuid() &&
               (status.st_uid != parentStatus.st_uid || OthersMayWriteFolder(parentStatus))) {
        error = kReplacedMeanwhile;
    } else {
        if (status.st_uid == ::geteuid() && (status.st_mode & S_IRWXU) != S_IRWXU)
            (void)::fchmod(folder, (status.st_mode & 07000) | S_IRWXU);
        error = 0;
        return folder;
    }
    ::close(folder);
    return -1;
}

// Removes the private folder `folder` (a descriptor of it), found at `name`
// in `parent`, with the file of that same name in it unless `keepFile`: a
// folder that holds anything else stays, and so does whatever else stands
// at that name now. Errors are passed over.
void RemovePrivateFolder(int parent, int folder, const std::string& name, bool keepFile)
{
    if (!keepFile)
        (void)::unlinkat(folder, name.c_str(), 0);
    struct stat made {};
    struct stat atName {};
    if (::fstat(folder, &made) == 0 && ::fstatat(parent, name.c_str(), &atName, AT_SYMLINK_NOFOLLOW) == 0 &&
        SameFile(made, atName))
        (void)::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
}

// The mode the umask gives a new file (of 0666), with read and write for its
// owner, so that a file the program made is always its owner's to write
// again.
mode_t NewFileMode()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with("Umask:"))
            return (0666 & ~static_cast<mode_t>(std::stoul(line.substr(6), nullptr, 8))) | 0600;
    }
    // Without /proc the mask can only be read by setting it.
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return (0666 & ~mask) | 0600;
}

// Gives the file at descriptor, still empty and its owner's alone, the owner
// and group of the regular file whose status is given as far as this user
// may set them, then that file's mode with read and write for its owner (a
// new file's mode where the status is of no regular file); returns the
// exact mode the file is to have in the end.
mode_t TakeOwnerAndModeOf(int descriptor, const struct stat& status)
{
    if (!S_ISREG(status.st_mode)) {
        const mode_t mode = NewFileMode();
        (void)::fchmod(descriptor, mode);
        return mode;
    }
    // Where this user may not give the file away, the group alone may still
    // be kept. A change of owner clears the set-id bits, which the exact
    // mode puts back in the end.
    if (::fchown(descriptor, status.st_uid, status.st_gid) != 0)
        (void)::fchown(descriptor, static_cast<uid_t>(-1), status.st_gid);
    (void)::fchmod(descriptor, (status.st_mode & 0777) | 0600);
    return status.st_mode & 07777;
}

// The whole content of the open file, from its start; 0 or the reason.
int ReadAllBytes(int descriptor, std::string& bytes)
{
    bytes.clear();
    char buffer[64 * 1024];
    for (ssize_t n; (n = ::pread(descriptor, buffer, sizeof buffer, static_cast<off_t>(bytes.size()))) != 0;) {
        if (n < 0)
            return errno;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return 0;
}

// Why what a name stands for now (status, a final symbolic link not
// followed) is not to be written as the file `expected` that was examined
// or locked before: 0, EISDIR for a folder, ENODEV for a device, pipe or
// socket, kReplacedMeanwhile for another file or a link in its place. Where
// nothing is expected, any regular file is written, and a link is not.
int NotTheExpectedFile(const struct stat& status, const FileIdentity& expected)
{
    if (S_ISDIR(status.st_mode))
        return EISDIR;
    if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode))
        return ENODEV;
    if (expected.present && IdentityOf(status) != expected)
        return kReplacedMeanwhile;
    return S_ISREG(status.st_mode) ? 0 : ENODEV;
}

// The whole text as the file's content, from its start, on the disk; 0 or
// the reason.
int Overwrite(int descriptor, const std::string& text)
{
    if (::lseek(descriptor, 0, SEEK_SET) != 0)
        return errno;
    const int error = WriteAllBytes(descriptor, text);
    if (error != 0)
        return error;
    if (::ftruncate(descriptor, static_cast<off_t>(text.size())) != 0)
        return errno;
    return ::fsync(descriptor) == 0 ? 0 : errno;
}

// Puts bytes in the place of the content of the regular file that
// `examined` (a descriptor of OpenNameItself, of the file whose status is
// given) holds, as WriteInPlace does, where `into` lets that file take it.
int WriteInPlaceOf(int examined, const struct stat& status, const std::string& bytes, InPlace into)
{
    if (const int refusal = InPlaceRefusalForOwner(status.st_uid, into))
        return refusal;
    const int descriptor = ReopenExamined(examined, O_RDWR);
    if (descriptor < 0)
        return errno;
    // Nothing is written over content that could not be kept.
    std::string old;
    int error = ReadAllBytes(descriptor, old);
    if (error == 0) {
        error = Overwrite(descriptor, bytes);
        if (error != 0)
            (void)Overwrite(descriptor, old);
        // A write by any user but root clears the set-group-ID bit of a
        // file its group may run (and a set-user-ID bit): the file's exact
        // mode is put back, as far as this user may set it.
        (void)::fchmod(descriptor, status.st_mode & 07777);
    }
    if (::close(descriptor) != 0 && error == 0)
        error = errno;
    return error;
}

} // namespace

ReplacementFile::ReplacementFile(std::string target, const std::string& permissionsOf, InPlace inPlace)
    : target_(std::move(target)), inPlace_(inPlace)
{
    // The target is the file its name stands for, links followed: a link
    // found here now took its place.
    struct stat targetStatus {};
    if (::lstat(target_.c_str(), &targetStatus) == 0) {
        error_ = S_ISLNK(targetStatus.st_mode) ? kReplacedMeanwhile : NotTheExpectedFile(targetStatus, {});
        // Judged on the file examined, whose owner and mode the new file
        // would take: another user's file put at the name since a writer
        // looked at it.
        if (error_ == 0 && OthersInSharedStickyFolder(target_, targetStatus.st_uid))
            error_ = kOthersFile;
        if (error_ == 0)
            examined_ = IdentityOf(targetStatus);
    }
    if (error_ == 0) {
        folder_ = ::open(FolderOf(target_).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_ < 0)
            error_ = errno;
    }
    for (int attempt = 0; error_ == 0 && attempt < 20; ++attempt) {
        const std::string name = TempName();
        if (::mkdirat(folder_, name.c_str(), 0700) != 0) {
            if (errno != EEXIST)
                error_ = errno;
            continue;
        }
        name_ = name;
        if (folderMadeHook)
            folderMadeHook((fs::path(FolderOf(target_)) / name_).string());
        privateFolder_ = OpenPrivateFolder(folder_, name_, error_);
        if (error_ != 0)
            return;
        descriptor_ = ::openat(privateFolder_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                               0600);
        if (descriptor_ < 0) {
            error_ = errno;
            return;
        }
        path_ = (fs::path(FolderOf(target_)) / name_ / name_).string();
        struct stat modelStatus = targetStatus;
        if (!permissionsOf.empty() && ::stat(permissionsOf.c_str(), &modelStatus) != 0)
            modelStatus = {};
        if (!permissionsOf.empty() && S_ISREG(modelStatus.st_mode))
            model_ = IdentityOf(modelStatus);
        // Another user's file at a name the program chose may have been put
        // there for the write to take its owner and mode: the new file is
        // this user's, with a new file's mode.
        if (permissionsOf.empty() && inPlace_ == InPlace::OwnFileOnly && targetStatus.st_uid != ::geteuid())
            modelStatus = {};
        finalMode_ = TakeOwnerAndModeOf(descriptor_, modelStatus);
        if (fileMadeHook)
            fileMadeHook(path_);
        return;
    }
    if (error_ == 0)
        error_ = EEXIST;
}

ReplacementFile::~ReplacementFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
    // A file not moved into its target's place, from the folder it was made
    // in, wherever that folder is now.
    if (privateFolder_ >= 0) {
        RemovePrivateFolder(folder_, privateFolder_, name_, false);
        ::close(privateFolder_);
    }
    if (folder_ >= 0)
        ::close(folder_);
}

int ReplacementFile::Write(const std::string& bytes)
{
    return descriptor_ < 0 ? EBADF : WriteAllBytes(descriptor_, bytes);
}

int ReplacementFile::CopyFrom(const std::string& source, const FileIdentity& expected)
{
    if (descriptor_ < 0)
        return EBADF;
    // Opened without following a final link and without waiting for a pipe's
    // writer, then judged as the file that was opened.
    const int from = ::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (from < 0)
        return errno == ELOOP ? kReplacedMeanwhile : errno;
    struct stat status {};
    int error = ::fstat(from, &status) == 0 ? NotTheExpectedFile(status, expected) : errno;
    // A copy of the file whose owner and mode it took, and of no other.
    if (error == 0 && model_.present && IdentityOf(status) != model_)
        error = kReplacedMeanwhile;
    char buffer[64 * 1024];
    for (ssize_t n; error == 0 && (n = ::read(from, buffer, sizeof buffer)) != 0;)
        error = n < 0 ? errno : WriteBuffer(descriptor_, buffer, static_cast<std::size_t>(n));
    ::close(from);
    return error;
}

int ReplacementFile::ReplaceTarget(const FileIdentity& locked)
{
    if (descriptor_ < 0)
        return error_ != 0 ? error_ : EBADF;
    if (beforeReplaceHook)
        beforeReplaceHook(path_);
    const FileIdentity& expected = locked.present ? locked : examined_;
    struct stat status {};
    const int target = OpenNameItself(target_, status);
    if (target < 0 && errno != ENOENT)
        return errno;
    int error = target < 0 ? 0 : NotTheExpectedFile(status, expected);
    // Only the file examined or locked is written in place, the very one
    // just examined anew.
    const bool inPlace =
        error == 0 && target >= 0 && expected.present && status.st_nlink > 1 && WritesInPlaceAt(target_, inPlace_);
    if (inPlace) {
        std::string bytes;
        error = ReadAllBytes(descriptor_, bytes);
        if (error == 0)
            error = WriteInPlaceOf(target, status, bytes, inPlace_);
    }
    // The file locked may be another than the one examined when this object
    // was made (another save that came since, or whatever stood at the
    // name for that moment): the new file takes the owner and mode of the
    // very file it replaces.
    if (error == 0 && !inPlace && target >= 0 && locked.present && IdentityOf(status) != examined_)
        finalMode_ = TakeOwnerAndModeOf(descriptor_, status);
    if (target >= 0)
        ::close(target);
    if (error != 0 || inPlace)
        return error;
    (void)::fchmod(descriptor_, finalMode_);
    error = ::fsync(descriptor_) == 0 ? 0 : errno;
    if (::close(descriptor_) != 0 && error == 0)
        error = errno;
    descriptor_ = -1;
    if (error == 0)
        error = FolderStillAtItsName();
    // From the private folder, which no other user may enter, into the
    // target's folder as it was examined.
    if (error == 0)
        error = currentMoveStep(privateFolder_, name_, folder_, fs::path(target_).filename().string());
    if (error != 0)
        return error;
    RemovePrivateFolder(folder_, privateFolder_, name_, true);
    ::close(privateFolder_);
    privateFolder_ = -1;
    // The new name is durable once the folder is on the disk; a file system
    // that cannot sync folders has nothing more to offer.
    const int folder = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        (void)::fsync(folder);
        ::close(folder);
    }
    return 0;
}

int ReplacementFile::FolderStillAtItsName() const
{
    struct stat made {};
    struct stat atName {};
    if (::fstat(folder_, &made) != 0)
        return errno;
    return ::stat(FolderOf(target_).c_str(), &atName) == 0 && SameFile(made, atName) ? 0 : ENOENT;
}

bool ReplacementFile::WritesInPlace() const
{
    struct stat status {};
    return examined_.present && ::lstat(target_.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           status.st_nlink > 1 && WritesInPlaceAt(target_, inPlace_);
}

void RemoveLeftoversBeside(const std::string& target)
{
    const std::string spaceId = ProcessSpaceId();
    if (spaceId == UnknownSpaceId())
        return;  // nothing can be told to be a leftover
    const int folder = ::open(FolderOf(target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return;
    std::error_code ec;
    std::error_code entryError;
    std::vector<std::string> files;
    std::vector<std::string> privateFolders;
    for (fs::directory_iterator it(FolderOf(target), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::string_view written = name;
        if (written.ends_with(kJournalSuffix))
            written.remove_suffix(kJournalSuffix.size());
        if (it->symlink_status(entryError).type() == fs::file_type::directory) {
            if (LeftBehind(name, spaceId))
                privateFolders.push_back(name);
        } else if (LeftBehind(written, spaceId) && it->is_regular_file(entryError)) {
            files.push_back(name);
        }
    }
    for (const std::string& name : files)
        (void)::unlinkat(folder, name.c_str(), 0);
    for (const std::string& name : privateFolders) {
        const int privateFolder = ::openat(folder, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (privateFolder >= 0) {
            RemovePrivateFolder(folder, privateFolder, name, false);
            ::close(privateFolder);
        }
    }
    ::close(folder);
}

int NotARegularFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode))
        return 0;
    return S_ISDIR(status.st_mode) ? EISDIR : ENODEV;
}

int WriteAllBytes(int descriptor, const std::string& text)
{
    return WriteBuffer(descriptor, text.data(), text.size());
}

int WriteInPlace(const std::string& path, const std::string& bytes, const FileIdentity& expected, InPlace into)
{
    struct stat status {};
    const int examined = OpenNameItself(path, status);
    if (examined < 0)
        return errno;
    int error = NotTheExpectedFile(status, expected);
    if (error == 0)
        error = WriteInPlaceOf(examined, status, bytes, into);
    ::close(examined);
    return error;
}

FileMadeHook SetFileMadeHook(FileMadeHook hook)
{
    const FileMadeHook previous = fileMadeHook;
    fileMadeHook = hook;
    return previous;
}

FileMadeHook SetFolderMadeHook(FileMadeHook hook)
{
    return std::exchange(folderMadeHook, hook);
}

MoveStep SetMoveStep(MoveStep step)
{
    const MoveStep previous = currentMoveStep;
    currentMoveStep = step ? step : RenameStep;
    return previous;
}

BeforeReplaceHook SetBeforeReplaceHook(BeforeReplaceHook hook)
{
    const BeforeReplaceHook previous = beforeReplaceHook;
    beforeReplaceHook = hook;
    return previous;
}

} // namespace platform
