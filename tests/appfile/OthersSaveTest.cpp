// Two copies of the program saving one file: a save that ends while another
// is being made is never replaced unasked, a copy killed half-way through
// its save keeps no other from saving, and a save that replaces another
// program's save tells where that save cannot be kept as the backup.

#include "tests/appfile/AppFileTestSupport.h"

#include "appfile/AppFileOnDisk.h"
#include "platform/core/FolderLock.h"
#include "platform/core/ReplacementFile.h"
#include "tests/support/OtherProcesses.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace fs = std::filesystem;

namespace appfile_test {
namespace {

using namespace std::chrono_literals;

// The move of the new application file waits, once it is reached, until the
// test lets it go on (or ends the process); every other move (the
// backup's) is made.
int MoveHeldBack(const std::string& from, const std::string& to)
{
    if (to.ends_with(".dat"))
        testing_support::HeldProcess::HoldHere();
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// Another copy of the program, with the same application in memory, gives
// axis 1 its own title and saves into a file, held back just before the new
// file is moved over the old one; true once it got there.
bool StartSaveHeldAtTheMove(testing_support::HeldProcess& copy, const std::string& file, const std::string& title)
{
    return copy.Start([&file, &title] {
        platform::SetMoveStep(MoveHeldBack);
        SubSetAxisTitle(1, title);
        return nFctWriteApplicationFile(file) == model::kTrue;
    });
}

std::vector<std::string> Titles(const std::string& file)
{
    return Column(file, "SELECT Description FROM AxisData");
}

class OthersSaveTest : public ApplicationFileTest {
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

        testing_support::HeldProcess other;
        ASSERT_TRUE(StartSaveHeldAtTheMove(other, file, "the other copy's save"));
        // The other save goes on a while after this one began; a save that
        // did not wait for it would be over by then.
        std::thread release([&other] {
            std::this_thread::sleep_for(300ms);
            other.Release();
        });
        SubSetAxisTitle(1, "this copy's save");
        display_.answers = {answer};
        const int16_t saved = nFctWriteApplicationFile(file);
        release.join();
        ASSERT_TRUE(other.Finish());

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
    ASSERT_TRUE(StartSaveHeldAtTheMove(other, file, "the killed copy's save"));
    EXPECT_EQ(platform::FolderLock(folder, 100ms).Status(), platform::FolderLock::State::Busy);
    ASSERT_TRUE(other.Kill());

    SubSetAxisTitle(1, "this copy's save");
    ASSERT_EQ(nFctWriteApplicationFile(file), model::kTrue);
    EXPECT_TRUE(display_.shown.empty());
    EXPECT_EQ(Titles(file), std::vector<std::string>{"this copy's save"});
    EXPECT_EQ(Titles(folder + "machine.bak"), std::vector<std::string>{"first generation"});
    EXPECT_EQ(FolderListing(folder), (std::vector<std::string>{"machine.bak", "machine.dat"}));
}

// Yes to replacing another program's save where that save cannot become the
// backup (the backup read-only, or another user's): the user is told so,
// naming the backup, before anything is replaced. No leaves the file and the
// backup as they were; Yes replaces the file and the backup stays as it
// was. With backups off no backup is kept by the user's choice, and nothing
// more is asked.
TEST_F(OthersSaveTest, ASaveThatCannotBeKeptAsTheBackupIsToldFirst)
{
    enum class Backup { ReadOnly, AnotherUsers, Off };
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
        ASSERT_TRUE(testing_support::RunInAnotherProcess([&file] {
            SubSetAxisTitle(1, "the other copy's save");
            return nFctWriteApplicationFile(file) == model::kTrue;
        }));
        const std::string othersSave = ReadBytes(file);
        const std::string backupBefore = ReadBytes(backup);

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
        EXPECT_EQ(ReadBytes(backup), backupBefore);
    };
    // The backup as its owner left it: a generation kept read-only, or one of
    // this user's (root's) that another user may not write.
    const auto makeBackup = [&](const std::string& name, mode_t mode) {
        const std::string backup = shared + name + ".bak";
        WriteBytes(backup, "kept generation");
        ASSERT_EQ(::chmod(backup.c_str(), mode), 0);
    };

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

} // namespace
} // namespace appfile_test
