// Writes in folders that users other than the writing one may write (a
// sticky folder such as /tmp, a group's project folder, one open to all):
// what another user put at a name the program writes, a symbolic link, a
// second name of a file or a file of their own, never takes the write where
// it would reach a file they should not reach, whatever the system's own
// protection of such folders says (it is off on the test machines:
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
using testing_support::FolderKind;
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
        // The other user may reach the folders made here, not read them.
        ASSERT_EQ(::chmod(folder_.c_str(), 0711), 0);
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

    // The private file as it was made: its bytes, its mode and its owner.
    void ExpectTheSecretAsItWas() const
    {
        EXPECT_EQ(ReadBytes(secret_), "this user's secret");
        EXPECT_EQ(StatusOf(secret_).st_mode & 07777, 0600u);
        EXPECT_EQ(StatusOf(secret_).st_uid, ::geteuid());
    }

    std::string folder_;
    std::string secret_;
    std::string shared_;
};

// A link of another user in a folder that users other than this one may
// write, of every kind (sticky or not, through its group or for everyone,
// whoever owns it), is followed by no write: not for a print, not for the
// settings file, not as a link of a chain that begins with a link of this
// user's own elsewhere (each link is judged in its own folder), and not
// beforehand by name (RefusalOfWhatOthersPut). The file it names and the
// link stay as they were. In a folder of this user's alone, where nobody
// else puts a name, it is followed; and so is this user's own link in every
// folder. The other user puts the link themselves wherever they may: as a
// member of the group in the group's folders too, and in a folder of their
// own that they keep closed to writes, opening it for the moment.
TEST_F(SharedFolderWriteTest, AnotherUsersLinkInAFolderOthersMayWriteIsNotFollowed)
{
    for (const auto& [kind, kindName] : testing_support::EveryFolderKind()) {
        SCOPED_TRACE(kindName);
        const std::string folder = folder_ + kindName + "/";
        ASSERT_TRUE(testing_support::MakeFolder(folder, kind));
        for (const std::string name : {"report.pdf", "Orvamis.Ini"}) {
            if (testing_support::OthersMayWrite(kind)) {
                // The owner of a folder closed to writes opens it for the
                // moment.
                const bool closed = kind == FolderKind::ClosedOfAnotherUser;
                bool made = false;
                ASSERT_TRUE(testing_support::RunAsAnotherUser([&] {
                    made = (!closed || ::chmod(folder.c_str(), 0755) == 0) &&
                           ::symlink(secret_.c_str(), (folder + name).c_str()) == 0 &&
                           (!closed || ::chmod(folder.c_str(), 0555) == 0);
                }));
                ASSERT_TRUE(made);
            } else {
                ASSERT_TRUE(testing_support::PlantAnotherUsersLink(secret_, folder + name));
            }
            ASSERT_EQ(fs::symlink_status(folder + name).type(), fs::file_type::symlink);
        }
        const std::string chain = folder_ + "my link to " + kindName;
        fs::create_symlink(folder + "report.pdf", chain);
        const int refusal = testing_support::OthersMayWrite(kind) ? platform::kOthersLink : 0;

        EXPECT_EQ(platform::RefusalOfWhatOthersPut(folder + "report.pdf", platform::InPlace::OwnFileOnly), refusal);
        EXPECT_EQ(platform::ReplaceFileContents(folder + "report.pdf", "%PDF-1.4 a print", platform::InPlace::OwnFileOnly),
                  refusal);
        int linkRefusal = -100;
        platform::LinkedFile(chain, &linkRefusal);
        EXPECT_EQ(linkRefusal, refusal);
        EXPECT_EQ(platform::ReplaceFileContents(chain, "%PDF-1.4 through a chain"), refusal);
        platform::ProfileFile settings;
        settings.SetString("Settings", "Language", "1");
        auto fault = platform::ProfileFile::SaveFault::None;
        EXPECT_EQ(settings.Save(folder + "Orvamis.Ini", &fault), refusal == 0);
        if (refusal != 0) {
            EXPECT_EQ(fault, platform::ProfileFile::SaveFault::NotPermitted);
            ExpectTheSecretAsItWas();
            for (const std::string name : {"report.pdf", "Orvamis.Ini"})
                EXPECT_EQ(fs::read_symlink(folder + name), secret_) << name;
            EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"Orvamis.Ini", "report.pdf"}));  // nothing beside
        } else {
            EXPECT_NE(ReadBytes(secret_).find("[Settings]"), std::string::npos);
            EXPECT_EQ(StatusOf(secret_).st_mode & 07777, 0600u);
        }

        // This user's own link there leads the write to the file it names,
        // and stays a link.
        WriteBytes(secret_, "this user's secret");
        fs::create_symlink(secret_, folder + "mine.pdf");
        EXPECT_EQ(platform::RefusalOfWhatOthersPut(folder + "mine.pdf", platform::InPlace::OwnFileOnly), 0);
        EXPECT_EQ(platform::ReplaceFileContents(folder + "mine.pdf", "written through my link",
                                                platform::InPlace::OwnFileOnly),
                  0);
        EXPECT_EQ(ReadBytes(secret_), "written through my link");
        EXPECT_EQ(StatusOf(secret_).st_mode & 07777, 0600u);
        EXPECT_TRUE(fs::is_symlink(folder + "mine.pdf"));
        WriteBytes(secret_, "this user's secret");
    }
    EXPECT_EQ(platform::FileErrorText(platform::kOthersLink),
              "it is a link of another user in a folder others may write");
}

// A link of this user's own in a folder its group may write, which a group
// member swaps for a link of theirs to a private file of this user's the
// moment it has been judged to be this user's: a print and the settings
// go where this user's link led, and the private file stays as it was.
std::string gSwappedLink;
std::string gTheirTarget;

void SwapTheJudgedLink(const std::string& link)
{
    if (link == gSwappedLink)
        testing_support::PutAnotherUsersLinkInPlace(gTheirTarget, link);
}

TEST_F(SharedFolderWriteTest, ALinkSwappedOnceJudgedLeadsWhereTheJudgedOneLed)
{
    const std::string folder = folder_ + "project/";
    ASSERT_TRUE(testing_support::MakeFolder(folder, FolderKind::GroupProject));
    gTheirTarget = secret_;
    const auto previous = platform::SetLinkJudgedHook(SwapTheJudgedLink);
    for (const std::string name : {"report.pdf", "Orvamis.Ini"}) {
        SCOPED_TRACE(name);
        const std::string mine = folder_ + "private/" + name;
        WriteBytes(mine, "mine");
        fs::create_symlink(mine, folder + name);
        gSwappedLink = folder + name;
        if (name == "report.pdf") {
            EXPECT_EQ(platform::ReplaceFileContents(folder + name, "%PDF-1.4 a print", platform::InPlace::OwnFileOnly),
                      0);
        } else {
            platform::ProfileFile settings;
            settings.SetString("Settings", "Language", "1");
            EXPECT_TRUE(settings.Save(folder + name));
        }
        EXPECT_NE(ReadBytes(mine), "mine");
        EXPECT_EQ(fs::read_symlink(folder + name), secret_);  // the swap took place
        ExpectTheSecretAsItWas();
    }
    platform::SetLinkJudgedHook(previous);
}

// Root's link in a folder every user may write is followed by another
// user's write too: only root or that user could have put it.
TEST_F(SharedFolderWriteTest, RootsLinkIsFollowedByAnotherUsersWrite)
{
    const std::string open = folder_ + "open/";
    ASSERT_TRUE(testing_support::MakeFolder(open, FolderKind::OpenToAll));
    const std::string theirs = open + "their notes";
    WriteBytes(theirs, "their notes");
    ASSERT_EQ(::chown(theirs.c_str(), kOtherUserId, kOtherUserId), 0);
    fs::create_symlink(theirs, open + "report.pdf");  // root's
    int result = -100;
    ASSERT_TRUE(testing_support::RunAsAnotherUser(
        [&] { result = platform::ReplaceFileContents(open + "report.pdf", "%PDF-1.4 their print"); }));
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes(theirs), "%PDF-1.4 their print");
    EXPECT_TRUE(fs::is_symlink(open + "report.pdf"));
}

// What stands at a name that a print or a backup takes (written in place
// only into a file of this user's own), in every kind of folder: a second
// name of a private file of this user's (which anyone may make where the
// system lets them link any file), another user's file of one name, and of
// two. In a folder others may write, nothing is written into a file of two
// names: the print takes the name by a move, and the other name keeps its
// content, mode and owner. A file this user did not make there gives the
// print neither its owner nor its mode: the print is this user's, of the
// mode the umask gives. Another user's file in a sticky folder that is not
// theirs is neither written into nor replaced (kOthersFile). In this user's
// own folder a file of two names of this user's own is written in place,
// and another user's one is refused (kNotOwnFileInPlace). The name is
// judged so beforehand too (RefusalOfWhatOthersPut).
TEST_F(SharedFolderWriteTest, APrintTakesNoFileOfSeveralNamesNorAnotherUsersOwnerOrMode)
{
    const mode_t previousMask = ::umask(027);
    const mode_t newFileMode = 0640;
    enum class Plant { HardLinkOfMine, TheirSingleFile, TheirFileOfTwoNames };
    for (const auto& [kind, kindName] : testing_support::EveryFolderKind()) {
        for (const Plant plant : {Plant::HardLinkOfMine, Plant::TheirSingleFile, Plant::TheirFileOfTwoNames}) {
            SCOPED_TRACE(std::string(kindName) + ", plant " + std::to_string(static_cast<int>(plant)));
            const std::string folder = folder_ + "folder/";
            const std::string theirs = folder_ + "their notes";
            fs::remove_all(folder);
            fs::remove(theirs);
            WriteBytes(secret_, "this user's secret");
            ASSERT_TRUE(testing_support::MakeFolder(folder, kind));
            const std::string pdf = folder + "machine - Axis 1.pdf";
            if (plant == Plant::HardLinkOfMine)
                ASSERT_TRUE(testing_support::PlantHardLink(secret_, pdf));
            else if (plant == Plant::TheirSingleFile)
                ASSERT_TRUE(testing_support::PlantAnotherUsersSingleFile(pdf, "their notes"));
            else
                ASSERT_TRUE(testing_support::PlantAnotherUsersFile(theirs, pdf, "their notes"));
            const bool mine = plant == Plant::HardLinkOfMine;
            int refusal = 0;
            if (!mine && testing_support::KeepsOthersFiles(kind))
                refusal = platform::kOthersFile;
            else if (plant == Plant::TheirFileOfTwoNames && !testing_support::OthersMayWrite(kind))
                refusal = platform::kNotOwnFileInPlace;
            const bool inPlace = mine && !testing_support::OthersMayWrite(kind);

            EXPECT_EQ(platform::RefusalOfWhatOthersPut(pdf, platform::InPlace::OwnFileOnly), refusal);
            EXPECT_EQ(platform::ReplaceFileContents(pdf, "%PDF-1.4 a print", platform::InPlace::OwnFileOnly), refusal);
            if (plant == Plant::TheirFileOfTwoNames) {
                EXPECT_EQ(ReadBytes(theirs), "their notes");
                EXPECT_EQ(StatusOf(theirs).st_mode & 07777, 0666u);
                EXPECT_EQ(StatusOf(theirs).st_uid, kOtherUserId);
            }
            if (refusal != 0) {
                EXPECT_EQ(ReadBytes(pdf), "their notes");
                continue;
            }
            EXPECT_EQ(ReadBytes(pdf), "%PDF-1.4 a print");
            EXPECT_EQ(StatusOf(pdf).st_uid, ::geteuid());
            EXPECT_EQ(StatusOf(pdf).st_mode & 07777, mine ? 0600u : newFileMode);
            EXPECT_EQ(StatusOf(pdf).st_ino == StatusOf(secret_).st_ino, inPlace);
            if (inPlace)
                EXPECT_EQ(ReadBytes(secret_), "%PDF-1.4 a print");
            else
                ExpectTheSecretAsItWas();
        }
    }
    ::umask(previousMask);
}

// A folder that takes no new file from the writing user: a print writes
// the file there in place only where nobody else may put a name in the
// folder. Where its group may write it, a second name of the user's own
// file there may have been put by a member, and the print fails as the
// folder refuses it, the file left as it was. Written by the other user,
// for whom root's folders are closed.
TEST_F(SharedFolderWriteTest, AFolderThatTakesNoNewFileTakesNoPrintInPlaceWhereOthersMayWrite)
{
    const std::string theirs = folder_ + "private/their notes";
    WriteBytes(theirs, "their notes");
    ASSERT_EQ(::chown(theirs.c_str(), kOtherUserId, kOtherUserId), 0);
    ASSERT_EQ(::chmod(theirs.c_str(), 0600), 0);
    for (const auto& [mode, othersMayWrite] : {std::pair{0771, true}, std::pair{0751, false}}) {
        SCOPED_TRACE(mode);
        const std::string folder = folder_ + "closed/";
        fs::remove_all(folder);
        fs::create_directory(folder);
        ASSERT_EQ(::chmod(folder.c_str(), static_cast<mode_t>(mode)), 0);
        ASSERT_TRUE(testing_support::PlantHardLink(theirs, folder + "report.pdf"));
        int result = -100;
        ASSERT_TRUE(testing_support::RunAsAnotherUser([&] {
            result = platform::ReplaceFileContents(folder + "report.pdf", "%PDF-1.4 a print",
                                                   platform::InPlace::OwnFileOnly);
        }));
        EXPECT_EQ(result, othersMayWrite ? EACCES : 0);
        EXPECT_EQ(ReadBytes(theirs), othersMayWrite ? "their notes" : "%PDF-1.4 a print");
        WriteBytes(theirs, "their notes");
    }
}

// A file the user names, and the settings file, are written in place into
// a file of two names that this user may write, another user's in a folder
// every user may write too (that user's other name shows the write), where
// a print is not; another user's file in a shared sticky folder is neither
// written into nor replaced, whatever its mode.
TEST_F(SharedFolderWriteTest, AFileTheUserNamesIsWrittenInPlaceWhereItMayBe)
{
    const std::string theirs = folder_ + "their notes";
    ASSERT_TRUE(testing_support::PlantAnotherUsersFile(theirs, shared_ + "report.pdf", "their notes"));
    ASSERT_TRUE(testing_support::PlantAnotherUsersSingleFile(shared_ + "single.pdf", "their single file"));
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

    const std::string open = folder_ + "open/";
    ASSERT_TRUE(testing_support::MakeFolder(open, FolderKind::OpenToAll));
    ASSERT_TRUE(testing_support::PlantAnotherUsersFile(open + "notes", open + "Orvamis.Ini", "notes"));
    EXPECT_EQ(platform::RefusalOfWhatOthersPut(open + "Orvamis.Ini", platform::InPlace::AnyWritableFile), 0);
    EXPECT_EQ(platform::ReplaceFileContents(open + "Orvamis.Ini", "[Settings]\n"), 0);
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
    const std::string own = folder_ + "own/";
    ASSERT_TRUE(testing_support::MakeFolder(own, FolderKind::OwnPrivate));
    ASSERT_TRUE(testing_support::PlantAnotherUsersFile(own + "notes", own + "report.pdf", "notes"));

    {
        platform::ReplacementFile replacement(own + "report.pdf", "", platform::InPlace::OwnFileOnly);
        ASSERT_EQ(replacement.Error(), 0);
        ASSERT_EQ(replacement.Write("%PDF-1.4 a print"), 0);
        EXPECT_EQ(replacement.ReplaceTarget(), platform::kNotOwnFileInPlace);
    }
    EXPECT_EQ(platform::WriteInPlace(own + "report.pdf", "%PDF-1.4 a print", {}, platform::InPlace::OwnFileOnly),
              platform::kNotOwnFileInPlace);
    EXPECT_EQ(ReadBytes(own + "notes"), "notes");
    EXPECT_EQ(FolderListing(own), (std::vector<std::string>{"notes", "report.pdf"}));  // nothing beside

    // Nor does a replacement take the place, owner and mode of another
    // user's file in a shared sticky folder that it finds at its name.
    ASSERT_TRUE(testing_support::PlantAnotherUsersSingleFile(shared_ + "single.pdf", "their single file"));
    {
        platform::ReplacementFile replacement(shared_ + "single.pdf");
        EXPECT_EQ(replacement.Error(), platform::kOthersFile);
        EXPECT_EQ(replacement.ReplaceTarget(), platform::kOthersFile);
    }
    EXPECT_EQ(ReadBytes(shared_ + "single.pdf"), "their single file");
    EXPECT_EQ(FolderListing(shared_), (std::vector<std::string>{"single.pdf"}));
}


// Another user who may move names in the folder swaps the private folder
// the new file is to be made in for one of their own the moment it appears,
// and then, should the file be made in theirs, swaps that file for one of
// their own before it takes its place. In every folder others may write
// (the owner of a sticky folder may move any name in it), their folder
// takes no file of the program's, and the file written never holds their
// bytes: a settings file that may be written in place takes the new bytes
// so, and what they put keeps theirs.
struct PrivateFolderSwap {
    std::string theirFolder;  // the folder of theirs at the private folder's name
    std::vector<std::string> theirFiles;
};
PrivateFolderSwap gSwap;

void SwapThePrivateFolder(const std::string& folder)
{
    testing_support::RunAsAnotherUser([&] {
        if (::rename(folder.c_str(), (folder + " aside").c_str()) == 0 && ::mkdir(folder.c_str(), 0777) == 0 &&
            ::chmod(folder.c_str(), 0777) == 0)
            gSwap.theirFolder = folder;
    });
}

void SwapTheFileInTheirFolder(const std::string& file)
{
    if (gSwap.theirFolder.empty() || fs::path(file).parent_path() != fs::path(gSwap.theirFolder))
        return;
    testing_support::RunAsAnotherUser([&] {
        if (::rename(file.c_str(), (file + " aside").c_str()) == 0) {
            WriteBytes(file, "their bytes");
            gSwap.theirFiles.push_back(file);
        }
    });
}

TEST_F(SharedFolderWriteTest, APrivateFolderSwappedByAnotherUserTakesNoWrite)
{
    for (const auto& [kind, kindName] : testing_support::EveryFolderKind()) {
        if (!testing_support::OthersMayWrite(kind))
            continue;
        SCOPED_TRACE(kindName);
        const std::string folder = folder_ + kindName + "/";
        ASSERT_TRUE(testing_support::MakeFolder(folder, kind));
        const std::string file = folder + "Orvamis.Ini";
        WriteBytes(file, "old bytes");
        gSwap = {};
        const auto previousFolderHook = platform::SetFolderMadeHook(SwapThePrivateFolder);
        const auto previousFileHook = platform::SetFileMadeHook(SwapTheFileInTheirFolder);
        EXPECT_EQ(platform::ReplaceFileContents(file, "new bytes"), 0);
        platform::SetFolderMadeHook(previousFolderHook);
        platform::SetFileMadeHook(previousFileHook);

        EXPECT_EQ(ReadBytes(file), "new bytes");
        EXPECT_EQ(StatusOf(file).st_uid, ::geteuid());
        for (const std::string& theirs : gSwap.theirFiles)
            EXPECT_EQ(ReadBytes(theirs), "their bytes") << theirs;
        // No file of the program's was made in their folder: where they
        // swapped it, the file was written in place instead.
        EXPECT_TRUE(gSwap.theirFiles.empty());
    }
}

} // namespace
