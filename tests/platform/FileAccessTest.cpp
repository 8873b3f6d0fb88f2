#include "platform/core/FileAccess.h"
#include "platform/core/PathLock.h"
#include "platform/core/ReplacementFile.h"
#include "tests/support/FilesOnDisk.h"
#include "tests/support/OtherProcesses.h"
#include "tests/support/WriteWatch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <ios>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using testing_support::FolderListing;
using testing_support::ReadBytes;
using testing_support::StatusOf;
using testing_support::WriteBytes;
using testing_support::RunAsAnotherUser;
using testing_support::RunInAnotherProcess;

namespace {

// The umask of a scope; the one before comes back at its end.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(umask(mask)) {}
    ~Umask() { umask(previous_); }

private:
    mode_t previous_;
};

class FileAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "orvamis-files-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern + "/";
    }
    void TearDown() override
    {
        fs::permissions(folder_, fs::perms::owner_all);
        fs::remove_all(folder_);
    }
    // Lets other users reach the files of the folder, as a shared folder does.
    void ShareFolder() const { chmod(folder_.c_str(), 0755); }

    std::string folder_;
};

// Any name a folder takes (255 bytes at most) takes the bytes, a new file
// as an existing one, which is replaced whole (a new file moved over it,
// not written into); nothing else is left in the folder.
TEST_F(FileAccessTest, EveryNameAFolderTakesIsReplacedWhole)
{
    for (const std::string& name : {std::string(251, 'r') + ".pdf", std::string("report.pdf")}) {
        SCOPED_TRACE(name.size());
        const std::string path = folder_ + name;
        ASSERT_EQ(platform::ReplaceFileContents(path, "first"), 0);
        EXPECT_EQ(ReadBytes(path), "first");
        const ino_t before = StatusOf(path).st_ino;
        ASSERT_EQ(platform::ReplaceFileContents(path, "second"), 0);
        EXPECT_EQ(ReadBytes(path), "second");
        EXPECT_NE(StatusOf(path).st_ino, before);
        EXPECT_EQ(FolderListing(folder_).size(), 1u);
        fs::remove(path);
    }
}

// A write killed half-way (a print, the settings) leaves its file beside the
// target; the next write into that folder removes it, and only such files:
// another container's write in progress (its space identity differs) and a
// user's files named like the program's own (or as its earlier versions
// named theirs) stay.
TEST_F(FileAccessTest, AKilledWritesLeftoverGoesAtTheNextWrite)
{
    const std::string target = folder_ + "report.pdf";
    const std::string leftover = testing_support::LeaveAKilledWrite(target);
    ASSERT_FALSE(leftover.empty());
    const std::vector<std::string> kept = {testing_support::AnotherContainersName(leftover),
                                           ".orvamis-saving-notes.txt", ".orvamis-writing-a1B2c3"};
    for (const std::string& name : kept)
        WriteBytes(folder_ + name, "not a leftover of this machine");
    ASSERT_EQ(FolderListing(folder_).size(), kept.size() + 1);

    ASSERT_EQ(platform::ReplaceFileContents(target, "%PDF-1.4 a report"), 0);
    std::vector<std::string> expected = kept;
    expected.push_back("report.pdf");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderListing(folder_), expected);
}

// A new file has the mode the umask gives, and is always its owner's to
// read and write (a umask that takes that away would leave a file the next
// write refuses as read-only); a file replaced keeps its own mode whatever
// the umask, and (where root may set them) its owner and group, which the
// file being written has from before its first byte.
TEST_F(FileAccessTest, ANewFileTakesTheUmasksModeAndAReplacedOneKeepsItsOwn)
{
    struct Case {
        mode_t umask;
        mode_t newMode;
    };
    for (const Case c : {Case{077, 0600}, Case{002, 0664}, Case{022, 0644}, Case{0277, 0600}, Case{0222, 0644}}) {
        SCOPED_TRACE(c.umask);
        const Umask mask(c.umask);
        const std::string path = folder_ + "new.pdf";
        ASSERT_EQ(platform::ReplaceFileContents(path, "new"), 0);
        EXPECT_EQ(StatusOf(path).st_mode & 07777, c.newMode);
        ASSERT_EQ(chmod(path.c_str(), 0640), 0);
        ASSERT_EQ(platform::ReplaceFileContents(path, "again"), 0);
        EXPECT_EQ(StatusOf(path).st_mode & 07777, 0640u);
        fs::remove(path);
    }
    if (geteuid() != 0)
        GTEST_SKIP() << "only root gives a file to another user";
    const std::string path = folder_ + "users.pdf";
    WriteBytes(path, "the user's");
    ASSERT_EQ(chown(path.c_str(), testing_support::kOtherUserId, testing_support::kOtherUserId), 0);
    {
        const testing_support::FolderWriteWatch watch(folder_);
        ASSERT_EQ(platform::ReplaceFileContents(path, "root's print"), 0);
        EXPECT_GT(watch.Writes(), 0);
        EXPECT_EQ(watch.OwnersSeen(), (std::set<std::pair<uid_t, gid_t>>{
                                          {testing_support::kOtherUserId, testing_support::kOtherUserId}}));
    }
    EXPECT_EQ(StatusOf(path).st_uid, testing_support::kOtherUserId);
    EXPECT_EQ(StatusOf(path).st_gid, testing_support::kOtherUserId);
    EXPECT_EQ(ReadBytes(path), "root's print");
}

// A file no one may write by its mode is left as it is by every user, root
// included; a file writable by its mode that this user may not write (a
// colleague's) is refused as such. Nothing is left beside either.
TEST_F(FileAccessTest, AFileThatMayNotBeWrittenIsLeftAsItIs)
{
    const std::string readOnly = folder_ + "kept.pdf";
    WriteBytes(readOnly, "%PDF-1.4 kept");
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    const std::string colleagues = folder_ + "colleague.pdf";
    WriteBytes(colleagues, "%PDF-1.4 a colleague's");
    ASSERT_EQ(chmod(colleagues.c_str(), 0644), 0);
    ShareFolder();
    const auto listing = FolderListing(folder_);

    EXPECT_EQ(platform::ReplaceFileContents(readOnly, "new"), platform::kReadOnlyFile);
    EXPECT_EQ(platform::FileErrorText(platform::kReadOnlyFile), "it is read-only");
    int asUser = 0;
    int colleaguesFile = 0;
    const bool ran = RunAsAnotherUser([&] {
        asUser = platform::ReplaceFileContents(readOnly, "new");
        colleaguesFile = platform::ReplaceFileContents(colleagues, "new");
    });
    if (ran) {
        EXPECT_EQ(asUser, platform::kReadOnlyFile);
        EXPECT_EQ(colleaguesFile, platform::kNotThisUsersFile);
        EXPECT_EQ(platform::FileErrorText(platform::kNotThisUsersFile), "this user may not write it");
    }
    EXPECT_EQ(ReadBytes(readOnly), "%PDF-1.4 kept");
    EXPECT_EQ(ReadBytes(colleagues), "%PDF-1.4 a colleague's");
    EXPECT_EQ(FolderListing(folder_), listing);
    if (!ran)
        GTEST_SKIP() << "acting as another user needs root";
}

// True when writing bytes into path failed as the file size limit `limit`
// makes it fail (EFBIG), the limit standing in for a full disk. Run in a
// copy of the process, whose limit it is; as another user where asked (and
// this process is root).
bool FailsBeyondTheFileSizeLimit(const std::string& path, const std::string& bytes, rlim_t limit,
                                 bool asAnotherUser)
{
    return RunInAnotherProcess([&] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limited{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &limited) != 0)
            return false;
        int error = 0;
        const auto write = [&] { error = platform::ReplaceFileContents(path, bytes); };
        if (!asAnotherUser || !RunAsAnotherUser(write))
            write();
        return error == EFBIG;
    });
}

// A write that fails part way (no room for all of it) leaves the file as it
// was: in a folder that takes new files the file being written goes again
// and nothing is left beside the file; where the folder takes no new file
// and the file is written in place, its old content is put back.
TEST_F(FileAccessTest, AFailedWriteLeavesTheFileAsItWas)
{
    const std::string path = folder_ + "report.pdf";
    const std::string old = "%PDF-1.4 an earlier report";
    const std::string larger(16 * 1024, 'x');
    WriteBytes(path, old);
    const auto listing = FolderListing(folder_);
    EXPECT_TRUE(FailsBeyondTheFileSizeLimit(path, larger, 4096, false));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FolderListing(folder_), listing);

    // The folder takes no new file from the user who writes: root's own
    // folder for another user, else a folder made read-only.
    ASSERT_EQ(chmod(path.c_str(), 0666), 0);
    const ino_t file = StatusOf(path).st_ino;
    const bool asAnotherUser = geteuid() == 0;
    ASSERT_EQ(chmod(folder_.c_str(), asAnotherUser ? 0755 : 0555), 0);
    EXPECT_TRUE(FailsBeyondTheFileSizeLimit(path, larger, 4096, asAnotherUser));
    EXPECT_EQ(ReadBytes(path), old);
    EXPECT_EQ(FolderListing(folder_), listing);
    int inPlace = -1;
    const auto write = [&] { inPlace = platform::ReplaceFileContents(path, "%PDF-1.4 in place"); };
    if (!asAnotherUser || !RunAsAnotherUser(write))
        write();
    EXPECT_EQ(inPlace, 0);
    EXPECT_EQ(ReadBytes(path), "%PDF-1.4 in place");
    EXPECT_EQ(StatusOf(path).st_ino, file);
}

// A chain of symbolic links that does not end (here two links naming each
// other) is refused at once, and nothing is written anywhere.
TEST_F(FileAccessTest, AnEndlessChainOfLinksIsRefused)
{
    fs::create_symlink("b.pdf", folder_ + "a.pdf");
    fs::create_symlink("a.pdf", folder_ + "b.pdf");
    const auto listing = FolderListing(folder_);
    EXPECT_TRUE(RunInAnotherProcess([this] {
        alarm(10);  // a chain followed without end is a failure, not a hang
        return platform::LinkedFile(folder_ + "a.pdf").empty() &&
               platform::ReplaceFileContents(folder_ + "a.pdf", "report") == ELOOP;
    }));
    EXPECT_EQ(platform::FileErrorText(ELOOP), "too many symbolic links");
    EXPECT_EQ(FolderListing(folder_), listing);
}

// The settings file and a printed PDF are written so that a file kept
// private stays private on the way: at every write into its folder the file
// being written is open to no one the file keeps out, and under umask 002 a
// file of mode 0644 is never writable by its group.
TEST_F(FileAccessTest, APrivateFileStaysPrivateWhileItIsWritten)
{
    const std::string path = folder_ + "Orvamis.Ini";
    WriteBytes(path, "[Settings]\n");
    for (const testing_support::PrivateWrite& c : testing_support::kPrivateWrites) {
        SCOPED_TRACE(c.mode);
        ASSERT_EQ(chmod(path.c_str(), c.mode), 0);
        const Umask mask(c.umask);
        testing_support::FolderWriteWatch watch(folder_);
        EXPECT_EQ(platform::ReplaceFileContents(path, "[Settings]\nLanguage=1\n"), 0);
        EXPECT_GT(watch.Writes(), 0);
        EXPECT_EQ(watch.PermissionsSeen() & c.neverSeen, 0u) << std::oct << watch.PermissionsSeen();
        EXPECT_EQ(StatusOf(path).st_mode & 07777, c.mode);
    }
}

// A file with several names (hard links) is written in place, so that every
// name shows the new content and the file stays the one it was; a write in
// place that fails (its content cannot be forced to the disk) puts the old
// content back. Where forcing a new file's content to the disk fails, the
// file is not replaced and nothing is left beside it.
TEST_F(FileAccessTest, AFileWithSeveralNamesIsWrittenUnderEveryNameAndNothingUnflushedReplacesAFile)
{
    const std::string path = folder_ + "report.pdf";
    const std::string other = folder_ + "copy of the report.pdf";
    WriteBytes(path, "%PDF-1.4 first");
    fs::create_hard_link(path, other);
    const ino_t file = StatusOf(path).st_ino;
    ASSERT_EQ(platform::ReplaceFileContents(other, "%PDF-1.4 second"), 0);
    for (const std::string& name : {path, other}) {
        EXPECT_EQ(ReadBytes(name), "%PDF-1.4 second") << name;
        EXPECT_EQ(StatusOf(name).st_ino, file) << name;
    }
    const std::string alone = folder_ + "alone.pdf";
    WriteBytes(alone, "%PDF-1.4 alone");
    const auto listing = FolderListing(folder_);

    if (!RunInAnotherProcess([] { return testing_support::LetFlushesToTheDiskFail(); }))
        GTEST_SKIP() << "this system does not let a process filter its calls";
    for (const std::string& name : {other, alone}) {
        SCOPED_TRACE(name);
        const std::string old = ReadBytes(name);
        EXPECT_TRUE(RunInAnotherProcess([&] {
            platform::SetBeforeReplaceHook([](const std::string&) { testing_support::LetFlushesToTheDiskFail(); });
            return platform::ReplaceFileContents(name, "%PDF-1.4 never on the disk") == EIO;
        }));
        EXPECT_EQ(ReadBytes(name), old);
    }
    EXPECT_EQ(ReadBytes(path), "%PDF-1.4 second");
    EXPECT_EQ(StatusOf(other).st_ino, file);
    EXPECT_EQ(FolderListing(folder_), listing);
}

// A write in place judges what it opened, not the name it was given before:
// a name that has become a named pipe or a device since is left as it is,
// nothing written into it, and the write says it is not a regular file.
TEST_F(FileAccessTest, AWriteInPlaceWritesOnlyIntoARegularFile)
{
    const std::string pipe = folder_ + "report.pdf";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const int reader = open(pipe.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    EXPECT_EQ(platform::WriteInPlace(pipe, "%PDF-1.4 into a pipe"), ENODEV);
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0);
    close(reader);
    // A device every user may write, which takes the bytes and keeps none.
    EXPECT_EQ(platform::WriteInPlace("/dev/null", "%PDF-1.4 into a device"), ENODEV);
    EXPECT_EQ(platform::FileErrorText(ENODEV), "it is not a regular file");
}

// A lock that was waited for is on the file that its name stands for once
// it is held: where another file was moved over the name meanwhile (another
// copy's save put in place), that file is the one locked, and whoever comes
// next waits for it.
TEST_F(FileAccessTest, ALockWaitedForIsOnTheFileItsNameThenStandsFor)
{
    using namespace std::chrono_literals;
    using State = platform::PathLock::State;
    const std::string file = folder_ + "machine.dat";
    WriteBytes(file, "the first save");
    auto holder = std::make_unique<platform::PathLock>(file, 0ms);
    ASSERT_EQ(holder->Status(), State::Held);
    std::thread moveAndLetGo([&] {
        std::this_thread::sleep_for(200ms);
        WriteBytes(folder_ + "next", "the next save");
        fs::rename(folder_ + "next", file);
        holder.reset();
    });
    const platform::PathLock waiter(file, 10s);
    moveAndLetGo.join();
    EXPECT_EQ(waiter.Status(), State::Held);
    EXPECT_EQ(platform::PathLock(file, 100ms).Status(), State::Busy);
}

} // namespace
