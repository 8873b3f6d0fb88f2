// Writes in a folder that every user may write (a sticky folder such as
// /tmp): what another user put at a name the program writes, a symbolic
// link or a file of their own, never takes the write, whatever the system's
// own protection of such folders says (it is off on the test machines:
// fs.protected_symlinks and fs.protected_regular are 0). Another user's
// files and links are given to that user by root, so these tests need root.

#include "platform/core/FileAccess.h"
#include "platform/core/ProfileFile.h"
#include "platform/core/ReplacementFile.h"
#include "tests/support/FilesOnDisk.h"
#include "tests/support/OtherProcesses.h"
#include "tests/support/SharedFolders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;
using testing_support::kOtherUserId;
using testing_support::FolderListing;
using testing_support::ReadBytes;
using testing_support::StatusOf;
using testing_support::WriteBytes;

namespace {

class SharedFolderWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "another user's links and files can be made only by root";
        std::string pattern = (fs::temp_directory_path() / "orvamis-shared-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern + "/";
        // A private file of this user's elsewhere, which a link may name.
        fs::create_directory(folder_ + "private");
        secret_ = folder_ + "private/secret";
        WriteBytes(secret_, "this user's secret");
        ASSERT_EQ(::chmod(secret_.c_str(), 0600), 0);
        shared_ = folder_ + "shared/";
        ASSERT_TRUE(testing_support::MakeSharedStickyFolder(shared_, ::geteuid()));
    }
    void TearDown() override
    {
        if (!folder_.empty())
            fs::remove_all(folder_);
    }

    // The private file as it was made: its bytes and its mode.
    void ExpectTheSecretAsItWas() const
    {
        EXPECT_EQ(ReadBytes(secret_), "this user's secret");
        EXPECT_EQ(StatusOf(secret_).st_mode & 07777, 0600u);
    }

    std::string folder_;
    std::string secret_;
    std::string shared_;
};

// Another user's link in a shared sticky folder is followed by no write:
// not for a file (a print), not for the settings file, and not as a link of
// a chain that begins with a link of this user's own elsewhere (each link
// is judged in its own folder). The file it names stays as it was and the
// link stays. A link of this user's own there, and one of the folder's
// owner, are followed as anywhere else. A name is judged so beforehand too,
// without opening anything (RefusalOfWhatOthersPut).
TEST_F(SharedFolderWriteTest, AnotherUsersLinkInASharedStickyFolderIsNotFollowed)
{
    ASSERT_TRUE(testing_support::PlantAnotherUsersLink(secret_, shared_ + "report.pdf"));
    ASSERT_TRUE(testing_support::PlantAnotherUsersLink(secret_, shared_ + "Orvamis.Ini"));
    fs::create_symlink(shared_ + "report.pdf", folder_ + "my link.pdf");

    EXPECT_EQ(platform::RefusalOfWhatOthersPut(shared_ + "report.pdf", platform::InPlace::AnyWritableFile),
              platform::kOthersLink);
    EXPECT_EQ(platform::ReplaceFileContents(shared_ + "report.pdf", "%PDF-1.4 a print"), platform::kOthersLink);
    EXPECT_EQ(platform::ReplaceFileContents(folder_ + "my link.pdf", "%PDF-1.4 a print"), platform::kOthersLink);
    int refusal = 0;
    EXPECT_EQ(platform::LinkedFile(folder_ + "my link.pdf", &refusal), "");
    EXPECT_EQ(refusal, platform::kOthersLink);
    EXPECT_EQ(platform::FileErrorText(platform::kOthersLink),
              "it is a link of another user in a folder others may write");
    platform::ProfileFile settings;
    settings.SetString("Settings", "Language", "1");
    auto fault = platform::ProfileFile::SaveFault::None;
    EXPECT_FALSE(settings.Save(shared_ + "Orvamis.Ini", &fault));
    EXPECT_EQ(fault, platform::ProfileFile::SaveFault::NotPermitted);
    ExpectTheSecretAsItWas();
    for (const std::string& link : {shared_ + "report.pdf", shared_ + "Orvamis.Ini"}) {
        EXPECT_EQ(fs::read_symlink(link), secret_) << link;
        EXPECT_EQ(fs::symlink_status(link).type(), fs::file_type::symlink) << link;
    }
    EXPECT_EQ(FolderListing(shared_), (std::vector<std::string>{"Orvamis.Ini", "report.pdf"}));  // nothing beside

    // This user's own link there, and the link of the owner of a shared
    // folder of another user's, lead the write to the file they name.
    fs::create_symlink(secret_, shared_ + "mine.pdf");
    const std::string theirs = folder_ + "theirs/";
    ASSERT_TRUE(testing_support::MakeSharedStickyFolder(theirs, kOtherUserId));
    ASSERT_TRUE(testing_support::PlantAnotherUsersLink(secret_, theirs + "report.pdf"));
    for (const std::string& link : {shared_ + "mine.pdf", theirs + "report.pdf"}) {
        SCOPED_TRACE(link);
        EXPECT_EQ(platform::RefusalOfWhatOthersPut(link, platform::InPlace::OwnFileOnly), 0);
        EXPECT_EQ(platform::ReplaceFileContents(link, "written through " + link), 0);
        EXPECT_EQ(ReadBytes(secret_), "written through " + link);
        EXPECT_EQ(StatusOf(secret_).st_mode & 07777, 0600u);
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

// Another user's file in a shared sticky folder is neither written into nor
// replaced, whatever its mode lets this user do, with one name or with two;
// a file of the folder's owner is written as anywhere else. A file with two
// names is written in place, so every name shows the write: where the
// writer writes in place only into a file of this user's own (a print), the
// write is refused for another user's file, also outside such a folder,
// while the file that the user named, and the settings file, may still be
// written in place where this user may write them. A name is judged so
// beforehand too (RefusalOfWhatOthersPut).
TEST_F(SharedFolderWriteTest, AnotherUsersFileTakesNoWriteItMayNotShow)
{
    const std::string theirs = folder_ + "their notes";
    ASSERT_TRUE(testing_support::PlantAnotherUsersFile(theirs, shared_ + "report.pdf", "their notes"));
    WriteBytes(shared_ + "single.pdf", "their single file");
    ASSERT_EQ(::chown((shared_ + "single.pdf").c_str(), kOtherUserId, kOtherUserId), 0);
    ASSERT_EQ(::chmod((shared_ + "single.pdf").c_str(), 0666), 0);
    const ino_t single = StatusOf(shared_ + "single.pdf").st_ino;
    for (const auto into : {platform::InPlace::AnyWritableFile, platform::InPlace::OwnFileOnly}) {
        EXPECT_EQ(platform::RefusalOfWhatOthersPut(shared_ + "report.pdf", into), platform::kOthersFile);
        EXPECT_EQ(platform::RefusalOfWhatOthersPut(shared_ + "single.pdf", into), platform::kOthersFile);
        EXPECT_EQ(platform::ReplaceFileContents(shared_ + "report.pdf", "%PDF-1.4 a print", into),
                  platform::kOthersFile);
        EXPECT_EQ(platform::ReplaceFileContents(shared_ + "single.pdf", "%PDF-1.4 a print", into),
                  platform::kOthersFile);
    }
    EXPECT_EQ(platform::FileErrorText(platform::kOthersFile),
              "it is a file of another user in a folder others may write");
    EXPECT_EQ(ReadBytes(theirs), "their notes");
    EXPECT_EQ(ReadBytes(shared_ + "single.pdf"), "their single file");
    EXPECT_EQ(StatusOf(shared_ + "single.pdf").st_ino, single);

    // The owner's file in a shared folder of that owner's.
    const std::string ownersFolder = folder_ + "owners/";
    ASSERT_TRUE(testing_support::MakeSharedStickyFolder(ownersFolder, kOtherUserId));
    ASSERT_TRUE(testing_support::PlantAnotherUsersFile(ownersFolder + "notes", ownersFolder + "report.pdf", "notes"));
    EXPECT_EQ(platform::ReplaceFileContents(ownersFolder + "report.pdf", "%PDF-1.4 into the owner's"), 0);
    EXPECT_EQ(ReadBytes(ownersFolder + "notes"), "%PDF-1.4 into the owner's");

    // A folder every user may write that is not sticky.
    const std::string open = folder_ + "open/";
    fs::create_directory(open);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    ASSERT_TRUE(testing_support::PlantAnotherUsersFile(open + "notes", open + "report.pdf", "notes"));
    EXPECT_EQ(platform::RefusalOfWhatOthersPut(open + "report.pdf", platform::InPlace::OwnFileOnly),
              platform::kNotOwnFileInPlace);
    EXPECT_EQ(platform::RefusalOfWhatOthersPut(open + "report.pdf", platform::InPlace::AnyWritableFile), 0);
    EXPECT_EQ(platform::ReplaceFileContents(open + "report.pdf", "%PDF-1.4 a print", platform::InPlace::OwnFileOnly),
              platform::kNotOwnFileInPlace);
    EXPECT_EQ(ReadBytes(open + "notes"), "notes");
    EXPECT_EQ(platform::ReplaceFileContents(open + "report.pdf", "[Settings]\n"), 0);
    EXPECT_EQ(ReadBytes(open + "notes"), "[Settings]\n");
    EXPECT_EQ(StatusOf(open + "notes").st_uid, kOtherUserId);
}

// A replacement judges the owner of the very file it examines and opens,
// not only of what the name stood for when a writer looked at it: one whose
// writer writes in place only into this user's own file, made for a name
// that stands for another user's file with two names, does not write it,
// and neither does a write in place told so; nor is another user's file in
// a shared sticky folder replaced.
TEST_F(SharedFolderWriteTest, AReplacementJudgesTheOwnerOfTheFileItExamines)
{
    const std::string open = folder_ + "open/";
    fs::create_directory(open);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    ASSERT_TRUE(testing_support::PlantAnotherUsersFile(open + "notes", open + "report.pdf", "notes"));

    {
        platform::ReplacementFile replacement(open + "report.pdf", "", platform::InPlace::OwnFileOnly);
        ASSERT_EQ(replacement.Error(), 0);
        ASSERT_EQ(replacement.Write("%PDF-1.4 a print"), 0);
        EXPECT_EQ(replacement.ReplaceTarget(), platform::kNotOwnFileInPlace);
    }
    EXPECT_EQ(platform::WriteInPlace(open + "report.pdf", "%PDF-1.4 a print", {}, platform::InPlace::OwnFileOnly),
              platform::kNotOwnFileInPlace);
    EXPECT_EQ(ReadBytes(open + "notes"), "notes");
    EXPECT_EQ(FolderListing(open), (std::vector<std::string>{"notes", "report.pdf"}));  // nothing beside

    // Nor does a replacement take the place, owner and mode of another
    // user's file in a shared sticky folder that it finds at its name.
    WriteBytes(shared_ + "single.pdf", "their single file");
    ASSERT_EQ(::chown((shared_ + "single.pdf").c_str(), kOtherUserId, kOtherUserId), 0);
    {
        platform::ReplacementFile replacement(shared_ + "single.pdf");
        EXPECT_EQ(replacement.Error(), platform::kOthersFile);
        EXPECT_EQ(replacement.ReplaceTarget(), platform::kOthersFile);
    }
    EXPECT_EQ(ReadBytes(shared_ + "single.pdf"), "their single file");
    EXPECT_EQ(FolderListing(shared_), (std::vector<std::string>{"single.pdf"}));
}

} // namespace
