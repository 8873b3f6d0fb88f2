// Saving into a folder that other users may write while one of them
// watches it and acts the moment the save's new file appears: they put a
// rollback journal of their own where the database engine would look for
// the new file's, or move the new file (or the folder it is made in) aside
// and put their own in its place. The saved file and its backup hold none
// of theirs and keep the saver's owner and mode; their files hold none of
// the design. Acting as another user needs root.

#include "tests/appfile/AppFileTestSupport.h"

#include "appfile/AppFileOnDisk.h"
#include "platform/core/FileAccess.h"
#include "tests/support/OtherProcesses.h"
#include "tests/support/SharedFolders.h"
#include "tests/support/WatchingUser.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using testing_support::kOtherUserId;
using testing_support::WatchingUser;

namespace appfile_test {
namespace {

// A journal of another user's, left "hot" (as a write killed in its
// transaction leaves one) by a database made from the program's template
// with a table of theirs added: played into a copy of the template, it
// puts their table there. Written without syncs, so that the engine plays
// every page it holds.
std::string TheirHotJournal(const std::string& scratch)
{
    const std::string theirs = scratch + "theirs.dat";
    WriteBytes(theirs, ReadBytes(gsTemplateDbPath));
    Execute(theirs, "CREATE TABLE Planted (Marker TEXT); INSERT INTO Planted VALUES ('their content')");
    const bool killed = testing_support::RunInAnotherProcess([&] {
        sqlite3* db = nullptr;
        return sqlite3_open(theirs.c_str(), &db) == SQLITE_OK &&
               sqlite3_exec(db, "PRAGMA synchronous = OFF; BEGIN; DROP TABLE Planted", nullptr, nullptr, nullptr) ==
                   SQLITE_OK;  // and ended there
    });
    return killed ? ReadBytes(theirs + "-journal") : "";
}

// Whether the file holds the other user's table.
bool HoldsTheirs(const std::string& file)
{
    return !Query(file, "SELECT name FROM sqlite_master WHERE name = 'Planted'").empty();
}

class WatchedFolderSaveTest : public ApplicationFileTest {
protected:
    void SetUp() override
    {
        ApplicationFileTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "acting as another user needs root";
        // The other user reaches the folders below.
        ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
        fs::create_directory(folder_.file("scratch"));
        journal_ = TheirHotJournal(folder_.file("scratch/"));
        ASSERT_FALSE(journal_.empty());
        // The journal does what it is made for: the engine plays it into a
        // copy of the template it opens for writing.
        const std::string copy = folder_.file("scratch/copy.dat");
        WriteBytes(copy, ReadBytes(gsTemplateDbPath));
        WriteBytes(copy + "-journal", journal_);
        ASSERT_NO_FATAL_FAILURE(Execute(copy, "SELECT Marker FROM Planted"));
        ASSERT_TRUE(HoldsTheirs(copy));
    }
    void TearDown() override
    {
        appfile::ForgetFileOnDisk();
        ApplicationFileTest::TearDown();
    }

    std::string journal_;
};

// The folder kinds others may write: for everyone with the sticky bit (as
// /tmp, here root's), a project folder of a group both users are in
// (set-group-ID, no sticky bit), and one that everyone may write.
bool MakeFolder(const std::string& path, mode_t mode)
{
    if (mode & S_ISVTX)
        return testing_support::MakeSharedStickyFolder(path, 0);
    return ::mkdir(path.c_str(), 0700) == 0 && ::chown(path.c_str(), 0, kOtherUserId) == 0 &&
           ::chmod(path.c_str(), mode) == 0;
}

// In each folder kind, a save of a file saved before, while the other user
// puts their journal beside what appears, or puts their own file (or
// folder) in its place: the save succeeds unasked, the file holds the
// design and none of theirs under its own owner, group and mode, the backup
// the previous save, and their files stay as they made them. So does the
// save of the window states of a file being left, which keeps no backup.
TEST_F(WatchedFolderSaveTest, NothingTheWatcherPutsGetsIntoTheSaveOrTakesItsPlace)
{
    struct Case {
        const char* folderName;
        mode_t folderMode;
        WatchingUser::Act act;
        bool leaving = false;  // the save of a file being left
    };
    const Case cases[] = {
        {"1777 journal", 01777, WatchingUser::Act::PutJournal},
        {"2770 journal", 02770, WatchingUser::Act::PutJournal},
        {"0777 journal", 0777, WatchingUser::Act::PutJournal},
        {"2770 in place", 02770, WatchingUser::Act::TakePlace},
        {"0777 in place", 0777, WatchingUser::Act::TakePlace},
        {"2770 leaving", 02770, WatchingUser::Act::TakePlace, true},
    };
    // Their file in the place of the save's is a database of their own, made
    // from the program's template, which the engine would take.
    const std::string theirFile = ReadBytes(gsTemplateDbPath);
    for (const Case& c : cases) {
        const std::string folder = folder_.file(std::string(c.folderName) + "/");
        SCOPED_TRACE(folder);
        ASSERT_TRUE(MakeFolder(folder, c.folderMode));
        const bool putsJournal = c.act == WatchingUser::Act::PutJournal;
        const std::string file = folder + "machine.dat";
        CloseApplication();
        AddAxis(1, "first");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        const std::string firstSave = ReadBytes(file);
        const struct stat before = StatusOf(file);

        SubSetAxisTitle(1, "the design");
        display_.shown.clear();
        std::vector<std::string> theirFiles;
        {
            WatchingUser watcher(folder, c.act, putsJournal ? journal_ : theirFile);
            EXPECT_EQ(c.leaving ? nFctWriteApplicationFileUntold(file) : nFctWriteApplicationFile(file),
                      model::kTrue);
            EXPECT_GT(watcher.StepsTaken(), 0);
            theirFiles = watcher.TheirFiles();
        }
        EXPECT_TRUE(display_.shown.empty());
        const struct stat after = StatusOf(file);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_EQ(after.st_gid, before.st_gid);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{"the design"});
        EXPECT_FALSE(HoldsTheirs(file));
        EXPECT_TRUE(ReadBytes(folder + "machine.bak") == (c.leaving ? "" : firstSave));
        for (const std::string& theirs : theirFiles) {
            EXPECT_TRUE(ReadBytes(theirs) == theirFile) << theirs;
            EXPECT_EQ(StatusOf(theirs).st_uid, kOtherUserId) << theirs;
        }
    }
}

std::string gSwappedLink;
std::string gTheirTarget;

// A group member swaps the link at gSwappedLink for a link of theirs to
// gTheirTarget the moment it has been judged to be the saver's own.
void SwapTheJudgedLink(const std::string& link)
{
    if (link == gSwappedLink)
        testing_support::PutAnotherUsersLinkInPlace(gTheirTarget, link);
}

// In a project folder of a group, the saver's own links at the file's name
// and at the backup's lead to files of the saver's elsewhere. A group
// member swaps either for a link of theirs to a private file of the
// saver's the moment it has been judged the saver's: the save, and its
// backup, go where the saver's link led, and the private file stays as it
// was. (The file's name, read through their link, holds another save,
// which the user is asked about and agrees to replace.)
TEST_F(WatchedFolderSaveTest, ALinkSwappedOnceJudgedTakesNoSave)
{
    const std::string folder = folder_.file("project/");
    ASSERT_TRUE(MakeFolder(folder, 02770));
    const std::string secret = folder_.file("scratch/secret");
    gTheirTarget = secret;
    for (const std::string name : {"machine.dat", "machine.bak"}) {
        SCOPED_TRACE(name);
        fs::remove(folder + "machine.dat");
        fs::remove(folder + "machine.bak");
        WriteBytes(secret, "the saver's secret");
        const std::string mine = folder_.file("scratch/mine " + name);
        WriteBytes(mine, "");
        fs::create_symlink(mine, folder + name);
        CloseApplication();
        AddAxis(1, "first");
        ASSERT_EQ(nFctWriteApplicationFile(folder + "machine.dat"), model::kTrue);
        SubSetAxisTitle(1, "the design");
        gSwappedLink = folder + name;
        display_.answers = {kResultYes};
        const auto previous = platform::SetLinkJudgedHook(SwapTheJudgedLink);
        EXPECT_EQ(nFctWriteApplicationFile(folder + "machine.dat"), model::kTrue);
        platform::SetLinkJudgedHook(previous);
        EXPECT_EQ(fs::read_symlink(folder + name), secret);  // the swap took place
        EXPECT_TRUE(ReadBytes(secret) == "the saver's secret");
        EXPECT_FALSE(ReadBytes(mine).empty());
    }
}

} // namespace
} // namespace appfile_test
