#include "appfile/AppFileSaveTurn.h"

#include "appfile/AppFileOnDisk.h"
#include "foundation/ClsMessageSystem.h"
#include "foundation/basMessageCatalogue.h"
#include "platform/core/FileAccess.h"
#include "platform/core/FolderLock.h"

#include <chrono>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace appfile {

namespace {

constexpr int16_t kMessageReplaceOthersSave = 4004;
constexpr int16_t kMessageOthersSaveNotKept = 4005;

// Longer than any save of another copy takes; a copy stopped half-way
// through its save keeps this one from waiting for ever.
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

SaveTurn::SaveTurn(const std::string& file, const std::string& target, const std::string& backup,
                   OthersSave others)
{
    const std::string folder = fs::path(target).parent_path().string();
    FileStamp accepted;
    for (;;) {
        lock_ = std::make_unique<platform::FolderLock>(folder.empty() ? "." : folder, kLockWait);
        if (lock_->Status() == platform::FolderLock::State::Busy) {
            outcome_ = TurnOutcome::Busy;
            return;
        }
        const FileStamp now = TakeFileStamp(target);
        if (others == OthersSave::GiveUp) {
            // Only where the file is as this program left it.
            if (!now.present || FileChangedOnDisk(file))
                outcome_ = TurnOutcome::Declined;
            return;
        }
        if (!HoldsOthersSave(file, now, accepted))
            return;
        lock_.reset();
        outcome_ = TurnOutcome::Declined;
        if (!AskYes(kMessageReplaceOthersSave, file))
            return;
        if (!backup.empty() && platform::WriteRefusal(backup) != 0 &&
            !AskYes(kMessageOthersSaveNotKept, backup))
            return;
        accepted = now;
        outcome_ = TurnOutcome::Replacing;
    }
}

SaveTurn::~SaveTurn() = default;

} // namespace appfile
