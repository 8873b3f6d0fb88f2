// Two copies of the program saving one file: a save that ends while another
// is being made is never replaced unasked, nor one that took a Save As name
// after the file dialog looked, a copy killed half-way through its save
// keeps no other from saving, and a save that replaces another program's
// save tells where that save cannot be kept as the backup.

#include "tests/appfile/AppFileTestSupport.h"

#include "appfile/AppFileOnDisk.h"
#include "platform/core/FileAccess.h"
#include "platform/core/PathLock.h"
#include "platform/core/ReplacementFile.h"
#include "tests/support/HeldSave.h"
#include "tests/support/OtherProcesses.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>

namespace fs = std::filesystem;

namespace appfile_test {
namespace {

using namespace std::chrono_literals;

std::vector<std::string> Titles(const std::string& file)
{
    return Column(file, "SELECT Description FROM AxisData");
}

// Whether another copy of the program could take the locks of the file's
// folder and of the file itself now, as it takes them: each on an open of
// its own, which a lock held on another open keeps out, in this process
// too.
bool AnotherCopyCouldLock(const std::string& file)
{
    for (const std::string& path : {platform::FolderOf(file), file}) {
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        const bool locked = descriptor >= 0 && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        if (descriptor >= 0)
            ::close(descriptor);
        if (!locked)
            return false;
    }
    return true;
}

class OthersSaveTest : public ApplicationFileTest {
protected:
    void TearDown() override
    {
        appfile::ForgetFileOnDisk();
        ApplicationFileTest::TearDown();
    }

    // Saves "first generation" into the file, then another copy saves "the
    // other copy's save" into it, which renews the backup.
    void SaveWithAnotherCopysSaveAfter(const std::string& file)
    {
        CloseApplication();
        AddAxis(1, "first generation");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        ASSERT_TRUE(testing_support::RunInAnotherProcess([&file] {
            SubSetAxisTitle(1, "the other copy's save");
            return nFctWriteApplicationFile(file) == model::kTrue;
        }));
        display_.shown.clear();
    }

    std::vector<int> ShownNumbers() const
    {
        std::vector<int> numbers;
        for (size_t i = 0; i < display_.shown.size(); ++i)
            numbers.push_back(display_.Number(i));
        return numbers;
    }

    // Another copy saves "the other copy's save" through `theirs`, held just
    // before its file takes the old one's place, while this copy saves "this
    // copy's save" by `save` and answers any question with `answer`. The
    // other save goes on only once this one waits for a lock: a save that
    // did not wait for it would be over by then, and the other save would
    // come after it. The result of this copy's save; `othersSave`, where
    // given, is what the other copy's save put in the file's place.
    int16_t SaveWhileAnotherCopySaves(const std::string& theirs, const std::function<int16_t()>& save,
                                      int16_t answer, std::string* othersSave = nullptr)
    {
        display_.shown.clear();
        testing_support::HeldProcess other;
        const std::string heldContent = othersSave ? folder_.file("the other copy's save") : "";
        if (!testing_support::StartSaveHeldAtItsMove(other, theirs, "the other copy's save", heldContent)) {
            ADD_FAILURE() << "the other copy did not get to its move";
            return model::kFalse;
        }
        if (othersSave)
            *othersSave = ReadBytes(heldContent);
        RecordingMessageBar bar;
        RecordingServices services(bar);
        services.onPaint = [&other] { other.Release(); };
        platform::InstallPlatformServices(&services);
        SubSetAxisTitle(1, "this copy's save");
        display_.answers = {answer};
        const int16_t saved = save();
        platform::InstallPlatformServices(nullptr);
        EXPECT_FALSE(services.barWhilePainting.empty()) << "this copy's save did not wait for the other's";
        other.Release();
        EXPECT_TRUE(other.Finish());
        return saved;
    }

    int16_t SaveWhileAnotherCopySaves(const std::string& theirs, const std::string& mine, int16_t answer)
    {
        return SaveWhileAnotherCopySaves(theirs, [&mine] { return nFctWriteApplicationFile(mine); }, answer);
    }
};

// The other copy checked the file and built its save, and is held before
// its move; this copy saves meanwhile. This copy's save waits for the
// other's to end and then finds it in the file: it asks, Yes replaces it
// and keeps it as the backup, No leaves it and the generation before it as
// they are. Neither save is lost without a question.
TEST_F(OthersSaveTest, ASaveThatEndsWhileThisOneIsMadeIsAskedAbout)
{
    for (const int16_t answer : {kResultYes, kResultNo}) {
        SCOPED_TRACE(answer == kResultYes ? "Yes" : "No");
        CloseApplication();
        display_.shown.clear();
        const std::string file = folder_.file(answer == kResultYes ? "yes.dat" : "no.dat");
        const std::string backup = file.substr(0, file.size() - 3) + "bak";
        AddAxis(1, "first generation");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);

        const int16_t saved = SaveWhileAnotherCopySaves(file, file, answer);
        EXPECT_EQ(ShownNumbers(), std::vector<int>{4004});
        if (answer == kResultYes) {
            EXPECT_EQ(saved, model::kTrue);
            EXPECT_EQ(Titles(file), std::vector<std::string>{"this copy's save"});
            EXPECT_EQ(Titles(backup), std::vector<std::string>{"the other copy's save"});
        } else {
            EXPECT_EQ(saved, model::kFalse);
            EXPECT_EQ(gbFileAccessError, model::kTrue);
            EXPECT_EQ(Titles(file), std::vector<std::string>{"the other copy's save"});
            EXPECT_EQ(Titles(backup), std::vector<std::string>{"first generation"});
        }
    }
}

// No lock is held while the user is asked about another copy's save: at
// every question (4004, and 4005 where that save cannot be kept as the
// backup, here made read-only), another copy could take the locks of the
// file's folder and of the file, whatever the answer.
TEST_F(OthersSaveTest, NoLockIsHeldWhileTheUserIsAsked)
{
    struct Case {
        const char* name;
        bool readOnlyBackup;
        std::deque<int16_t> answers;
        std::vector<int> asked;
    };
    const Case cases[] = {
        {"yes", false, {kResultYes}, {4004}},
        {"no", false, {kResultNo}, {4004}},
        {"read-only backup", true, {kResultYes, kResultYes}, {4004, 4005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = folder_.file(std::string(c.name) + ".dat");
        SaveWithAnotherCopysSaveAfter(file);
        if (c.readOnlyBackup) {
            ASSERT_EQ(::chmod(folder_.file(std::string(c.name) + ".bak").c_str(), 0444), 0);
        }
        std::vector<bool> couldLock;
        display_.whileShown = [&](const MessageComposition&) { couldLock.push_back(AnotherCopyCouldLock(file)); };
        display_.answers = c.answers;
        SubSetAxisTitle(1, "this copy's save");
        EXPECT_EQ(nFctWriteApplicationFile(file), c.answers.back() == kResultYes ? model::kTrue : model::kFalse);
        EXPECT_EQ(ShownNumbers(), c.asked);
        EXPECT_EQ(couldLock, std::vector<bool>(c.asked.size(), true));
        display_.whileShown = nullptr;
    }
}

// While the user is asked about another copy's save, a third program saves
// into the file (its new file moved over it). After Yes the file is checked
// again: the third save is not the one the user agreed to replace, and is
// asked about in turn. Yes replaces it and keeps it as the backup (the
// other copy's save, which it replaced, is in the file no more); No leaves
// it, and the backup, as they are.
TEST_F(OthersSaveTest, ASaveThatEndsWhileTheUserIsAskedIsAskedAboutInTurn)
{
    for (const int16_t second : {kResultYes, kResultNo}) {
        SCOPED_TRACE(second == kResultYes ? "Yes" : "No");
        const std::string folder = folder_.file(second == kResultYes ? "yes/" : "no/");
        fs::create_directories(folder + "third/");
        const std::string file = folder + "machine.dat";
        const std::string backup = folder + "machine.bak";
        const std::string thirdSave = folder + "third/machine.dat";
        SaveWithAnotherCopysSaveAfter(file);
        ASSERT_TRUE(testing_support::RunInAnotherProcess([&thirdSave] {
            SubSetAxisTitle(1, "a third program's save");
            return nFctWriteApplicationFile(thirdSave) == model::kTrue;
        }));
        const std::string third = ReadBytes(thirdSave);
        const std::string backupBefore = ReadBytes(backup);
        display_.whileShown = [&](const MessageComposition&) {
            if (display_.shown.size() == 1)
                fs::rename(thirdSave, file);
        };
        display_.answers = {kResultYes, second};
        SubSetAxisTitle(1, "this copy's save");
        EXPECT_EQ(nFctWriteApplicationFile(file), second == kResultYes ? model::kTrue : model::kFalse);
        EXPECT_EQ(ShownNumbers(), (std::vector<int>{4004, 4004}));
        if (second == kResultYes) {
            EXPECT_EQ(Titles(file), std::vector<std::string>{"this copy's save"});
            EXPECT_TRUE(ReadBytes(backup) == third);
        } else {
            EXPECT_TRUE(ReadBytes(file) == third);
            EXPECT_TRUE(ReadBytes(backup) == backupBefore);
        }
        display_.whileShown = nullptr;
    }
}

// Two copies Save As one new name: neither file dialog found a file there.
// The other copy's save holds the folder while this copy's save begins, and
// moves its file into place once this one waits. This copy's save then finds
// it and asks: No leaves it byte for byte (and makes no backup), Yes
// replaces it and keeps it as the backup.
TEST_F(OthersSaveTest, ASaveAsOntoANameAnotherCopyTookMeanwhileIsAskedAbout)
{
    for (const int16_t answer : {kResultNo, kResultYes}) {
        SCOPED_TRACE(answer == kResultYes ? "Yes" : "No");
        const std::string folder = folder_.file(answer == kResultYes ? "yes/" : "no/");
        fs::create_directory(folder);
        const std::string file = folder + "machine.dat";
        const std::string backup = folder + "machine.bak";
        CloseApplication();
        AddAxis(1, "this copy's save");
        const appfile::FileStamp seen = appfile::TakeFileStamp(file);

        std::string othersSave;
        const int16_t saved = SaveWhileAnotherCopySaves(
            file, [&] { return nFctWriteApplicationFile(file, seen); }, answer, &othersSave);
        ASSERT_FALSE(othersSave.empty());
        ASSERT_EQ(ShownNumbers(), std::vector<int>{4004});
        EXPECT_NE(display_.shown[0].text.find(file), std::string::npos) << display_.shown[0].text;
        if (answer == kResultYes) {
            EXPECT_EQ(saved, model::kTrue);
            EXPECT_EQ(Titles(file), std::vector<std::string>{"this copy's save"});
            EXPECT_TRUE(ReadBytes(backup) == othersSave);
        } else {
            EXPECT_EQ(saved, model::kFalse);
            EXPECT_EQ(gbFileAccessError, model::kTrue);
            EXPECT_TRUE(ReadBytes(file) == othersSave);
            EXPECT_FALSE(fs::exists(backup));
        }
    }
}

// Save As replaces only what its file dialog found at the name: no file, or
// the file the user agreed to replace. What stands there when the save
// begins is checked against it: another save in the place of the file the
// user agreed to replace, or at a name where there was none, is asked about,
// and No leaves it; the file as the dialog found it, no file still, or a
// file removed since, are saved over without a question.
TEST_F(OthersSaveTest, ASaveAsReplacesWithoutAQuestionOnlyWhatItsDialogFound)
{
    struct Case {
        const char* name;
        std::optional<std::string> found;   // at the name when the dialog closed
        std::optional<std::string> atSave;  // at the name when the save begins
    };
    const Case cases[] = {
        {"no file, still none", std::nullopt, std::nullopt},
        {"no file, then another save", std::nullopt, "another program's save"},
        {"the file agreed to replace, unchanged", "the file agreed to replace", "the file agreed to replace"},
        {"the file agreed to replace, then another save", "the file agreed to replace", "another program's save"},
        {"the file agreed to replace, removed since", "the file agreed to replace", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string folder = folder_.file(std::string(c.name) + "/");
        fs::create_directory(folder);
        const std::string file = folder + "machine.dat";
        const std::string backup = folder + "machine.bak";
        CloseApplication();
        display_.shown.clear();
        AddAxis(1, "this copy's save");
        if (c.found)
            WriteBytes(file, *c.found);
        const appfile::FileStamp seen = appfile::TakeFileStamp(file);
        fs::remove(file);
        if (c.atSave)
            WriteBytes(file, *c.atSave);

        const bool asks = c.atSave && c.atSave != c.found;
        display_.answers = {kResultNo};
        EXPECT_EQ(nFctWriteApplicationFile(file, seen), asks ? model::kFalse : model::kTrue);
        EXPECT_EQ(ShownNumbers(), asks ? std::vector<int>{4004} : std::vector<int>{});
        if (asks) {
            EXPECT_TRUE(ReadBytes(file) == *c.atSave);
            EXPECT_FALSE(fs::exists(backup));
        } else {
            EXPECT_EQ(Titles(file), std::vector<std::string>{"this copy's save"});
            EXPECT_EQ(fs::exists(backup), c.atSave.has_value());
            if (c.atSave) {
                EXPECT_TRUE(ReadBytes(backup) == *c.atSave);
            }
        }
    }
}

// Save As onto a file whose backup cannot be made (read-only, its owner's
// generation): while the user is asked whether to replace the file all the
// same, another program saves into it. After Yes the save finds that save,
// not the file the dialog found, and asks about it; No leaves it, and the
// backup, as they are.
TEST_F(OthersSaveTest, ASaveAsAsksAboutASaveThatCameWhileItAskedAboutTheBackup)
{
    const std::string file = folder_.file("machine.dat");
    const std::string backup = folder_.file("machine.bak");
    const std::string othersSave = folder_.file("other/machine.dat");
    fs::create_directory(folder_.file("other"));
    WriteBytes(file, "the file agreed to replace");
    WriteBytes(backup, "kept generation");
    ASSERT_EQ(::chmod(backup.c_str(), 0444), 0);
    WriteBytes(othersSave, "another program's save");
    AddAxis(1, "this copy's save");
    const appfile::FileStamp seen = appfile::TakeFileStamp(file);

    display_.whileShown = [&](const MessageComposition&) {
        if (display_.shown.size() == 1)
            fs::rename(othersSave, file);
    };
    display_.answers = {kResultYes, kResultNo};
    EXPECT_EQ(nFctWriteApplicationFile(file, seen), model::kFalse);
    display_.whileShown = nullptr;
    EXPECT_EQ(ShownNumbers(), (std::vector<int>{4005, 4004}));
    EXPECT_TRUE(ReadBytes(file) == "another program's save");
    EXPECT_EQ(ReadBytes(backup), "kept generation");
}

// A file with several names (hard links): another copy that opened it by
// another name saves into it, and every name shows that save, so this copy
// asks before it replaces it; No leaves the other copy's save under every
// name.
TEST_F(OthersSaveTest, ASaveByAnotherNameOfTheFileIsAskedAbout)
{
    const std::string file = folder_.file("machine.dat");
    const std::string otherName = folder_.file("other name.dat");
    AddAxis(1, "first generation");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    fs::create_hard_link(file, otherName);
    ASSERT_TRUE(testing_support::RunInAnotherProcess([&otherName] {
        if (nFctReadApplicationFile(otherName) != model::kTrue)
            return false;
        SubSetAxisTitle(1, "the other copy's save");
        return nFctWriteApplicationFile(otherName) == model::kTrue;
    }));
    SubSetAxisTitle(1, "this copy's save");
    display_.answers = {kResultNo};
    EXPECT_EQ(nFctWriteApplicationFile(file), model::kFalse);
    EXPECT_EQ(ShownNumbers(), std::vector<int>{4004});
    for (const std::string& name : {file, otherName})
        EXPECT_EQ(Titles(name), std::vector<std::string>{"the other copy's save"}) << name;
}

// Two copies that reach one file by names in two folders (hard links, which
// a save writes in place; a symbolic link), or through a folder this user may
// not read (whose lock cannot be taken): the later save still waits for the
// other's, asks about it and, with Yes, keeps it as the backup.
TEST_F(OthersSaveTest, ASaveByAnotherNameOrInAnUnreadableFolderIsAskedAbout)
{
    const auto saveWhileTheOtherSaves = [&](const std::string& theirs, const std::string& mine) {
        EXPECT_EQ(SaveWhileAnotherCopySaves(theirs, mine, kResultYes), model::kTrue);
        EXPECT_EQ(ShownNumbers(), std::vector<int>{4004});
        EXPECT_EQ(Titles(mine), std::vector<std::string>{"this copy's save"});
        EXPECT_EQ(Titles(mine.substr(0, mine.size() - 3) + "bak"), std::vector<std::string>{"the other copy's save"});
    };

    for (const bool hardLink : {true, false}) {
        SCOPED_TRACE(hardLink ? "names in two folders" : "a symbolic link in another folder");
        CloseApplication();
        const std::string first = folder_.file(hardLink ? "first/" : "real/");
        const std::string second = folder_.file(hardLink ? "second/" : "links/");
        fs::create_directory(first);
        fs::create_directory(second);
        AddAxis(1, "first generation");
        ASSERT_EQ(nFctWriteApplicationFile(first + "machine.dat"), model::kTrue);
        if (hardLink)
            fs::create_hard_link(first + "machine.dat", second + "machine.dat");
        else
            fs::create_symlink(first + "machine.dat", second + "machine.dat");
        saveWhileTheOtherSaves(first + "machine.dat", second + "machine.dat");
        EXPECT_TRUE(fs::equivalent(first + "machine.dat", second + "machine.dat"));
        EXPECT_EQ(fs::is_symlink(second + "machine.dat"), !hardLink);
    }

    // A folder that lets this user in and write but not read; root reads
    // every folder, so as root the case runs as another user, in a folder
    // that user may write.
    const std::string shared = folder_.file("shared/");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const auto inAnUnreadableFolder = [&] {
        SCOPED_TRACE("a folder this user may not read");
        CloseApplication();
        const std::string folder = shared + "unreadable/";
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        AddAxis(1, "first generation");
        ASSERT_EQ(nFctWriteApplicationFile(folder + "machine.dat"), model::kTrue);
        ASSERT_EQ(::chmod(folder.c_str(), 0300), 0);
        saveWhileTheOtherSaves(folder + "machine.dat", folder + "machine.dat");
        ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    };
    if (!testing_support::RunAsAnotherUser(inAnUnreadableFolder))
        inAnUnreadableFolder();
}

// While Save As onto a new name, or Save of the file this program wrote,
// waits for the folder's lock (held here as another program holds it), a
// file that this user may neither read nor write comes to the name (another
// user's save, of mode 0600; here this user's own file of no permissions,
// which keeps it from this user as much). The save cannot check that file,
// nor keep it as the backup: it is left as it is, and the user is told,
// with backups off as with backups on (where the question whether to
// replace it without a backup comes first, answered Yes). Root reads and
// writes every file, so as root the case runs as another user.
TEST_F(OthersSaveTest, AFileThisUserMayNotWriteThatCameWhileTheSaveWaitedIsLeftAsItIs)
{
    const std::string shared = folder_.file("shared/");
    fs::create_directory(shared);
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    const auto saveWhileItComes = [&](bool saveAs, bool backups) {
        SCOPED_TRACE(std::string(saveAs ? "Save As" : "Save") + (backups ? ", backups on" : ", backups off"));
        const std::string folder = shared + (saveAs ? "as-" : "save-") + (backups ? "backups/" : "none/");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        const std::string file = folder + "machine.dat";
        gbCreateBackup = backups ? -1 : 0;
        CloseApplication();
        display_.shown.clear();
        AddAxis(1, "first generation");
        if (!saveAs) {
            ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        }
        const appfile::FileStamp seen = appfile::TakeFileStamp(file);
        SubSetAxisTitle(1, "this copy's save");

        const int folderLock = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_EQ(::flock(folderLock, LOCK_EX), 0);
        RecordingMessageBar bar;
        RecordingServices services(bar);
        bool came = false;
        services.onPaint = [&] {
            if (came)
                return;
            came = true;
            fs::remove(file);
            WriteBytes(file, "a save this user may not read");
            ::chmod(file.c_str(), 0);
            ::close(folderLock);
        };
        platform::InstallPlatformServices(&services);
        display_.answers = {kResultYes};
        const int16_t saved = saveAs ? nFctWriteApplicationFile(file, seen) : nFctWriteApplicationFile(file);
        platform::InstallPlatformServices(nullptr);
        ASSERT_TRUE(came) << "the save did not wait for the lock";
        EXPECT_EQ(saved, model::kFalse);
        const std::vector<int> told = backups ? std::vector<int>{4005, 1005} : std::vector<int>{1005};
        ASSERT_EQ(ShownNumbers(), told);
        EXPECT_NE(display_.shown.back().text.find(file), std::string::npos) << display_.shown.back().text;
        ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
        EXPECT_EQ(ReadBytes(file), "a save this user may not read");
    };
    const auto everyCase = [&] {
        for (const bool saveAs : {true, false})
            for (const bool backups : {false, true})
                saveWhileItComes(saveAs, backups);
    };
    if (!testing_support::RunAsAnotherUser(everyCase))
        everyCase();
}

// A copy killed while it saves holds the folder until it ends, and not a
// moment longer: the next save goes through, unasked (the file is as this
// copy left it), and nothing of the killed save stays.
TEST_F(OthersSaveTest, ACopyKilledDuringItsSaveLeavesNothingLocked)
{
    const std::string folder = folder_.file("work/");
    fs::create_directory(folder);
    const std::string file = folder + "machine.dat";
    AddAxis(1, "first generation");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);

    testing_support::HeldProcess other;
    ASSERT_TRUE(testing_support::StartSaveHeldAtItsMove(other, file, "the killed copy's save"));
    EXPECT_EQ(platform::PathLock(folder, 100ms).Status(), platform::PathLock::State::Busy);
    ASSERT_TRUE(other.Kill());

    SubSetAxisTitle(1, "this copy's save");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    EXPECT_TRUE(display_.shown.empty());
    EXPECT_EQ(Titles(file), std::vector<std::string>{"this copy's save"});
    EXPECT_EQ(Titles(folder + "machine.bak"), std::vector<std::string>{"first generation"});
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"machine.bak", "machine.dat"}));
}

// Yes to replacing another program's save where that save cannot become the
// backup (the backup read-only, another user's, or a folder in its place):
// the user is told so, naming the backup, before anything is replaced, and
// only then. No leaves the file and the backup as they were; Yes replaces
// the file and the backup stays as it was. With backups off no backup is kept by the user's choice, and nothing
// more is asked.
TEST_F(OthersSaveTest, ASaveThatCannotBeKeptAsTheBackupIsToldFirst)
{
    enum class Backup { ReadOnly, AnotherUsers, NoFile, Off };
    const std::string shared = folder_.file("shared/");
    fs::create_directory(shared);
    // Another user reaches the folder as a shared one, and writes in it.
    ASSERT_EQ(::chmod(folder_.path().c_str(), 0755), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);

    // Saves a file, lets another copy save into it, then saves an edit with
    // the answers given; the messages shown, the result and the files.
    const auto replaceOthersSave = [&](const std::string& name, Backup kind, std::deque<int16_t> answers) {
        const std::string file = shared + name + ".dat";
        const std::string backup = shared + name + ".bak";
        CloseApplication();
        display_.shown.clear();
        gbCreateBackup = kind == Backup::Off ? 0 : -1;
        AddAxis(1, "first generation");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        ASSERT_TRUE(testing_support::RunInAnotherProcess([&file, this] {
            SubSetAxisTitle(1, "the other copy's save");
            display_.answers = {kResultYes};  // its save without the backup it cannot make either
            return nFctWriteApplicationFile(file) == model::kTrue;
        }));
        const std::string othersSave = ReadBytes(file);
        const auto backupNow = [&backup] { return fs::is_directory(backup) ? "a folder" : ReadBytes(backup); };
        const std::string backupBefore = backupNow();

        SubSetAxisTitle(1, "this copy's save");
        const bool declined = answers.back() == kResultNo;
        display_.answers = std::move(answers);
        EXPECT_EQ(nFctWriteApplicationFile(file), declined ? model::kFalse : model::kTrue);
        if (kind == Backup::Off) {
            EXPECT_EQ(ShownNumbers(), std::vector<int>{4004});
        } else {
            ASSERT_EQ(ShownNumbers(), (std::vector<int>{4004, 4005}));
            EXPECT_NE(display_.shown[1].text.find(backup), std::string::npos) << display_.shown[1].text;
        }
        if (declined)
            EXPECT_EQ(ReadBytes(file), othersSave);
        else
            EXPECT_EQ(Titles(file), std::vector<std::string>{"this copy's save"});
        EXPECT_EQ(backupNow(), backupBefore);
    };
    // The backup as its owner left it: a generation kept read-only, or one of
    // this user's (root's) that another user may not write.
    const auto makeBackup = [&](const std::string& name, mode_t mode) {
        const std::string backup = shared + name + ".bak";
        WriteBytes(backup, "kept generation");
        ASSERT_EQ(::chmod(backup.c_str(), mode), 0);
    };

    // A folder in the backup's place, as a pipe or a device would be, takes
    // no backup either; after Yes the save says nothing more of it.
    fs::create_directory(shared + "a folder.bak");
    replaceOthersSave("a folder", Backup::NoFile, {kResultYes, kResultNo});
    fs::create_directory(shared + "a folder yes.bak");
    replaceOthersSave("a folder yes", Backup::NoFile, {kResultYes, kResultYes});

    makeBackup("read-only no", 0444);
    replaceOthersSave("read-only no", Backup::ReadOnly, {kResultYes, kResultNo});
    makeBackup("read-only yes", 0444);
    replaceOthersSave("read-only yes", Backup::ReadOnly, {kResultYes, kResultYes});
    replaceOthersSave("backups off", Backup::Off, {kResultYes});

    makeBackup("another's no", 0644);
    makeBackup("another's yes", 0644);
    const bool asAnotherUser = testing_support::RunAsAnotherUser([&] {
        replaceOthersSave("another's no", Backup::AnotherUsers, {kResultYes, kResultNo});
        replaceOthersSave("another's yes", Backup::AnotherUsers, {kResultYes, kResultYes});
    });
    if (!asAnotherUser)
        GTEST_SKIP() << "a backup of another user's needs root to make it";
}

// Yes to replacing another copy's save whose backup copy cannot be written
// (here the other copy's save, with two more axes of long descriptions, is
// larger than a limit on the size of the files this copy writes, which its
// own save keeps under): the user is told so, naming the backup and why,
// before anything is replaced. No leaves the file as the other copy saved
// it, with nothing beside it; Yes replaces it, and the backup keeps the
// generation before. No lock is held while either question is asked.
TEST_F(OthersSaveTest, ASaveWhoseBackupCopyCannotBeWrittenIsToldFirst)
{
    for (const int16_t answer : {kResultNo, kResultYes}) {
        const std::string folder = folder_.file(answer == kResultYes ? "yes/" : "no/");
        fs::create_directory(folder);
        const std::string file = folder + "machine.dat";
        const std::string backup = folder + "machine.bak";
        CloseApplication();
        AddAxis(1, "first generation");
        ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
        const std::string firstGeneration = ReadBytes(file);
        ASSERT_TRUE(testing_support::RunInAnotherProcess([&] {
            SubSetAxisTitle(1, "the other copy's save");
            for (int16_t id = 2; id <= 3; ++id)
                AddAxis(id, std::string(3000, 'x'));
            return nFctWriteApplicationFile(file) == model::kTrue;
        }));
        const std::string othersSave = ReadBytes(file);
        ASSERT_TRUE(ReadBytes(backup) == firstGeneration);
        // This copy's save, of one axis as the first generation, has a page
        // to spare; the other copy's does not fit.
        const rlim_t limit = firstGeneration.size() + 4096;
        ASSERT_GT(othersSave.size(), limit);

        SubSetAxisTitle(1, "this copy's save");
        const bool told = testing_support::RunInAnotherProcess([&] {
            ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails (EFBIG)
            const rlimit limited{limit, limit};
            if (::setrlimit(RLIMIT_FSIZE, &limited) != 0)
                return false;
            display_.shown.clear();
            display_.answers = {kResultYes, answer};
            std::vector<bool> couldLock;
            display_.whileShown = [&](const MessageComposition&) { couldLock.push_back(AnotherCopyCouldLock(file)); };
            const int16_t saved = nFctWriteApplicationFile(file);
            const bool toldWhy = ShownNumbers() == std::vector<int>{4004, 4005} &&
                                 display_.shown[1].text.find(backup + ": " + std::strerror(EFBIG)) != std::string::npos;
            const bool askedUnlocked = couldLock == std::vector<bool>{true, true};
            if (!askedUnlocked)
                std::fputs("a question was asked while this copy held a lock\n", stderr);
            return toldWhy && askedUnlocked && saved == (answer == kResultYes ? model::kTrue : model::kFalse);
        });
        EXPECT_TRUE(told);
        if (answer == kResultYes)
            EXPECT_EQ(Titles(file), std::vector<std::string>{"this copy's save"});
        else
            EXPECT_TRUE(ReadBytes(file) == othersSave);
        EXPECT_TRUE(ReadBytes(backup) == firstGeneration);
        EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"machine.bak", "machine.dat"}));
    }
}

} // namespace
} // namespace appfile_test
