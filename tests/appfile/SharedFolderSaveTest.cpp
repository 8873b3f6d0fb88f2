// Saving in a folder that every user may write (a sticky folder such as
// /tmp), where another user may have put something at the backup's name or
// at a name the user saves as: a symbolic link to a private file of the
// saving user's, or a second name of a file of their own that every user
// may write. The save follows no such link and writes into no such file,
// whatever the system's own protection of such folders says (off on the
// test machines). Another user's links and files are given to that user by
// root, so these tests need root.

#include "tests/appfile/AppFileTestSupport.h"

#include "appfile/AppFileOnDisk.h"
#include "platform/core/FileAccess.h"
#include "tests/support/OpenWatch.h"
#include "tests/support/OtherProcesses.h"
#include "tests/support/SharedFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;
using testing_support::kOtherUserId;

namespace appfile_test {
namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

class SharedFolderSaveTest : public ApplicationFileTest {
protected:
    void SetUp() override
    {
        ApplicationFileTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user's links and files can be made only by root";
        // A private file of the saving user's elsewhere, which a link may name.
        fs::create_directory(folder_.file("private"));
        secret_ = folder_.file("private/secret.dat");
        WriteBytes(secret_, "this user's secret");
        ASSERT_EQ(::chmod(secret_.c_str(), 0600), 0);
        shared_ = folder_.file("shared/");
        ASSERT_TRUE(testing_support::MakeSharedStickyFolder(shared_, ::geteuid()));
    }
    void TearDown() override
    {
        appfile::ForgetFileOnDisk();
        ApplicationFileTest::TearDown();
    }

    void ExpectTheSecretAsItWas() const
    {
        EXPECT_EQ(ReadBytes(secret_), "this user's secret");
        EXPECT_EQ(ModeOf(secret_), 0600u);
    }

    std::string secret_;
    std::string shared_;
};

// What another user put at the backup's name takes no backup: their link in
// the shared sticky folder to a private file of the saver's, their file of
// two names there, and their file of two names in a folder every user may
// write that is not sticky (a backup written in place goes only into a file
// of the saver's own). The save asks first, naming the backup and why; No
// leaves the file as it was, Yes saves; the link, the file it names and the
// other user's file stay as they were. A link of the saver's own there is
// followed: the backup goes into the file it names, unasked.
TEST_F(SharedFolderSaveTest, WhatAnotherUserPutAtTheBackupsNameTakesNoBackup)
{
    const std::string open = folder_.file("open/");
    fs::create_directory(open);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    struct Case {
        std::string folder;
        std::function<bool(const std::string& backup)> plant;
        std::string reason;  // "": followed, unasked
    };
    const std::string theirNotes = folder_.file("their notes");
    const std::vector<Case> cases = {
        {shared_, [&](const std::string& b) { return testing_support::PlantAnotherUsersLink(secret_, b); },
         platform::FileErrorText(platform::kOthersLink)},
        {shared_, [&](const std::string& b) { return testing_support::PlantAnotherUsersFile(theirNotes, b, "notes"); },
         platform::FileErrorText(platform::kOthersFile)},
        {open, [&](const std::string& b) { return testing_support::PlantAnotherUsersFile(theirNotes, b, "notes"); },
         platform::FileErrorText(platform::kNotOwnFileInPlace)},
        {shared_, [&](const std::string& b) { return ::symlink(secret_.c_str(), b.c_str()) == 0; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder + ": " + c.reason);
        const std::string file = c.folder + "machine.dat";
        const std::string backup = c.folder + "machine.bak";
        fs::remove(file);
        fs::remove(backup);
        fs::remove(theirNotes);
        CloseApplication();
        display_.shown.clear();
        ASSERT_TRUE(c.plant(backup));
        AddAxis(1, "first");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        const std::string firstSave = ReadBytes(file);

        SubSetAxisTitle(1, "second");
        if (c.reason.empty()) {
            ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
            EXPECT_TRUE(display_.shown.empty());
            EXPECT_TRUE(fs::is_symlink(backup));
            EXPECT_TRUE(ReadBytes(secret_) == firstSave);
            EXPECT_EQ(ModeOf(secret_), ModeOf(file));
            continue;
        }
        for (const int16_t answer : {kResultNo, kResultYes}) {
            display_.shown.clear();
            display_.answers = {answer};
            EXPECT_EQ(nFctWriteApplicationFile(file), answer == kResultYes ? model::kTrue : model::kFalse);
            ASSERT_EQ(display_.shown.size(), 1u);
            EXPECT_EQ(display_.Number(), 4005);
            EXPECT_NE(display_.shown[0].text.find(backup + ": " + c.reason), std::string::npos)
                << display_.shown[0].text;
            if (answer == kResultNo) {
                EXPECT_TRUE(ReadBytes(file) == firstSave);
            }
        }
        EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{"second"});
        ExpectTheSecretAsItWas();
        if (fs::is_symlink(backup)) {
            EXPECT_EQ(fs::read_symlink(backup), secret_);
        } else {
            EXPECT_EQ(ReadBytes(theirNotes), "notes");
            EXPECT_EQ(ModeOf(theirNotes), 0666u);
        }
    }
}

// Save As onto what another user put in the shared sticky folder: their
// link to a private file of the saver's, their file of two names that every
// user may write. The save is refused with the reason, naming the name
// chosen, before it opens anything there (to lock it), and the file the
// link names and their file stay as they were. The saver's own link there
// is followed as anywhere.
TEST_F(SharedFolderSaveTest, SaveAsOntoWhatAnotherUserPutIsRefused)
{
    ASSERT_TRUE(testing_support::PlantAnotherUsersLink(secret_, shared_ + "linked.dat"));
    const std::string theirs = folder_.file("their.dat");
    ASSERT_TRUE(testing_support::PlantAnotherUsersFile(theirs, shared_ + "theirs.dat", "their notes"));
    AddAxis(1, "saved as");
    const auto listing = FolderListing(shared_);
    const testing_support::OpenWatch secretOpened(secret_);
    const testing_support::OpenWatch theirsOpened(theirs);
    ASSERT_TRUE(secretOpened.Watching() && theirsOpened.Watching());
    for (const auto& [name, reason] : {std::pair{"linked.dat", platform::kOthersLink},
                                       std::pair{"theirs.dat", platform::kOthersFile}}) {
        SCOPED_TRACE(name);
        display_.shown.clear();
        EXPECT_EQ(nFctWriteApplicationFile(shared_ + name), model::kFalse);
        ASSERT_EQ(display_.shown.size(), 1u);
        EXPECT_EQ(display_.Number(), 1005);
        EXPECT_NE(display_.shown[0].text.find(shared_ + name + ": " + platform::FileErrorText(reason)),
                  std::string::npos)
            << display_.shown[0].text;
    }
    EXPECT_FALSE(secretOpened.Opened());
    EXPECT_FALSE(theirsOpened.Opened());
    ExpectTheSecretAsItWas();
    EXPECT_EQ(ReadBytes(theirs), "their notes");
    EXPECT_EQ(FolderListing(shared_), listing);

    fs::create_symlink(secret_, shared_ + "mine.dat");
    display_.shown.clear();
    EXPECT_EQ(nFctWriteApplicationFile(shared_ + "mine.dat"), model::kTrue);
    EXPECT_TRUE(display_.shown.empty());
    EXPECT_EQ(Column(secret_, "SELECT Description FROM AxisData"), std::vector<std::string>{"saved as"});
    EXPECT_EQ(ModeOf(secret_), 0600u);
}

} // namespace
} // namespace appfile_test
