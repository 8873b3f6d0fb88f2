#include "appfile/AppFileSaveTurn.h"

#include "appfile/AppFileOnDisk.h"
#include "foundation/ClsMessageSystem.h"
#include "foundation/basMessageCatalogue.h"
#include "platform/core/FileAccess.h"
#include "platform/core/PathLock.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace appfile {

namespace {

constexpr int16_t kMessageReplaceOthersSave = 4004;
constexpr int16_t kMessageContentNotKept = 4005;

// The longest a save waits for its locks, both together: longer than any
// save of another copy takes, so that only a copy stopped half-way through
// its save makes this one give up rather than wait for ever.
constexpr std::chrono::seconds kLockWait{30};

bool AskYes(int16_t messageNumber, const std::string& path)
{
    SubPrepareCatalogueMessage(*gMsg, messageNumber);
    gMsg->sExtraText = path;
    return gMsg->nFctDisplay() == kResultYes;
}

// Whether the file holds a save of another program: what it holds now
// differs from `accepted` (a save the user already agreed to replace) or,
// before any question, from what this program last read or wrote.
bool HoldsOthersSave(const std::string& file, const FileStamp& now, const FileStamp& accepted)
{
    if (accepted.present)
        return now.present && now != accepted;
    return FileChangedOnDisk(file);
}

} // namespace

SaveTurn::SaveTurn(const std::string& file, const std::string& target, OthersSave others)
    : file_(file), target_(target)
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
        if (!HoldsOthersSave(file_, now, accepted_))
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

bool SaveTurn::TakeLocks()
{
    ReleaseLocks();
    const auto end = std::chrono::steady_clock::now() + kLockWait;
    folderLock_ = std::make_unique<platform::PathLock>(platform::FolderOf(target_), kLockWait);
    if (folderLock_->Status() == platform::PathLock::State::Busy)
        return false;
    std::error_code ec;
    if (!fs::is_regular_file(target_, ec))
        return true;  // no file yet: the folder's lock alone
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    fileLock_ = std::make_unique<platform::PathLock>(target_, std::max(left, std::chrono::milliseconds(0)));
    return fileLock_->Status() != platform::PathLock::State::Busy;
}

void SaveTurn::ReleaseLocks()
{
    fileLock_.reset();
    folderLock_.reset();
}

} // namespace appfile
