#include "tests/support/OtherProcesses.h"

#include "platform/core/ReplacementFile.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <vector>

namespace testing_support {

bool RunInAnotherProcess(const std::function<bool()>& work)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(work() ? 0 : 1);  // no clean-up: the folders are this process's
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

namespace {

// The pipes of a HeldProcess, in the copy only.
int gReachedPipe = -1;
int gReleasePipe = -1;

} // namespace

HeldProcess::~HeldProcess()
{
    Release();
    Finish();
}

bool HeldProcess::Start(const std::function<bool()>& work)
{
    int reached[2];
    int release[2];
    if (::pipe(reached) != 0 || ::pipe(release) != 0)
        return false;
    child_ = ::fork();
    if (child_ == 0) {
        ::close(reached[0]);
        ::close(release[1]);
        gReachedPipe = reached[1];
        gReleasePipe = release[0];
        ::_exit(work() ? 0 : 1);  // no clean-up: the folders are this process's
    }
    ::close(reached[1]);
    ::close(release[0]);
    release_ = release[1];
    char byte = 0;
    const bool ok = child_ > 0 && ::read(reached[0], &byte, 1) == 1;
    ::close(reached[0]);
    return ok;
}

void HeldProcess::Release()
{
    if (release_ >= 0)
        ::close(release_);
    release_ = -1;
}

bool HeldProcess::Finish()
{
    int status = 0;
    const bool ended = child_ > 0 && ::waitpid(child_, &status, 0) == child_;
    child_ = -1;
    return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

bool HeldProcess::Kill()
{
    int status = 0;
    const bool killed = child_ > 0 && ::kill(child_, SIGKILL) == 0 && ::waitpid(child_, &status, 0) == child_ &&
                        WIFSIGNALED(status);
    child_ = -1;
    return killed;
}

void HeldProcess::HoldHere()
{
    char byte = 1;
    if (::write(gReachedPipe, &byte, 1) == 1)
        (void)::read(gReleasePipe, &byte, 1);  // until the test closes its end
}

LockByAnotherProgram::LockByAnotherProgram(const std::string& path)
{
    int held[2];  // the command's output: a line once it holds the lock
    int hold[2];  // its input: it lets go at the end of it
    if (::pipe2(held, O_CLOEXEC) != 0)
        return;
    if (::pipe2(hold, O_CLOEXEC) != 0) {
        ::close(held[0]);
        ::close(held[1]);
        return;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(hold[0], 0);
        ::dup2(held[1], 1);
        ::execlp("flock", "flock", "--exclusive", path.c_str(), "sh", "-c", "echo held && cat >/dev/null",
                 static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(held[1]);
    ::close(hold[0]);
    hold_ = hold[1];
    char byte = 0;
    const bool ok = child > 0 && ::read(held[0], &byte, 1) == 1;
    ::close(held[0]);
    pid_ = child;
    if (!ok)
        LetGo();
}

LockByAnotherProgram::~LockByAnotherProgram()
{
    LetGo();
}

void LockByAnotherProgram::LetGo()
{
    if (hold_ >= 0)
        ::close(hold_);
    hold_ = -1;
    if (pid_ > 0)
        ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
}

bool RunAsAnotherUser(const std::function<void()>& work)
{
    if (::geteuid() != 0)
        return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)));
    groups.resize(static_cast<std::size_t>(::getgroups(static_cast<int>(groups.size()), groups.data())));
    // The saved ids stay root's, so that root's can be taken back.
    const gid_t shared = kSharedGroupId;
    if (::setgroups(1, &shared) != 0 || ::setresgid(kOtherUserId, kOtherUserId, 0) != 0 ||
        ::setresuid(kOtherUserId, kOtherUserId, 0) != 0)
        return false;
    work();
    const bool back = ::setresuid(0, 0, 0) == 0 && ::setresgid(0, 0, 0) == 0 &&
                      ::setgroups(groups.size(), groups.data()) == 0;
    if (!back)
        ::_exit(99);  // a test process that cannot be root again must not go on
    return true;
}

namespace {

// From now on the system calls numbered `calls` fail with `error` (only
// where their first argument, a descriptor, is above 2, when
// `fromDescriptor3` is set); every other call runs.
bool LetCallsFail(std::initializer_list<unsigned> calls, int error, bool fromDescriptor3)
{
#if defined(__x86_64__)
    constexpr unsigned kArchitecture = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
    constexpr unsigned kArchitecture = AUDIT_ARCH_AARCH64;
#else
    return false;
#endif
    const auto size = static_cast<unsigned char>(calls.size());
    std::vector<sock_filter> filter = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArchitecture, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
    };
    // Each listed call jumps past the rest of the list and the allow.
    unsigned char left = size;
    for (const unsigned call : calls)
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, call, left--, 0));
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    if (fromDescriptor3) {
        filter.push_back(BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])));  // the low half
        filter.push_back(BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, 2, 1, 0));
        filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    }
    filter.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | static_cast<unsigned>(error)));
    sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

} // namespace

bool LetWritesFindTheDiskFull()
{
    return LetCallsFail({__NR_write}, ENOSPC, true);
}

bool LetFlushesToTheDiskFail()
{
    return LetCallsFail({__NR_fsync, __NR_fdatasync}, EIO, false);
}

std::string LeaveAKilledWrite(const std::string& target)
{
    int name[2];
    if (::pipe(name) != 0)
        return "";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(name[0]);
        platform::ReplacementFile file(target);
        const std::string path = file.Path();
        if (file.Error() == 0 && file.Write("half of the bytes") == 0 &&
            ::write(name[1], path.data(), path.size()) == static_cast<ssize_t>(path.size())) {
            ::close(name[1]);
            ::kill(::getpid(), SIGKILL);
        }
        ::_exit(1);
    }
    ::close(name[1]);
    std::string path;
    char buffer[4096];
    for (ssize_t n; (n = ::read(name[0], buffer, sizeof buffer)) > 0;)
        path.append(buffer, static_cast<std::size_t>(n));
    ::close(name[0]);
    int status = 0;
    const bool killed = child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status);
    return killed && std::filesystem::exists(path) ? std::filesystem::path(path).parent_path().filename().string()
                                                   : "";
}

std::string AnotherContainersName(const std::string& leftover)
{
    // The prefix, the space identity's 16 hex digits, "-", the process ID,
    // "-" and the two numbers.
    const std::size_t space = leftover.find("-saving-") + 8;
    std::string name = leftover.substr(0, space + 16);
    name[space] = name[space] == 'a' ? 'b' : 'a';
    return name + "-2147483647-5-1";  // no process has the largest ID
}

} // namespace testing_support
