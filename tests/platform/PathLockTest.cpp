// The wait for a lock of the system: it ends at its deadline whatever the
// lock call answers, and when it ends busy it tells who held the lock, as
// far as the system tells: another copy of this program, or another
// program with its process and command.
#include "platform/core/PathLock.h"
#include "tests/support/OtherProcesses.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using State = platform::PathLock::State;

namespace {

// While set, every lock call of this process fails as one that a signal
// interrupted (EINTR), and is counted.
bool gInterruptLockCalls = false;
int gLockCalls = 0;

} // namespace

// In front of the C library's flock for this test program: it only passes
// the call on, unless gInterruptLockCalls is set.
extern "C" int flock(int descriptor, int operation)
{
    static const auto next = reinterpret_cast<int (*)(int, int)>(::dlsym(RTLD_NEXT, "flock"));
    if (!gInterruptLockCalls)
        return next(descriptor, operation);
    ++gLockCalls;
    errno = EINTR;
    return -1;
}

namespace {

class PathLockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/orv_pathlock_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        folder_ = std::string(pattern) + "/";
        std::ofstream(folder_ + "machine.dat") << "a save";
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string folder_;
};

// A lock call that a signal interrupts on every try, for ever: the wait
// still ends at its deadline, busy, after a try per pause (not a spin at
// full speed). Run in a copy of this process that the system stops after
// ten seconds, so that a wait without end fails the test instead of holding
// it up.
TEST_F(PathLockTest, ALockCallInterruptedOnEveryTryEndsAtTheDeadline)
{
    const std::string file = folder_ + "machine.dat";
    const bool ended = testing_support::RunInAnotherProcess([&file] {
        ::alarm(10);
        gInterruptLockCalls = true;
        const auto start = std::chrono::steady_clock::now();
        int pauses = 0;
        const platform::PathLock lock(file, 200ms, [&pauses](std::chrono::milliseconds pause) {
            ++pauses;
            std::this_thread::sleep_for(pause);
        });
        const auto waited = std::chrono::steady_clock::now() - start;
        // One try before each pause and one after the last.
        return lock.Status() == State::Busy && waited >= 200ms && waited < 5s && pauses > 0 &&
               gLockCalls == pauses + 1;
    });
    EXPECT_TRUE(ended) << "the wait did not end busy at its deadline, a try per pause";
}

// Who held a lock when a wait for it ended busy, for a folder and a file
// alike: another program (the flock command) is told by its process and
// command, and not as this program; another copy of this program (a copy of
// this process) as this program.
TEST_F(PathLockTest, TheHolderIsToldWhenTheWaitEndsBusy)
{
    for (const std::string& path : {folder_, folder_ + "machine.dat"}) {
        SCOPED_TRACE(path);
        {
            const testing_support::LockByAnotherProgram other(path);
            ASSERT_GT(other.Pid(), 0) << "the flock command did not take the lock";
            const platform::PathLock lock(path, 100ms);
            ASSERT_EQ(lock.Status(), State::Busy);
            EXPECT_EQ(lock.Holder().pid, other.Pid());
            EXPECT_EQ(lock.Holder().command, "flock");
            EXPECT_FALSE(lock.Holder().runsThisProgram);
        }
        testing_support::HeldProcess copy;
        ASSERT_TRUE(copy.Start([&path] {
            const platform::PathLock held(path, 0ms);
            testing_support::HeldProcess::HoldHere();
            return held.Status() == State::Held;
        }));
        const platform::PathLock lock(path, 100ms);
        ASSERT_EQ(lock.Status(), State::Busy);
        EXPECT_GT(lock.Holder().pid, 0);
        EXPECT_NE(lock.Holder().pid, ::getpid());
        EXPECT_TRUE(lock.Holder().runsThisProgram);
        copy.Release();
        EXPECT_TRUE(copy.Finish());
    }
}

} // namespace
