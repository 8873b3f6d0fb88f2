// What a write meets when its target's name comes to stand for another file
// between the check and the write (a link, or another file, put there by
// another process), what a lock opens, and what a write leaves when its
// folder is renamed while it is under way.

#include "platform/core/FileAccess.h"
#include "platform/core/FileIdentity.h"
#include "platform/core/PathLock.h"
#include "platform/core/ReplacementFile.h"
#include "tests/support/FilesOnDisk.h"
#include "tests/support/OpenWatch.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testing_support::FolderListing;
using testing_support::OpenWatch;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace {

using namespace std::chrono_literals;

platform::FileIdentity IdentityAt(const std::string& path)
{
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 ? platform::IdentityOf(status) : platform::FileIdentity{};
}

class SwappedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "orvamis-swapped-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern + "/";
    }
    void TearDown() override
    {
        platform::SetBeforeReplaceHook(nullptr);
        platform::SetBeforeLockOpenHook(nullptr);
        fs::remove_all(folder_);
    }

    std::string folder_;
};

// What another process puts at a file's name, and the file of the saver's
// that it makes the name stand for.
struct Swap {
    const char* what;
    void (*put)(const std::string& name, const std::string& saversFile);
};
const Swap kSwaps[] = {
    {"a link to the saver's file",
     [](const std::string& name, const std::string& saversFile) {
         ::unlink(name.c_str());
         ::symlink(saversFile.c_str(), name.c_str());
     }},
    {"the saver's file moved over it",
     [](const std::string& name, const std::string& saversFile) { ::rename(saversFile.c_str(), name.c_str()); }},
};

const Swap* gSwap = nullptr;
std::string gSwappedName;
std::string gSaversFile;

// Puts the swap in place once, just before the new content takes the
// name's place.
void SwapTheName(const std::string&)
{
    platform::SetBeforeReplaceHook(nullptr);
    gSwap->put(gSwappedName, gSaversFile);
}

// Puts the swap in place once, just after a lock examined the name.
void SwapTheNameBeforeTheLockOpensIt(const std::string&)
{
    platform::SetBeforeLockOpenHook(nullptr);
    gSwap->put(gSwappedName, gSaversFile);
}

// A file with two names is written in place. Where its name comes to stand
// for another file between the check and the write (here a private file of
// the saver's that has two names too, as in a hard-link snapshot), nothing
// is written, neither into that file nor into the file examined, and the
// write says why; nothing is left beside them.
TEST_F(SwappedFileTest, AWriteInPlaceWritesOnlyTheFileItExamined)
{
    for (const Swap& swap : kSwaps) {
        SCOPED_TRACE(swap.what);
        fs::remove_all(folder_);
        fs::create_directory(folder_);
        const std::string file = folder_ + "report.pdf";
        WriteBytes(file, "%PDF-1.4 the user's");
        fs::create_hard_link(file, folder_ + "copy of the report.pdf");
        gSaversFile = folder_ + "private.txt";
        WriteBytes(gSaversFile, "the saver's own");
        ::chmod(gSaversFile.c_str(), 0600);
        fs::create_hard_link(gSaversFile, folder_ + "private snapshot.txt");
        gSwap = &swap;
        gSwappedName = file;

        platform::SetBeforeReplaceHook(SwapTheName);
        EXPECT_EQ(platform::ReplaceFileContents(file, "%PDF-1.4 new"), platform::kReplacedMeanwhile);
        EXPECT_EQ(ReadBytes(folder_ + "private snapshot.txt"), "the saver's own");
        EXPECT_EQ(ReadBytes(folder_ + "copy of the report.pdf"), "%PDF-1.4 the user's");
        for (const std::string& name : FolderListing(folder_))
            EXPECT_FALSE(name.starts_with(".orvamis-saving-")) << name;
    }
    EXPECT_EQ(platform::FileErrorText(platform::kReplacedMeanwhile),
              "it was replaced by another file while it was being saved");
}

// A file replaced by a move is put only in the place of the file that was
// locked: where another file took the name after the lock was taken, it is
// left as it is, and so it is where the replacement examined that other
// file already.
TEST_F(SwappedFileTest, AReplacementTakesOnlyThePlaceOfTheLockedFile)
{
    const std::string file = folder_ + "machine.dat";
    WriteBytes(file, "the locked file");
    const platform::PathLock lock(file, 0ms);
    ASSERT_EQ(lock.Status(), platform::PathLock::State::Held);
    EXPECT_EQ(lock.Held(), IdentityAt(file));
    WriteBytes(folder_ + "another", "another program's file");
    fs::rename(folder_ + "another", file);

    {
        platform::ReplacementFile replacement(file);
        ASSERT_EQ(replacement.Error(), 0);
        ASSERT_EQ(replacement.Write("the new content"), 0);
        EXPECT_EQ(replacement.ReplaceTarget(lock.Held()), platform::kReplacedMeanwhile);
    }
    EXPECT_EQ(ReadBytes(file), "another program's file");
    EXPECT_EQ(FolderListing(folder_), std::vector<std::string>{"machine.dat"});
}

// A lock is taken on a folder, reached through a link the user chose, or on
// a regular file by its own name; a link at a file's name, a device node and
// a named pipe are neither opened nor locked, and nothing is held of them.
TEST_F(SwappedFileTest, ALockOpensOnlyAFolderOrARegularFile)
{
    using State = platform::PathLock::State;
    const std::string file = folder_ + "machine.dat";
    WriteBytes(file, "a file");
    fs::create_directory(folder_ + "work");
    fs::create_directory_symlink(folder_ + "work", folder_ + "work link");
    EXPECT_EQ(platform::PathLock(file, 0ms).Held(), IdentityAt(file));
    const platform::PathLock folderLock(folder_ + "work link", 0ms);
    EXPECT_EQ(folderLock.Status(), State::Held);
    EXPECT_EQ(folderLock.Held(), IdentityAt(folder_ + "work"));

    fs::create_symlink(file, folder_ + "link.dat");
    ASSERT_EQ(::mkfifo((folder_ + "pipe.dat").c_str(), 0600), 0);
    std::vector<std::pair<std::string, std::string>> refused = {{folder_ + "link.dat", file},
                                                                {folder_ + "pipe.dat", folder_ + "pipe.dat"}};
    struct stat null {};
    const bool device = ::geteuid() == 0 && ::stat("/dev/null", &null) == 0 &&
                        ::mknod((folder_ + "device.dat").c_str(), S_IFCHR | 0666, null.st_rdev) == 0;
    if (device)
        refused.emplace_back(folder_ + "device.dat", folder_ + "device.dat");
    for (const auto& [name, reached] : refused) {
        SCOPED_TRACE(name);
        const OpenWatch watch(reached);
        ASSERT_TRUE(watch.Watching());
        const platform::PathLock lock(name, 0ms);
        EXPECT_EQ(lock.Status(), State::Untaken);
        EXPECT_FALSE(lock.Held().present);
        EXPECT_FALSE(watch.Opened());
    }
    EXPECT_EQ(platform::PathLock(file, 0ms).Status(), State::Held);  // the link left it free
    if (!device)
        GTEST_SKIP() << "only root makes a device node (the link and the pipe were tried)";
}

// A lock opens the very file whose name it examined: where a link to a
// file of the saver's took the name between the look at it and the open,
// the file the link leads to is not opened (as a device node there would
// not be), and no lock is held.
TEST_F(SwappedFileTest, ALockOpensTheFileItExaminedNotALinkPutInItsPlace)
{
    gSwappedName = folder_ + "machine.dat";
    WriteBytes(gSwappedName, "the file examined");
    gSaversFile = folder_ + "private.txt";
    WriteBytes(gSaversFile, "the saver's own");
    gSwap = &kSwaps[0];  // a link to the saver's file
    const OpenWatch watch(gSaversFile);
    ASSERT_TRUE(watch.Watching());

    platform::SetBeforeLockOpenHook(SwapTheNameBeforeTheLockOpensIt);
    const platform::PathLock lock(gSwappedName, 0ms);
    EXPECT_FALSE(watch.Opened());
    EXPECT_EQ(lock.Status(), platform::PathLock::State::Untaken);
    EXPECT_FALSE(lock.Held().present);
    EXPECT_TRUE(fs::is_symlink(gSwappedName));
}

// Puts a new file in the place of gSwappedName, each time it is called, up
// to kEndlessSwaps times.
constexpr int kEndlessSwaps = 100000;
int gSwapsMade = 0;
void PutANewFileInTheNamesPlace(const std::string& path)
{
    if (gSwapsMade++ >= kEndlessSwaps)
        return;
    const std::string next = path + ".next";
    WriteBytes(next, "another file");
    fs::rename(next, path);
}

// Where another file takes the name's place each time the lock has opened
// the file it examined, the lock tries the next one only within its wait:
// it ends busy, however often the name changes.
TEST_F(SwappedFileTest, ALockWhoseNameKeepsTakingOtherFilesEndsWithItsWait)
{
    const std::string file = folder_ + "machine.dat";
    WriteBytes(file, "the file examined");
    gSwapsMade = 0;
    platform::SetBeforeLockOpenHook(PutANewFileInTheNamesPlace);
    const auto start = std::chrono::steady_clock::now();
    const platform::PathLock lock(file, 50ms);
    platform::SetBeforeLockOpenHook(nullptr);
    EXPECT_EQ(lock.Status(), platform::PathLock::State::Busy);
    EXPECT_FALSE(lock.Held().present);
    EXPECT_LT(gSwapsMade, kEndlessSwaps);
    EXPECT_GE(std::chrono::steady_clock::now() - start, 50ms);
}

// A write whose folder is renamed while it is under way fails (its file is
// not moved into the renamed folder under the old name), and its file, with
// the private folder it was made in, is removed from the folder it was made
// in, wherever that folder now is.
TEST_F(SwappedFileTest, AFileIsRemovedFromTheFolderItWasMadeInOnceThatIsRenamed)
{
    fs::create_directory(folder_ + "work");
    const std::string target = folder_ + "work/machine.dat";
    {
        platform::ReplacementFile replacement(target);
        ASSERT_EQ(replacement.Error(), 0);
        ASSERT_EQ(replacement.Write("the new content"), 0);
        ASSERT_EQ(FolderListing(folder_ + "work").size(), 1u);  // the private folder
        fs::rename(folder_ + "work", folder_ + "renamed");
        EXPECT_EQ(replacement.ReplaceTarget(), ENOENT);
        ASSERT_EQ(FolderListing(folder_ + "renamed").size(), 1u);
    }
    EXPECT_TRUE(FolderListing(folder_ + "renamed").empty());
    EXPECT_FALSE(fs::exists(target));
}

} // namespace
