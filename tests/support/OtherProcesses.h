#pragma once
// Running part of a test as something other than this process: a copy of
// it (to be killed half-way, or to change what only a whole process can),
// another user, a process whose writes find the disk full.
#include <sys/types.h>

#include <functional>
#include <string>

namespace testing_support {

// Runs work in a copy of this process (as another copy of the program with
// the same application in memory would) and waits for it to end; true when
// work returned true there. Nothing work changes in memory reaches this
// process.
bool RunInAnotherProcess(const std::function<bool()>& work);

// A copy of this process, as RunInAnotherProcess runs, that stops at a
// point of its own (where it, or a process it started, calls HoldHere) until
// the test lets it go on, or ends it there.
class HeldProcess {
public:
    HeldProcess() = default;
    // Lets the copy go on and waits for it to end.
    ~HeldProcess();
    HeldProcess(const HeldProcess&) = delete;
    HeldProcess& operator=(const HeldProcess&) = delete;

    // Runs work in a copy of this process; true once the copy reached
    // HoldHere, false when it ended before.
    bool Start(const std::function<bool()>& work);
    // Lets the copy go on from HoldHere.
    void Release();
    // Waits for the copy to end; true when work returned true there.
    bool Finish();
    // Ends the copy at once (SIGKILL), as a crash would; true when it ended
    // so.
    bool Kill();

    // In the copy: tells the test that it got here and waits until the
    // test lets it go on.
    static void HoldHere();

private:
    pid_t child_ = -1;
    int release_ = -1;
};

// Another program, the system's flock command, that holds the lock of the
// file or folder at path (as any user who may read it can take it) from
// the object's making until it goes.
class LockByAnotherProgram {
public:
    // Returns once the command holds the lock (Pid() -1 when it could not).
    explicit LockByAnotherProgram(const std::string& path);
    ~LockByAnotherProgram();
    LockByAnotherProgram(const LockByAnotherProgram&) = delete;
    LockByAnotherProgram& operator=(const LockByAnotherProgram&) = delete;

    // The process that holds the lock.
    pid_t Pid() const { return pid_; }
    // Lets the lock go and waits for the command to end.
    void LetGo();

private:
    pid_t pid_ = -1;
    int hold_ = -1;
};

// The user and group another user's processes run as in these tests.
inline constexpr unsigned kOtherUserId = 65534;

// A group that both root and the other user are in, as a team shares a
// project folder (the other user's only supplementary group below).
inline constexpr unsigned kSharedGroupId = 64999;

// Runs work with the user and group ids of another user (kOtherUserId, in
// the shared group kSharedGroupId) as this process's real and effective ids, then
// takes root's back. False, without running work, when this process is not
// root, who alone may act as another user.
bool RunAsAnotherUser(const std::function<void()>& work);

// From now on every write of this process into a file (any descriptor but
// standard input, output and error) fails as on a full disk (ENOSPC); for a
// copy of the process only (RunInAnotherProcess), since it cannot be
// undone. False when the system does not let a process filter its calls.
bool LetWritesFindTheDiskFull();

// From now on every call that forces a file's content to the disk (fsync,
// fdatasync) fails as on a disk that cannot take it (EIO); for a copy of
// the process only, as above. False when the system does not let a process
// filter its calls.
bool LetFlushesToTheDiskFail();

// Begins a write into target in a copy of this process, as the program's
// writers do (a platform::ReplacementFile beside it, part of the bytes
// written), and kills that copy there. Returns the name of what it left in
// target's folder, a private folder with the file in it ("" when nothing
// was left).
std::string LeaveAKilledWrite(const std::string& target);

// The name `leftover` (a name LeaveAKilledWrite gave) would have if another
// container's copy of the program had made it, under a process ID that no
// process has: a write that may still be in progress there.
std::string AnotherContainersName(const std::string& leftover);

} // namespace testing_support
