#include "appfile/AppFileSaveTurn.h"

#include "appfile/AppFileOnDisk.h"
#include "foundation/ClsMessageSystem.h"
#include "foundation/MessageBar.h"
#include "foundation/PlatformServices.h"
#include "foundation/basGlobalFunctions.h"
#include "foundation/basMessageCatalogue.h"
#include "foundation/basTextResources.h"
#include "platform/core/FileAccess.h"
#include "platform/core/PathLock.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace appfile {

namespace {

constexpr int16_t kMessageReplaceOthersSave = 4004;
constexpr int16_t kMessageContentNotKept = 4005;
constexpr int16_t kTextWaitingForLock = 434;  // "Waiting to save %1: ..."

// The longest a save waits for its locks, both together: longer than any
// save of another copy takes, so that only a copy stopped half-way through
// its save makes this one give up rather than wait for ever.
std::chrono::milliseconds gLockWait = std::chrono::seconds(30);

// While a save waits for a lock that another process holds: from the first
// try that failed until the wait ends, the message bar says so, naming the
// file, and puts back what it said before; between the tries the windows
// paint. With no windows installed the wait sleeps.
class LockWaitNotice {
public:
    explicit LockWaitNotice(const std::string& file) : file_(file) {}
    ~LockWaitNotice()
    {
        platform::MessageBar* bar = platform::InstalledMessageBar();
        if (told_ && bar && bar->MessageBarText() == text_)
            bar->SetMessageBarText(before_);
    }
    LockWaitNotice(const LockWaitNotice&) = delete;
    LockWaitNotice& operator=(const LockWaitNotice&) = delete;

    void Pause(std::chrono::milliseconds pause)
    {
        if (!told_)
            Tell();
        if (platform::PlatformServices* services = platform::InstalledPlatformServices())
            services->LetWindowsPaint(static_cast<int32_t>(pause.count()));
        else
            std::this_thread::sleep_for(pause);
    }

private:
    void Tell()
    {
        told_ = true;
        platform::MessageBar* bar = platform::InstalledMessageBar();
        if (!bar)
            return;
        before_ = bar->MessageBarText();
        text_ = sFctFillPlaceholder(sFctGetText(kTextWaitingForLock), "%1", file_);
        bar->SetMessageBarText(text_);
    }

    std::string file_;
    bool told_ = false;
    std::string before_;
    std::string text_;
};

bool AskYes(int16_t messageNumber, const std::string& path)
{
    SubPrepareCatalogueMessage(*gMsg, messageNumber);
    gMsg->sExtraText = path;
    return gMsg->nFctDisplay() == kResultYes;
}

// Whether the file holds a save of another program: what it holds now
// differs from `accepted` (a save the user already agreed to replace) or,
// before any question, from what the file dialog found at the name (`seen`,
// for Save As) or from what this program last read or wrote there.
bool HoldsOthersSave(const std::string& file, const FileStamp& now, const FileStamp& accepted,
                     const std::optional<FileStamp>& seen)
{
    if (accepted.present)
        return now.present && now != accepted;
    return (seen && now.present && now != *seen) || FileChangedOnDisk(file);
}

} // namespace

std::chrono::milliseconds SetLockWait(std::chrono::milliseconds wait)
{
    return std::exchange(gLockWait, wait);
}

SaveTurn::SaveTurn(const std::string& file, const std::string& target, OthersSave others,
                   std::optional<FileStamp> seen)
    : file_(file), target_(target), seen_(std::move(seen))
{
    CheckFile(others);
}

void SaveTurn::CheckFile(OthersSave others)
{
    for (;;) {
        if (!TakeLocks()) {
            outcome_ = TurnOutcome::Busy;
            return;
        }
        const FileStamp now = TakeFileStamp(target_);
        if (others == OthersSave::GiveUp) {
            // Only where the file is as this program left it.
            if (!now.present || FileChangedOnDisk(file_))
                outcome_ = TurnOutcome::Declined;
            return;
        }
        if (!HoldsOthersSave(file_, now, accepted_, seen_))
            return;
        ReleaseLocks();
        outcome_ = TurnOutcome::Declined;
        if (!AskYes(kMessageReplaceOthersSave, file_))
            return;
        accepted_ = now;
        outcome_ = TurnOutcome::Replacing;
    }
}

bool SaveTurn::AskToReplaceWithoutBackup(const std::string& why)
{
    ReleaseLocks();
    const TurnOutcome asking = outcome_;
    outcome_ = TurnOutcome::Declined;
    if (!AskYes(kMessageContentNotKept, why))
        return false;
    outcome_ = asking;
    const FileStamp asked = accepted_;
    CheckFile(OthersSave::Ask);
    return outcome_ == TurnOutcome::Replacing && accepted_ != asked;
}

SaveTurn::~SaveTurn() = default;

platform::FileIdentity SaveTurn::LockedFile() const
{
    return fileLock_ ? fileLock_->Held() : platform::FileIdentity{};
}

std::string SaveTurn::WhyBusy() const
{
    const platform::LockHolder& holder = busyHolder_;
    const std::string process = "process " + std::to_string(holder.pid);
    if (holder.runsThisProgram)
        return "another copy of the program (" + process + ") is saving it or into its folder";
    if (holder.pid == 0)
        return "it or its folder is locked by another process";
    return "it or its folder is locked by another process (" +
           (holder.command.empty() ? process : holder.command + ", " + process) + ")";
}

bool SaveTurn::TakeLocks()
{
    ReleaseLocks();
    LockWaitNotice notice(file_);
    const platform::PathLock::Pause pause = [&notice](std::chrono::milliseconds time) { notice.Pause(time); };
    const auto end = std::chrono::steady_clock::now() + gLockWait;
    folderLock_ = std::make_unique<platform::PathLock>(platform::FolderOf(target_), gLockWait, pause);
    if (folderLock_->Status() == platform::PathLock::State::Busy) {
        busyHolder_ = folderLock_->Holder();
        return false;
    }
    std::error_code ec;
    if (!fs::is_regular_file(target_, ec))
        return true;  // no file yet: the folder's lock alone
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    fileLock_ = std::make_unique<platform::PathLock>(target_, std::max(left, std::chrono::milliseconds(0)), pause);
    if (fileLock_->Status() == platform::PathLock::State::Busy) {
        busyHolder_ = fileLock_->Holder();
        return false;
    }
    return true;
}

void SaveTurn::ReleaseLocks()
{
    fileLock_.reset();
    folderLock_.reset();
}

} // namespace appfile
