// A backup that is due but cannot be made: what the file holds (the
// previous save, or another program's) would be in no file once the file is
// replaced, so the user is asked first, with the backup's name and why. No
// leaves the file and its backup as they were; Yes saves without renewing
// the backup.

#include "tests/appfile/AppFileTestSupport.h"

#include "appfile/AppFileOnDisk.h"
#include "platform/core/ReplacementFile.h"
#include "tests/support/OtherProcesses.h"

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace appfile_test {
namespace {

// What stands at a name, told apart so that any change to it shows: its
// type, a link's text, a file's bytes and mode.
std::string WhatStandsAt(const std::string& path)
{
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(path, ec);
    switch (status.type()) {
    case fs::file_type::symlink:
        return "link to " + fs::read_symlink(path, ec).string();
    case fs::file_type::regular:
        return "file of mode " + std::to_string(static_cast<unsigned>(status.permissions())) + ": " + ReadBytes(path);
    case fs::file_type::not_found:
        return "nothing";
    default:
        return "type " + std::to_string(static_cast<int>(status.type()));
    }
}

class BackupNotMadeTest : public ApplicationFileTest {
protected:
    void TearDown() override
    {
        appfile::ForgetFileOnDisk();
        ApplicationFileTest::TearDown();
    }

    std::vector<int> ShownNumbers() const
    {
        std::vector<int> numbers;
        for (size_t i = 0; i < display_.shown.size(); ++i)
            numbers.push_back(display_.Number(i));
        return numbers;
    }

    // Saves the edit `title` into file answering `answer` to a question,
    // and expects that the save asked once, whether to replace the file
    // without its backup, naming the backup and why (`why`); the result.
    int16_t SaveAskedAboutTheBackup(const std::string& file, const std::string& title, int16_t answer,
                                    const std::string& why)
    {
        display_.shown.clear();
        display_.answers = {answer};
        SubSetAxisTitle(1, title);
        const int16_t saved = nFctWriteApplicationFile(file);
        EXPECT_EQ(ShownNumbers(), std::vector<int>{4005});
        if (!display_.shown.empty()) {
            const std::string& text = display_.shown[0].text;
            EXPECT_EQ(display_.shown[0].icon, kIconQuery);
            EXPECT_NE(text.find("cannot be kept as the backup"), std::string::npos) << text;
            EXPECT_NE(text.find(why), std::string::npos) << text;
        }
        return saved;
    }
};

struct UnmakeableBackup {
    const char* name;  // the file is name + ".dat", its backup name + ".bak"
    std::function<bool(const std::string& folder)> make;
    std::string shown;  // how the question names the backup, after the folder
    std::string reason;
};

// Backup names that cannot take the file's content: a backup its owner made
// read-only, no regular file (a pipe, a link to one, a folder), a link to
// itself, a link into a folder that is not there. A save that renews the
// backup asks first; No leaves the file and the backup's name as they were,
// and the application unsaved; Yes saves, the backup's name left as it is.
// A save with no backup due asks nothing: one of window states only, the
// untold one of a file being left, and any with backups off.
TEST_F(BackupNotMadeTest, ABackupThatCannotBeMadeIsAskedAboutBeforeTheFileIsReplaced)
{
    const std::string folder = folder_.file("odd/");
    fs::create_directory(folder);
    const std::vector<UnmakeableBackup> cases = {
        {"read-only",
         [](const std::string& f) {
             WriteBytes(f + "read-only.bak", "kept generation");
             return ::chmod((f + "read-only.bak").c_str(), 0444) == 0;
         },
         "read-only.bak", "it is read-only"},
        {"piped", [](const std::string& f) { return ::mkfifo((f + "piped.bak").c_str(), 0600) == 0; }, "piped.bak",
         "it is not a regular file"},
        {"linked",
         [](const std::string& f) {
             return ::mkfifo((f + "pipe").c_str(), 0600) == 0 && ::symlink("pipe", (f + "linked.bak").c_str()) == 0;
         },
         "linked.bak: it leads to " + folder + "pipe", "it is not a regular file"},
        {"foldered", [](const std::string& f) { return ::mkdir((f + "foldered.bak").c_str(), 0700) == 0; },
         "foldered.bak", "it is not a regular file"},
        {"looped", [](const std::string& f) { return ::symlink("looped.bak", (f + "looped.bak").c_str()) == 0; },
         "looped.bak", "too many symbolic links"},
        {"away",
         [](const std::string& f) { return ::symlink("missing/away.bak", (f + "away.bak").c_str()) == 0; },
         "away.bak: it leads to " + folder + "missing/away.bak", std::strerror(ENOENT)},
    };
    for (const UnmakeableBackup& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder + c.name + ".dat";
        const std::string backup = folder + c.name + ".bak";
        const std::string why = folder + c.shown + ": " + c.reason;
        ASSERT_TRUE(c.make(folder));
        CloseApplication();
        display_.shown.clear();
        AddAxis(1, "first");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        EXPECT_TRUE(display_.shown.empty());  // nothing to keep yet
        const std::string firstSave = ReadBytes(file);
        const std::string backupBefore = WhatStandsAt(backup);
        const auto listing = FolderListing(folder);

        EXPECT_EQ(SaveAskedAboutTheBackup(file, "second", kResultNo, why), model::kFalse);
        EXPECT_EQ(gbFileAccessError, model::kTrue);
        EXPECT_TRUE(ReadBytes(file) == firstSave);

        EXPECT_EQ(SaveAskedAboutTheBackup(file, "second", kResultYes, why), model::kTrue);
        EXPECT_EQ(gbFileAccessError, model::kFalse);
        EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{"second"});
        EXPECT_EQ(WhatStandsAt(backup), backupBefore);
        EXPECT_EQ(FolderListing(folder), listing);

        display_.shown.clear();
        SubSetWindowStatus(1, WindowKind::Report, WindowState::Minimised, 0);
        EXPECT_EQ(nFctWriteApplicationFile(file, model::kFalse), model::kTrue);
        EXPECT_EQ(nFctWriteApplicationFileUntold(file), model::kTrue);
        gbCreateBackup = 0;
        SubSetAxisTitle(1, "third");
        EXPECT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        gbCreateBackup = -1;
        EXPECT_TRUE(display_.shown.empty());
        EXPECT_EQ(WhatStandsAt(backup), backupBefore);
    }
}

// Yes to replacing another program's save where the backup's name is a
// link to itself or leads into a folder that is not there: that save
// cannot become the backup, and the user is asked so before it is
// replaced. No leaves it in the file; Yes replaces it.
TEST_F(BackupNotMadeTest, AnotherProgramsSaveThatCannotBecomeTheBackupIsAskedAbout)
{
    for (const std::string link : {"machine.bak", "missing/machine.bak"}) {
        SCOPED_TRACE(link);
        const std::string folder = folder_.file(link == "machine.bak" ? "looped/" : "away/");
        fs::create_directory(folder);
        const std::string file = folder + "machine.dat";
        fs::create_symlink(link, folder + "machine.bak");
        CloseApplication();
        AddAxis(1, "first generation");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        ASSERT_TRUE(testing_support::RunInAnotherProcess([&] {
            SubSetAxisTitle(1, "the other copy's save");
            display_.answers = {kResultYes};  // it cannot make the backup either
            return nFctWriteApplicationFile(file) == model::kTrue;
        }));
        const std::string othersSave = ReadBytes(file);

        for (const int16_t answer : {kResultNo, kResultYes}) {
            display_.shown.clear();
            display_.answers = {kResultYes, answer};
            SubSetAxisTitle(1, "this copy's save");
            EXPECT_EQ(nFctWriteApplicationFile(file), answer == kResultYes ? model::kTrue : model::kFalse);
            ASSERT_EQ(ShownNumbers(), (std::vector<int>{4004, 4005}));
            EXPECT_NE(display_.shown[1].text.find(folder + "machine.bak"), std::string::npos)
                << display_.shown[1].text;
            if (answer == kResultNo) {
                EXPECT_TRUE(ReadBytes(file) == othersSave);
            }
        }
        EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{"this copy's save"});
        EXPECT_EQ(fs::read_symlink(folder + "machine.bak"), link);
    }
}

// Yes to saving without the backup, and then another program's save found
// in the file and agreed to be replaced: that save is to become the
// backup, where the backup's name leads now. While the first question is
// shown, another program saves, and a folder at the backup's name gives way
// to a link of the user's own to another file, or the folder that a link
// at it leads into is made. The save asks about the other program's save
// and nothing more, keeps that save in the file the link now leads to, and
// leaves the link.
TEST_F(BackupNotMadeTest, ABackupGoesWhereItsNameLeadsAfterTheAnswer)
{
    struct NameChanged {
        const char* name;
        std::function<bool(const std::string& folder)> before;  // makes the backup's name refuse it
        // How the question names the backup and why it cannot be made.
        std::function<std::string(const std::string& folder)> why;
        std::function<void(const std::string& folder)> meanwhile;
        std::string link;  // the link at the backup's name in the end
        std::string kept;  // where the other program's save is kept, in the folder
    };
    const std::vector<NameChanged> cases = {
        {"a folder replaced by a link",
         [](const std::string& f) { return ::mkdir((f + "machine.bak").c_str(), 0700) == 0; },
         [](const std::string& f) { return f + "machine.bak: it is not a regular file"; },
         [](const std::string& f) {
             fs::remove(f + "machine.bak");
             fs::create_symlink("kept.bak", f + "machine.bak");
         },
         "kept.bak", "kept.bak"},
        {"a link whose folder is made",
         [](const std::string& f) { return ::symlink("missing/machine.bak", (f + "machine.bak").c_str()) == 0; },
         [](const std::string& f) {
             return f + "machine.bak: it leads to " + f + "missing/machine.bak: " + std::strerror(ENOENT);
         },
         [](const std::string& f) { fs::create_directory(f + "missing"); }, "missing/machine.bak",
         "missing/machine.bak"},
    };
    for (const NameChanged& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = folder_.file(std::string(c.name) + "/");
        fs::create_directory(folder);
        const std::string file = folder + "machine.dat";
        ASSERT_TRUE(c.before(folder));
        CloseApplication();
        AddAxis(1, "first");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);

        std::string othersSave;
        display_.shown.clear();
        display_.answers = {kResultYes, kResultYes};
        display_.whileShown = [&](const MessageComposition&) {
            if (!othersSave.empty())
                return;
            Execute(file, "UPDATE AxisData SET Description = 'another program''s save'");
            othersSave = ReadBytes(file);
            c.meanwhile(folder);
        };
        SubSetAxisTitle(1, "second");
        EXPECT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        display_.whileShown = nullptr;
        ASSERT_EQ(ShownNumbers(), (std::vector<int>{4005, 4004}));
        EXPECT_NE(display_.shown[0].text.find(c.why(folder)), std::string::npos) << display_.shown[0].text;
        EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{"second"});
        EXPECT_EQ(Column(folder + c.kept, "SELECT Description FROM AxisData"),
                  std::vector<std::string>{"another program's save"});
        EXPECT_TRUE(ReadBytes(folder + c.kept) == othersSave);
        EXPECT_EQ(fs::read_symlink(folder + "machine.bak"), c.link);
    }
}

// A small disk of its own (a tmpfs mounted for the test), unmounted at the
// end; Mounted() is false where the system does not let this process mount
// one, and Why() says why.
class SmallDisk {
public:
    SmallDisk(const std::string& folder, const std::string& size) : folder_(folder)
    {
        fs::create_directory(folder_);
        if (::geteuid() != 0)
            why_ = "mounting a file system needs root";
        else if (::mount("tmpfs", folder_.c_str(), "tmpfs", 0, ("size=" + size + ",mode=0700").c_str()) != 0)
            why_ = std::string("a tmpfs cannot be mounted here: ") + std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (Mounted())
            ::umount2(folder_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return why_.empty(); }
    const std::string& Why() const { return why_; }

    // The room left on it, in bytes.
    unsigned long long Room() const
    {
        struct statvfs disk {};
        return ::statvfs(folder_.c_str(), &disk) == 0 ? static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize
                                                      : 0;
    }
    // The unit in which it gives room to files (a memory page of this
    // machine), in bytes.
    unsigned long long Block() const
    {
        struct statvfs disk {};
        return ::statvfs(folder_.c_str(), &disk) == 0 ? disk.f_frsize : 0;
    }
    // Fills it, but for `room` bytes, with a file of its own; false when it
    // does not come out so.
    bool LeaveRoom(unsigned long long room)
    {
        fs::remove(Filler());
        const unsigned long long now = Room();
        if (now < room)
            return false;
        WriteBytes(Filler(), std::string(now - room, 'f'));
        return Room() == room;
    }
    void RemoveFiller() const { fs::remove(Filler()); }

private:
    std::string Filler() const { return folder_ + "filler"; }

    std::string folder_;
    std::string why_;
};

// A disk with room for the new file but not for the backup's copy: the
// room left is swept, page by page, from none at all to enough for every
// file of the save, across the sizes at which the copy stops fitting. Every
// save either keeps the previous content as the backup, unasked, or asks
// before it replaces the file: No then leaves the file and the backup as
// they were, Yes saves and leaves the backup as it was. A save that does
// not fit at all fails and leaves both as they were too.
TEST_F(BackupNotMadeTest, ASaveWithoutRoomForItsBackupAsksFirst)
{
    SmallDisk disk(folder_.file("disk/"), "4m");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string file = folder_.file("disk/machine.dat");
    const std::string backup = folder_.file("disk/machine.bak");
    // Titles of one length, so that every save takes the same room.
    int generation = 0;
    const auto nextTitle = [&generation] {
        char title[32];
        std::snprintf(title, sizeof title, "generation %04d", ++generation);
        return std::string(title);
    };
    AddAxis(1, nextTitle());
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    SubSetAxisTitle(1, nextTitle());
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    const unsigned long long page = disk.Block();
    ASSERT_GT(page, 0u);
    const unsigned long long saveSize = ReadBytes(file).size();
    int keptUnasked = 0, asked = 0, failed = 0;
    for (unsigned long long room = 0; room <= 3 * saveSize + 4 * page; room += page) {
        SCOPED_TRACE(room);
        const std::string previous = ReadBytes(file);
        const std::string backupBefore = ReadBytes(backup);
        ASSERT_TRUE(disk.LeaveRoom(room)) << disk.Room();
        const std::string title = nextTitle();
        SubSetAxisTitle(1, title);
        display_.shown.clear();
        display_.answers = {kResultNo, kResultYes};
        const int16_t saved = nFctWriteApplicationFile(file);
        const std::vector<int> numbers = ShownNumbers();
        if (numbers.empty()) {
            ++keptUnasked;
            EXPECT_EQ(saved, model::kTrue);
            EXPECT_TRUE(ReadBytes(backup) == previous);
            EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{title});
        } else if (numbers == std::vector<int>{4005}) {
            ++asked;
            EXPECT_NE(display_.shown[0].text.find(backup + ": " + std::strerror(ENOSPC)), std::string::npos)
                << display_.shown[0].text;
            EXPECT_EQ(saved, model::kFalse);
            EXPECT_TRUE(ReadBytes(file) == previous);
            EXPECT_TRUE(ReadBytes(backup) == backupBefore);
            display_.shown.clear();
            EXPECT_EQ(nFctWriteApplicationFile(file), model::kTrue);  // answered Yes
            EXPECT_EQ(ShownNumbers(), std::vector<int>{4005});
            EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{title});
            EXPECT_TRUE(ReadBytes(backup) == backupBefore);
        } else {
            ++failed;
            EXPECT_EQ(numbers, std::vector<int>{1005});
            EXPECT_EQ(saved, model::kFalse);
            EXPECT_TRUE(ReadBytes(file) == previous);
            EXPECT_TRUE(ReadBytes(backup) == backupBefore);
        }
        disk.RemoveFiller();
        EXPECT_EQ(FolderListing(folder_.file("disk/")), (std::vector<std::string>{"machine.bak", "machine.dat"}));
    }
    // The sweep crossed every band: no room for the save, room for the save
    // alone, room for the save and its backup.
    EXPECT_GT(failed, 0);
    EXPECT_GT(asked, 0);
    EXPECT_GT(keptUnasked, 0);
}

// A move of the backup's copy that fails with an error of the disk, and
// moves everything else as the system does.
int BackupMoveFails(int fromFolder, const std::string& from, int toFolder, const std::string& to)
{
    if (to.ends_with(".bak"))
        return EIO;
    return ::renameat(fromFolder, from.c_str(), toFolder, to.c_str()) == 0 ? 0 : errno;
}

// A file with two names is written in place, after its previous content
// has taken the backup's place: where that backup cannot take its place
// (its move fails), the user is asked before the file is written over. No
// leaves the file, by both its names, and the backup as they were; Yes
// writes the file in place and leaves the backup as it was.
TEST_F(BackupNotMadeTest, ABackupThatCannotTakeItsPlaceBeforeAWriteInPlaceIsAskedAbout)
{
    const std::string folder = folder_.file("work/");
    fs::create_directories(folder + "snapshot/");
    const std::string file = folder + "machine.dat";
    const std::string backup = folder + "machine.bak";
    const std::string secondName = folder + "snapshot/machine.dat";
    AddAxis(1, "first");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    SubSetAxisTitle(1, "second");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    fs::create_hard_link(file, secondName);
    const std::string previous = ReadBytes(file);
    const std::string backupBefore = ReadBytes(backup);

    const platform::MoveStep rename = platform::SetMoveStep(BackupMoveFails);
    const std::string why = backup + ": " + std::strerror(EIO);
    EXPECT_EQ(SaveAskedAboutTheBackup(file, "third", kResultNo, why), model::kFalse);
    EXPECT_TRUE(ReadBytes(file) == previous);
    EXPECT_TRUE(ReadBytes(secondName) == previous);
    EXPECT_TRUE(ReadBytes(backup) == backupBefore);

    EXPECT_EQ(SaveAskedAboutTheBackup(file, "third", kResultYes, why), model::kTrue);
    platform::SetMoveStep(rename);
    EXPECT_EQ(Column(secondName, "SELECT Description FROM AxisData"), std::vector<std::string>{"third"});
    EXPECT_TRUE(fs::equivalent(file, secondName));
    EXPECT_TRUE(ReadBytes(backup) == backupBefore);
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"machine.bak", "machine.dat", "snapshot"}));
}

// A file of one name is replaced by a move, and its backup takes its place
// only after that, so that a save that fails keeps the backup's generation.
// Where the backup's move then fails (a disk error, or another process that
// changed the backup's name during the save), the file is already replaced
// and nothing can be asked: the save stands, the backup keeps the
// generation it held, and nothing is left beside them.
TEST_F(BackupNotMadeTest, ABackupThatCannotTakeItsPlaceAfterTheFileIsMovedKeepsItsGeneration)
{
    const std::string folder = folder_.file("moved/");
    fs::create_directory(folder);
    const std::string file = folder + "machine.dat";
    const std::string backup = folder + "machine.bak";
    AddAxis(1, "first");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    SubSetAxisTitle(1, "second");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    const std::string backupBefore = ReadBytes(backup);

    const platform::MoveStep rename = platform::SetMoveStep(BackupMoveFails);
    display_.shown.clear();
    SubSetAxisTitle(1, "third");
    EXPECT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    platform::SetMoveStep(rename);
    EXPECT_TRUE(display_.shown.empty());
    EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{"third"});
    EXPECT_TRUE(ReadBytes(backup) == backupBefore);
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"machine.bak", "machine.dat"}));
}

} // namespace
} // namespace appfile_test
