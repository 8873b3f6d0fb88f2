// A save whose file, or folder, is changed by another process while the save
// is under way: it writes only the file it examined and locked, and leaves
// nothing in a folder that was renamed.

#include "tests/appfile/AppFileTestSupport.h"

#include "platform/core/FileAccess.h"
#include "platform/core/ReplacementFile.h"
#include "tests/support/OtherProcesses.h"

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace appfile_test {
namespace {

std::string gFile;
std::string gSaversFile;

// Another process puts a link to the saver's file at the application file's
// name, once, just before the first file of the save takes its place.
void SwapTheFileForALink(const std::string&)
{
    platform::SetBeforeReplaceHook(nullptr);
    ::unlink(gFile.c_str());
    ::symlink(gSaversFile.c_str(), gFile.c_str());
}

// An application file with two names is written in place. Where its name
// comes to stand for a link while it is saved (here to a private file of
// the saver's that has two names as well), the save writes nothing through
// the link, says why, and the file keeps its previous save under its other
// name; the backup holds that save too, as before every write in place.
TEST_F(ApplicationFileTest, AFileSwappedForALinkWhileItIsWrittenInPlaceIsLeftAsItIs)
{
    const std::string folder = folder_.file("linked/");
    fs::create_directory(folder);
    gFile = folder + "machine.dat";
    AddAxis(1, "first");
    ASSERT_EQ(nFctWriteApplicationFile(gFile), model::kTrue);
    fs::create_hard_link(gFile, folder + "other name.dat");
    const std::string firstSave = ReadBytes(gFile);
    gSaversFile = folder + "private.txt";
    WriteBytes(gSaversFile, "the saver's own");
    ::chmod(gSaversFile.c_str(), 0600);
    fs::create_hard_link(gSaversFile, folder + "private snapshot.txt");

    SubSetAxisTitle(1, "second");
    platform::SetBeforeReplaceHook(SwapTheFileForALink);
    EXPECT_EQ(nFctWriteApplicationFile(gFile), model::kFalse);
    platform::SetBeforeReplaceHook(nullptr);
    EXPECT_TRUE(ReadBytes(gSaversFile) == "the saver's own");
    EXPECT_TRUE(ReadBytes(folder + "other name.dat") == firstSave);
    EXPECT_TRUE(ReadBytes(folder + "machine.bak") == firstSave);
    ASSERT_EQ(display_.shown.size(), 1u);
    EXPECT_EQ(display_.Number(), 1005);
    EXPECT_NE(display_.shown[0].text.find(gFile + ": it was replaced by another file while it was being saved"),
              std::string::npos)
        << display_.shown[0].text;
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"machine.bak", "machine.dat", "other name.dat",
                                                               "private snapshot.txt", "private.txt"}));
}

// A message display that, when it first asks message `number`, lets
// another program move its save over the file first.
class SaveWhileAsked : public RecordingMessageDisplay {
public:
    SaveWhileAsked(int number, std::string save, std::string file)
        : number_(number), save_(std::move(save)), file_(std::move(file))
    {
    }
    int16_t ShowMessage(const MessageComposition& message) override
    {
        const int16_t answer = RecordingMessageDisplay::ShowMessage(message);
        if (Number(shown.size() - 1) == number_ && !save_.empty())
            fs::rename(std::exchange(save_, ""), file_);
        return answer;
    }

private:
    int number_;
    std::string save_;
    std::string file_;
};

// The file a save replaces is the one locked when it replaces it: where
// another program's save came while the user was asked whether to replace
// a save whose backup copy cannot be written (4005), and the user agreed to
// replace that one too (4004), it is replaced, and its copy is the backup.
TEST_F(ApplicationFileTest, ASaveThatCameWhileTheUserWasAskedIsReplacedOnceAgreed)
{
    const std::string folder = folder_.file("asked/");
    fs::create_directory(folder);
    const std::string file = folder + "machine.dat";
    AddAxis(1, "first generation");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    const std::string firstGeneration = ReadBytes(file);
    // Another program's save that is too large for this copy's backup.
    WriteBytes(folder + "large save", firstGeneration + std::string(8192, 'x'));
    fs::rename(folder + "large save", file);
    WriteBytes(folder + "next save", "a third program's save");

    SubSetAxisTitle(1, "this copy's save");
    const bool saved = testing_support::RunInAnotherProcess([&] {
        ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails (EFBIG)
        const rlim_t limit = firstGeneration.size() + 4096;
        const rlimit limited{limit, limit};
        SaveWhileAsked display(4005, folder + "next save", file);
        display.answers = {kResultYes, kResultYes, kResultYes};
        platform::InstallMessageDisplay(&display);
        const bool written = ::setrlimit(RLIMIT_FSIZE, &limited) == 0 &&
                             nFctWriteApplicationFile(file) == model::kTrue;
        platform::InstallMessageDisplay(&display_);
        std::vector<int> numbers;
        for (size_t i = 0; i < display.shown.size(); ++i)
            numbers.push_back(display.Number(i));
        return written && numbers == std::vector<int>{4004, 4005, 4004};
    });
    EXPECT_TRUE(saved);
    EXPECT_EQ(Column(file, "SELECT Description FROM AxisData"), std::vector<std::string>{"this copy's save"});
    EXPECT_EQ(ReadBytes(folder + "machine.bak"), "a third program's save");
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"machine.bak", "machine.dat"}));
}

std::string gAside;
std::string gTheirs;
bool gFifo = false;
int gFilesMade = 0;

// Another process moves the file being saved aside the moment the backup's
// copy is made (the second new file of the save) and puts its own file, or
// a named pipe, at the name.
void PutTheirsBeforeTheBackupIsCopied(const std::string&)
{
    if (++gFilesMade != 2)
        return;
    fs::rename(gFile, gAside);
    if (gFifo)
        ::mkfifo(gFile.c_str(), 0666);
    else
        WriteBytes(gFile, "their content");
}

// ... and puts the file back just before the new file takes its place.
void PutTheFileBack(const std::string&)
{
    platform::SetBeforeReplaceHook(nullptr);
    fs::rename(gFile, gTheirs);
    fs::rename(gAside, gFile);
}

// The backup is a copy of the very file the save replaces. Where another
// file, or a named pipe, takes the file's name while the backup is copied
// (and the file is put back before the move, so that the file the save
// locked is there again), the save fails and says why rather than keep
// theirs as the backup or wait on the pipe; the backup keeps the
// generation it had. So too for a file of two names, whose backup is in
// place before it is written.
TEST_F(ApplicationFileTest, AFileSwappedWhileItsBackupIsCopiedGivesNoBackup)
{
    struct Case {
        const char* name;
        bool fifo;
        bool twoNames;
    };
    for (const Case c : {Case{"their file", false, false}, Case{"a pipe", true, false},
                         Case{"their file, two names", false, true}}) {
        SCOPED_TRACE(c.name);
        const std::string folder = folder_.file(std::string(c.name) + "/");
        fs::create_directory(folder);
        gFile = folder + "machine.dat";
        gAside = folder + "aside";
        gTheirs = folder + "theirs";
        gFifo = c.fifo;
        gFilesMade = 0;
        CloseApplication();
        AddAxis(1, "first");
        ASSERT_EQ(nFctWriteApplicationFile(gFile), model::kTrue);
        const std::string firstSave = ReadBytes(gFile);
        SubSetAxisTitle(1, "second");
        ASSERT_EQ(nFctWriteApplicationFile(gFile), model::kTrue);
        ASSERT_TRUE(ReadBytes(folder + "machine.bak") == firstSave);
        if (c.twoNames)
            fs::create_hard_link(gFile, folder + "other name.dat");

        SubSetAxisTitle(1, "third");
        display_.shown.clear();
        platform::SetFileMadeHook(PutTheirsBeforeTheBackupIsCopied);
        platform::SetBeforeReplaceHook(PutTheFileBack);
        EXPECT_EQ(nFctWriteApplicationFile(gFile), model::kFalse);
        platform::SetFileMadeHook(nullptr);
        platform::SetBeforeReplaceHook(nullptr);
        EXPECT_TRUE(ReadBytes(folder + "machine.bak") == firstSave);
        ASSERT_EQ(display_.shown.size(), 1u);
        EXPECT_EQ(display_.Number(), 1005);
        const std::string reason = c.fifo ? "it is not a regular file" : "it was replaced by another file";
        EXPECT_NE(display_.shown[0].text.find(gFile + ": " + reason), std::string::npos) << display_.shown[0].text;
    }
}

int gFoldersMade = 0;

// Another process puts a file of its own, of another mode, at the name of
// the file being saved the moment the backup's private folder appears, and
// puts the file back once the backup's copy is made, before anything is
// copied into it.
void PutTheirsWhileTheBackupIsMade(const std::string&)
{
    if (++gFoldersMade != 2)
        return;
    fs::rename(gFile, gAside);
    WriteBytes(gFile, "their content");
    ::chmod(gFile.c_str(), 0666);
}

void PutTheFileBackOnceTheBackupIsMade(const std::string&)
{
    if (++gFilesMade != 2)
        return;
    fs::rename(gFile, gTheirs);
    fs::rename(gAside, gFile);
}

// The backup takes the owner and mode of the file it is a copy of, never
// those of a file put at its name for a moment while the backup's copy is
// made: the save fails and says why, and the backup keeps its generation
// and mode.
TEST_F(ApplicationFileTest, ABackupTakesTheModeOfNoFileButTheOneItCopies)
{
    const std::string folder = folder_.file("model/");
    fs::create_directory(folder);
    gFile = folder + "machine.dat";
    gAside = folder + "aside";
    gTheirs = folder + "theirs";
    AddAxis(1, "first");
    ASSERT_EQ(nFctWriteApplicationFile(gFile), model::kTrue);
    ASSERT_EQ(::chmod(gFile.c_str(), 0600), 0);
    const std::string firstSave = ReadBytes(gFile);
    SubSetAxisTitle(1, "second");
    ASSERT_EQ(nFctWriteApplicationFile(gFile), model::kTrue);
    ASSERT_EQ(StatusOf(folder + "machine.bak").st_mode & 07777, 0600u);

    SubSetAxisTitle(1, "third");
    display_.shown.clear();
    gFoldersMade = 0;
    gFilesMade = 0;
    platform::SetFolderMadeHook(PutTheirsWhileTheBackupIsMade);
    platform::SetFileMadeHook(PutTheFileBackOnceTheBackupIsMade);
    EXPECT_EQ(nFctWriteApplicationFile(gFile), model::kFalse);
    platform::SetFolderMadeHook(nullptr);
    platform::SetFileMadeHook(nullptr);
    EXPECT_TRUE(ReadBytes(folder + "machine.bak") == firstSave);
    EXPECT_EQ(StatusOf(folder + "machine.bak").st_mode & 07777, 0600u);
    ASSERT_EQ(display_.shown.size(), 1u);
    EXPECT_EQ(display_.Number(), 1005);
    EXPECT_NE(display_.shown[0].text.find(gFile + ": it was replaced by another file"), std::string::npos)
        << display_.shown[0].text;
}

bool gLeaveNothing = false;

// Another process moves the file being saved aside, once the save holds its
// lock and before the new file is made (here: as the save judges the
// backup's name, a link), and puts a file of its own there, or nothing;
// and puts the file back once the new file's private folder appears.
void MoveTheFileAsideOnceLocked(const std::string&)
{
    platform::SetLinkJudgedHook(nullptr);
    fs::rename(gFile, gAside);
    if (!gLeaveNothing) {
        WriteBytes(gFile, "their content");
        ::chmod(gFile.c_str(), 0666);
    }
}

void PutTheLockedFileBack(const std::string&)
{
    platform::SetFolderMadeHook(nullptr);
    if (!gLeaveNothing)
        fs::rename(gFile, gTheirs);
    fs::rename(gAside, gFile);
}

// The saved file keeps the mode of the file it replaces, the one locked,
// whatever stood at its name for the moment the new file was made: another
// file of another mode, or nothing (where the new file would have a new
// file's mode).
TEST_F(ApplicationFileTest, TheSavedFileKeepsTheModeOfTheFileLocked)
{
    for (const bool nothing : {false, true}) {
        SCOPED_TRACE(nothing ? "nothing" : "their file");
        const std::string folder = folder_.file(nothing ? "nothing/" : "theirs/");
        fs::create_directory(folder);
        gFile = folder + "machine.dat";
        gAside = folder + "aside";
        gTheirs = folder + "theirs";
        gLeaveNothing = nothing;
        fs::create_symlink(folder_.file(std::string(nothing ? "nothing" : "theirs") + ".bak"), folder + "machine.bak");
        CloseApplication();
        AddAxis(1, "first");
        ASSERT_EQ(nFctWriteApplicationFile(gFile), model::kTrue);
        ASSERT_EQ(::chmod(gFile.c_str(), 0600), 0);

        SubSetAxisTitle(1, "second");
        platform::SetLinkJudgedHook(MoveTheFileAsideOnceLocked);
        platform::SetFolderMadeHook(PutTheLockedFileBack);
        EXPECT_EQ(nFctWriteApplicationFile(gFile), model::kTrue);
        platform::SetLinkJudgedHook(nullptr);
        platform::SetFolderMadeHook(nullptr);
        EXPECT_EQ(Column(gFile, "SELECT Description FROM AxisData"), std::vector<std::string>{"second"});
        EXPECT_EQ(StatusOf(gFile).st_mode & 07777, 0600u);
    }
}

std::string gFolder;

// Another process renames the folder of the save, and puts an empty folder
// in its place, once, just before the new file takes the old one's place.
void RenameTheFolder(const std::string&)
{
    platform::SetBeforeReplaceHook(nullptr);
    fs::rename(gFolder, gFolder + " renamed");
    fs::create_directory(gFolder);
}

// A save whose folder is renamed (and another put in its place) while it is
// under way fails, and takes from the renamed folder what it made there
// (the new file and the backup's copy): that folder holds what it held, and
// the new one nothing.
TEST_F(ApplicationFileTest, ASaveWhoseFolderIsRenamedLeavesNothingInIt)
{
    gFolder = folder_.file("work");
    fs::create_directory(gFolder);
    const std::string file = gFolder + "/machine.dat";
    AddAxis(1, "first");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    SubSetAxisTitle(1, "second");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    const auto listing = FolderListing(gFolder);
    ASSERT_EQ(listing, (std::vector<std::string>{"machine.bak", "machine.dat"}));

    SubSetAxisTitle(1, "third");
    platform::SetBeforeReplaceHook(RenameTheFolder);
    EXPECT_EQ(nFctWriteApplicationFile(file), model::kFalse);
    platform::SetBeforeReplaceHook(nullptr);
    ASSERT_EQ(display_.shown.size(), 1u);
    EXPECT_EQ(display_.Number(), 1005);
    EXPECT_NE(display_.shown[0].text.find(file + ": " + std::strerror(ENOENT)), std::string::npos)
        << display_.shown[0].text;
    EXPECT_EQ(FolderListing(gFolder + " renamed"), listing);
    EXPECT_EQ(Column(gFolder + " renamed/machine.dat", "SELECT Description FROM AxisData"),
              std::vector<std::string>{"second"});
    EXPECT_TRUE(FolderListing(gFolder).empty());
}

} // namespace
} // namespace appfile_test
