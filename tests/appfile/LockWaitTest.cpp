// A save that waits for a lock another process holds on its file or its
// folder: the message bar says so and the windows paint meanwhile, a save
// that waited in vain names who held the lock (another copy of the program
// only where the system tells so), and one whose lock is let go goes on.
#include "tests/appfile/AppFileTestSupport.h"

#include "appfile/AppFileOnDisk.h"
#include "appfile/AppFileSaveTurn.h"
#include "platform/core/PathLock.h"
#include "tests/support/OtherProcesses.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace appfile_test {
namespace {

using namespace std::chrono_literals;

class LockWaitTest : public ApplicationFileTest {
protected:
    void SetUp() override
    {
        ApplicationFileTest::SetUp();
        waitBefore_ = appfile::SetLockWait(300ms);
        platform::InstallMessageBar(&bar_);
        platform::InstallPlatformServices(&services_);
        bar_.text = "a refusal shown before";
        AddAxis(1, "saved before");
        ASSERT_EQ(nFctWriteApplicationFile(file_), model::kTrue);
        SubSetAxisTitle(1, "edited since");
        display_.shown.clear();
    }

    void TearDown() override
    {
        platform::InstallPlatformServices(nullptr);
        platform::InstallMessageBar(nullptr);
        appfile::SetLockWait(waitBefore_);
        appfile::ForgetFileOnDisk();
        ApplicationFileTest::TearDown();
    }

    std::vector<std::string> Titles() const { return Column(file_, "SELECT Description FROM AxisData"); }

    // The text of the one message shown, else a note of how many came.
    std::string OnlyMessageText() const
    {
        return display_.shown.size() == 1 ? display_.shown[0].text
                                           : std::to_string(display_.shown.size()) + " messages";
    }

    testing_support::TestAppFolder folder_;
    const std::string file_ = folder_.file("machine.dat");
    RecordingMessageBar bar_;
    RecordingServices services_{bar_};
    std::chrono::milliseconds waitBefore_{};
};

const std::string kWaiting = ": the file or its folder is locked by another process...";

// Another program holds the lock of the folder, or of the file, for the
// whole wait: Save fails with 1005, saying that the file or its folder is
// locked by another process, with that process's command and ID, and not
// that another copy of the program is saving. All the while the message
// bar said that the save waits, naming the file, and the windows painted;
// the bar says again what it said before, and the file is as it was.
TEST_F(LockWaitTest, ASaveThatAnotherProgramKeepsWaitingFailsNamingIt)
{
    for (const std::string& locked : {folder_.path(), file_}) {
        SCOPED_TRACE(locked);
        display_.shown.clear();
        services_.barWhilePainting.clear();
        const testing_support::LockByAnotherProgram other(locked);
        ASSERT_GT(other.Pid(), 0) << "the flock command did not take the lock";

        EXPECT_EQ(nFctWriteApplicationFile(file_), model::kFalse);
        EXPECT_EQ(gbFileAccessError, model::kTrue);
        ASSERT_EQ(display_.shown.size(), 1u);
        EXPECT_EQ(display_.Number(), 1005);
        const std::string why = file_ + ": it or its folder is locked by another process (flock, process " +
                                std::to_string(other.Pid()) + ")";
        EXPECT_NE(OnlyMessageText().find(why), std::string::npos) << OnlyMessageText();
        EXPECT_EQ(OnlyMessageText().find("copy"), std::string::npos) << OnlyMessageText();
        // A pause of 20 ms between tries: some ten in 300 ms.
        EXPECT_GE(services_.barWhilePainting.size(), 5u);
        for (const std::string& shown : services_.barWhilePainting)
            EXPECT_EQ(shown, "Waiting to save " + file_ + kWaiting);
        EXPECT_EQ(bar_.text, "a refusal shown before");
        EXPECT_EQ(Titles(), std::vector<std::string>{"saved before"});
    }
}

// A save waits for its two locks together at most as long as the wait
// (half a minute, unless a test shortens it), not for each in turn:
// another program holds the folder's lock for nearly the whole wait, and
// the file's lock beyond it. The save gives up once the wait is over,
// naming the program that holds the file, not a whole wait after it got
// the folder.
TEST_F(LockWaitTest, BothLocksTogetherAreWaitedForNoLongerThanTheWait)
{
    EXPECT_EQ(waitBefore_, 30s);  // the wait in place before the test shortened it
    const std::chrono::milliseconds wait = 2s;
    appfile::SetLockWait(wait);
    const auto folderHeld = wait * 19 / 20;
    auto folderHolder = std::make_unique<testing_support::LockByAnotherProgram>(folder_.path());
    const testing_support::LockByAnotherProgram fileHolder(file_);
    ASSERT_GT(folderHolder->Pid(), 0) << "the flock command did not take the lock";
    ASSERT_GT(fileHolder.Pid(), 0) << "the flock command did not take the lock";
    const auto start = std::chrono::steady_clock::now();
    services_.onPaint = [&] {
        if (folderHolder && std::chrono::steady_clock::now() - start >= folderHeld)
            folderHolder.reset();
    };
    EXPECT_EQ(nFctWriteApplicationFile(file_), model::kFalse);
    const auto took = std::chrono::steady_clock::now() - start;
    services_.onPaint = nullptr;
    EXPECT_EQ(folderHolder, nullptr) << "the folder's lock was held for the whole wait";
    EXPECT_NE(OnlyMessageText().find(file_ + ": it or its folder is locked by another process (flock, process " +
                                     std::to_string(fileHolder.Pid()) + ")"),
              std::string::npos)
        << OnlyMessageText();
    // Waiting for the file's lock a whole wait of its own, the save would
    // take at least the folder's hold and a wait.
    EXPECT_GE(took, wait);
    EXPECT_LT(took, folderHeld + wait)
        << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms";
    EXPECT_EQ(Titles(), std::vector<std::string>{"saved before"});
}

// Another copy of the program (a copy of this process) holds the lock of
// the folder for the whole wait: the message still says that another copy
// is saving.
TEST_F(LockWaitTest, ASaveThatAnotherCopyKeepsWaitingFailsNamingTheCopy)
{
    testing_support::HeldProcess copy;
    const std::string folder = folder_.path();
    ASSERT_TRUE(copy.Start([&folder] {
        const platform::PathLock held(folder, 0ms);
        testing_support::HeldProcess::HoldHere();
        return held.Status() == platform::PathLock::State::Held;
    }));
    EXPECT_EQ(nFctWriteApplicationFile(file_), model::kFalse);
    EXPECT_NE(OnlyMessageText().find(file_ + ": another copy of the program (process "), std::string::npos)
        << OnlyMessageText();
    EXPECT_NE(OnlyMessageText().find(") is saving it or into its folder"), std::string::npos) << OnlyMessageText();
    copy.Release();
    EXPECT_TRUE(copy.Finish());
    EXPECT_EQ(Titles(), std::vector<std::string>{"saved before"});
}

// The save at leaving (window states kept without a word) waits the same
// way and says so in the message bar; where the lock is let go during the
// wait, it goes on and saves, and the bar says again what it said before.
// Kept waiting, it gives up without a message. A plain save whose lock is
// let go saves too, unasked.
TEST_F(LockWaitTest, ASaveWhoseLockIsLetGoDuringTheWaitGoesOn)
{
    using Save = std::function<int16_t()>;
    const struct {
        const char* name;
        Save save;
    } saves[] = {
        {"save at leaving", [this] { return nFctWriteApplicationFileUntold(file_); }},
        {"save", [this] { return nFctWriteApplicationFile(file_); }},
    };
    for (const auto& save : saves) {
        SCOPED_TRACE(save.name);
        SubSetAxisTitle(1, save.name);
        services_.barWhilePainting.clear();
        auto other = std::make_unique<testing_support::LockByAnotherProgram>(folder_.path());
        ASSERT_GT(other->Pid(), 0) << "the flock command did not take the lock";
        services_.onPaint = [&] {
            if (services_.barWhilePainting.size() == 3)
                other.reset();
        };
        EXPECT_EQ(save.save(), model::kTrue);
        services_.onPaint = nullptr;
        EXPECT_TRUE(display_.shown.empty()) << OnlyMessageText();
        ASSERT_GE(services_.barWhilePainting.size(), 3u);
        EXPECT_EQ(services_.barWhilePainting.front(), "Waiting to save " + file_ + kWaiting);
        EXPECT_EQ(bar_.text, "a refusal shown before");
        EXPECT_EQ(Titles(), std::vector<std::string>{save.name});
    }

    SubSetAxisTitle(1, "edited once more");
    const testing_support::LockByAnotherProgram other(folder_.path());
    EXPECT_EQ(nFctWriteApplicationFileUntold(file_), model::kFalse);
    EXPECT_TRUE(display_.shown.empty()) << OnlyMessageText();
    EXPECT_EQ(Titles(), std::vector<std::string>{"save"});
}

} // namespace
} // namespace appfile_test
