// Saving in folders that users other than the saving one may write (a
// sticky folder such as /tmp, a group's project folder, one open to all),
// where another user may have put something at the backup's name, at a
// name the user saves as or at the name of the file the user opened: a
// symbolic link to a private file of the saving user's, a second name of
// such a file, or a file of their own. The save follows no such link and
// writes into no such file, whatever the system's own protection of such
// folders says (off on the test machines). Each kind of folder is a case of
// its own; in the saving user's own folder nobody else puts a name, and
// what stands there is followed and written as the user's own. Another
// user's links and files are given to that user by root, so these tests
// need root.

#include "tests/appfile/AppFileTestSupport.h"

#include "appfile/AppFileOnDisk.h"
#include "platform/core/FileAccess.h"
#include "tests/support/OpenWatch.h"
#include "tests/support/OtherProcesses.h"
#include "tests/support/SharedFolders.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;
using testing_support::FolderKind;
using testing_support::kOtherUserId;

namespace appfile_test {
namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 07777;
}

// What another user put at a name.
enum class Plant {
    TheirLinkToMine,      // their link to a private file of the saver's
    HardLinkOfMine,       // a second name of that file
    TheirSingleFile,      // their own file of one name
    TheirFileOfTwoNames,  // their own file, its other name elsewhere
    MyLink,               // the saver's own link to that private file
};

class SharedFolderSaveTest : public ApplicationFileTest,
                             public ::testing::WithParamInterface<testing_support::FolderKindName> {
protected:
    void SetUp() override
    {
        ApplicationFileTest::SetUp();
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user's links and files can be made only by root";
        kind_ = GetParam().kind;
        // A private file of the saving user's elsewhere, which a link may name.
        fs::create_directory(folder_.file("private"));
        secret_ = folder_.file("private/secret.dat");
        theirs_ = folder_.file("their notes");
        shared_ = folder_.file("shared/");
    }
    void TearDown() override
    {
        appfile::ForgetFileOnDisk();
        ApplicationFileTest::TearDown();
    }

    // A fresh folder of this test's kind, the private file as it was made,
    // no file of the other user's, an empty application.
    void Renew()
    {
        fs::remove_all(shared_);
        fs::remove(theirs_);
        ASSERT_TRUE(testing_support::MakeFolder(shared_, kind_));
        WriteBytes(secret_, "this user's secret");
        ASSERT_EQ(::chmod(secret_.c_str(), 0600), 0);
        appfile::ForgetFileOnDisk();
        CloseApplication();
        display_.shown.clear();
        display_.answers.clear();
    }

    bool PlantAt(Plant plant, const std::string& name) const
    {
        switch (plant) {
        case Plant::TheirLinkToMine:
            return testing_support::PlantAnotherUsersLink(secret_, name);
        case Plant::HardLinkOfMine:
            return testing_support::PlantHardLink(secret_, name);
        case Plant::TheirSingleFile:
            return testing_support::PlantAnotherUsersSingleFile(name, "their notes");
        case Plant::TheirFileOfTwoNames:
            return testing_support::PlantAnotherUsersFile(theirs_, name, "their notes");
        case Plant::MyLink:
            return ::symlink(secret_.c_str(), name.c_str()) == 0;
        }
        return false;
    }

    void ExpectTheSecretAsItWas() const
    {
        EXPECT_EQ(ReadBytes(secret_), "this user's secret");
        EXPECT_EQ(ModeOf(secret_), 0600u);
        EXPECT_EQ(StatusOf(secret_).st_uid, ::geteuid());
    }
    void ExpectTheirFileAsItWas() const
    {
        EXPECT_EQ(ReadBytes(theirs_), "their notes");
        EXPECT_EQ(ModeOf(theirs_), 0666u);
        EXPECT_EQ(StatusOf(theirs_).st_uid, kOtherUserId);
    }

    bool OthersMayWrite() const { return testing_support::OthersMayWrite(kind_); }
    bool KeepsOthersFiles() const { return testing_support::KeepsOthersFiles(kind_); }

    FolderKind kind_ = FolderKind::OwnPrivate;
    std::string secret_;
    std::string theirs_;
    std::string shared_;
};

// What stands at the backup's name, a name the program chose. Another
// user's link in a folder others may write, and their file in a sticky
// folder that is not theirs, take no backup: the save asks first (4005),
// naming the backup and why; No leaves the file as it was, Yes saves. A
// file of two names there, a second name of the saver's own private file
// too, is not written into: the backup takes the name by a move, unasked,
// the other name keeping its content, and another user's file of one name
// is replaced so, the backup under the file's own owner and mode, never
// theirs. In the saver's own folder a link is followed, and a file of two
// names of the saver's is written in place (another user's is asked about).
// The file a plant leads to is left as it was, the link a link. The saver's
// own link is followed in every folder, unasked.
TEST_P(SharedFolderSaveTest, WhatStandsAtTheBackupsNameTakesNoBackupItShouldNot)
{
    for (const Plant plant : {Plant::TheirLinkToMine, Plant::HardLinkOfMine, Plant::TheirSingleFile,
                              Plant::TheirFileOfTwoNames, Plant::MyLink}) {
        SCOPED_TRACE("plant " + std::to_string(static_cast<int>(plant)));
        Renew();
        const std::string file = shared_ + "machine.dat";
        const std::string backup = shared_ + "machine.bak";
        ASSERT_TRUE(PlantAt(plant, backup));
        AddAxis(1, "first");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        const std::string firstSave = ReadBytes(file);
        SubSetAxisTitle(1, "second");

        const bool theirs = plant == Plant::TheirSingleFile || plant == Plant::TheirFileOfTwoNames;
        int refusal = 0;
        if (plant == Plant::TheirLinkToMine && OthersMayWrite())
            refusal = platform::kOthersLink;
        else if (theirs && KeepsOthersFiles())
            refusal = platform::kOthersFile;
        else if (plant == Plant::TheirFileOfTwoNames && !OthersMayWrite())
            refusal = platform::kNotOwnFileInPlace;

        if (refusal == 0) {
            display_.shown.clear();
            ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
            EXPECT_TRUE(display_.shown.empty());
            const bool intoTheSecret = plant == Plant::MyLink ||
                                       (!OthersMayWrite() && plant != Plant::TheirFileOfTwoNames &&
                                        plant != Plant::TheirSingleFile);
            const bool throughALink = plant == Plant::TheirLinkToMine || plant == Plant::MyLink;
            EXPECT_TRUE(ReadBytes(intoTheSecret ? secret_ : backup) == firstSave);
            if (intoTheSecret) {
                EXPECT_EQ(ModeOf(secret_), throughALink ? ModeOf(file) : 0600u);
                EXPECT_EQ(fs::is_symlink(backup), throughALink);
                continue;
            }
            EXPECT_FALSE(fs::is_symlink(backup));
            EXPECT_EQ(ModeOf(backup), ModeOf(file));
            EXPECT_EQ(StatusOf(backup).st_uid, StatusOf(file).st_uid);
        } else {
            for (const int16_t answer : {kResultNo, kResultYes}) {
                display_.shown.clear();
                display_.answers = {answer};
                EXPECT_EQ(nFctWriteApplicationFile(file), answer == kResultYes ? model::kTrue : model::kFalse);
                ASSERT_EQ(display_.shown.size(), 1u);
                EXPECT_EQ(display_.Number(), 4005);
                EXPECT_NE(display_.shown[0].text.find(backup + ": " + platform::FileErrorText(refusal)),
                          std::string::npos)
                    << display_.shown[0].text;
                if (answer == kResultNo) {
                    EXPECT_TRUE(ReadBytes(file) == firstSave);
                }
            }
            EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{"second"});
            if (plant == Plant::TheirLinkToMine)
                EXPECT_EQ(fs::read_symlink(backup), secret_);
            else
                EXPECT_EQ(ReadBytes(backup), "their notes");
        }
        ExpectTheSecretAsItWas();
        if (plant == Plant::TheirFileOfTwoNames)
            ExpectTheirFileAsItWas();
    }
}

// Save As onto another user's link in a folder others may write, or onto
// their file in a sticky folder that is not theirs, is refused (1005) with
// the reason, naming the name chosen, before it opens anything there (to
// lock it); the file the link names and their file stay as they were. The
// saver's own link there is followed, and stays a link; so is another
// user's link in the saver's own folder.
TEST_P(SharedFolderSaveTest, SaveAsOntoWhatAnotherUserPutIsRefused)
{
    Renew();
    ASSERT_TRUE(PlantAt(Plant::TheirLinkToMine, shared_ + "linked.dat"));
    ASSERT_TRUE(PlantAt(Plant::TheirFileOfTwoNames, shared_ + "theirs.dat"));
    AddAxis(1, "saved as");
    const testing_support::OpenWatch secretOpened(secret_);
    const testing_support::OpenWatch theirsOpened(theirs_);
    ASSERT_TRUE(secretOpened.Watching() && theirsOpened.Watching());
    std::vector<std::pair<std::string, int>> refused;
    if (OthersMayWrite())
        refused.emplace_back("linked.dat", platform::kOthersLink);
    if (KeepsOthersFiles())
        refused.emplace_back("theirs.dat", platform::kOthersFile);
    const auto listing = FolderListing(shared_);
    for (const auto& [name, reason] : refused) {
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
    ExpectTheirFileAsItWas();
    EXPECT_EQ(FolderListing(shared_), listing);

    const std::string followed = OthersMayWrite() ? "mine.dat" : "linked.dat";
    if (OthersMayWrite())
        fs::create_symlink(secret_, shared_ + followed);
    display_.shown.clear();
    EXPECT_EQ(nFctWriteApplicationFile(shared_ + followed), model::kTrue);
    EXPECT_TRUE(display_.shown.empty());
    EXPECT_TRUE(fs::is_symlink(shared_ + followed));
    EXPECT_EQ(Column(secret_, "SELECT Description FROM AxisData"), std::vector<std::string>{"saved as"});
    EXPECT_EQ(ModeOf(secret_), 0600u);
}

// The file the user opened, replaced by another user's link to a private
// file of the saver's (as anyone who may write a folder that is not sticky
// can do), takes neither the save (1005, the reason named) nor the window
// states kept at leaving it, which give up without a word; the file the
// link names stays as it was.
TEST_P(SharedFolderSaveTest, AnotherUsersLinkPutAtTheOpenedFilesNameTakesNoSave)
{
    if (!OthersMayWrite())
        GTEST_SKIP() << "nobody else puts a name in the saver's own folder";
    Renew();
    const std::string file = shared_ + "machine.dat";
    AddAxis(1, "first");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    ASSERT_EQ(nFctReadApplicationFile(file), model::kTrue);
    fs::remove(file);
    ASSERT_TRUE(PlantAt(Plant::TheirLinkToMine, file));
    SubSetAxisTitle(1, "second");

    display_.shown.clear();
    EXPECT_EQ(nFctWriteApplicationFile(file), model::kFalse);
    ASSERT_EQ(display_.shown.size(), 1u);
    EXPECT_EQ(display_.Number(), 1005);
    EXPECT_NE(display_.shown[0].text.find(file + ": " + platform::FileErrorText(platform::kOthersLink)),
              std::string::npos)
        << display_.shown[0].text;
    display_.shown.clear();
    EXPECT_EQ(nFctWriteApplicationFileUntold(file), model::kFalse);
    EXPECT_TRUE(display_.shown.empty());
    ExpectTheSecretAsItWas();
    EXPECT_EQ(fs::read_symlink(file), secret_);
}

std::string KindTestName(const ::testing::TestParamInfo<testing_support::FolderKindName>& info)
{
    std::string name;
    for (const char c : std::string(info.param.name))
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(EveryFolderKind, SharedFolderSaveTest,
                         ::testing::ValuesIn(testing_support::EveryFolderKind()), KindTestName);

} // namespace
} // namespace appfile_test
