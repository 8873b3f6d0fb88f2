#pragma once
// A save's turn at its file. Every copy of the program saves a file only
// while it holds the locks of the file's folder and of the file itself
// (platform/core/PathLock.h), and checks the file against what the user saw
// there (what this program last read or wrote, appfile/AppFileOnDisk.h, and
// for Save As also what the file dialog found at the name) only once it
// holds them, so that the check and the move of the new file (and its
// backup) are one step for every copy: a save never replaces unasked what
// another program, or another copy of this one, saved into the file, not
// even a save that ended while this one was being made, nor one that took a
// Save As name after the dialog looked. The file's own lock keeps apart the
// copies that reach one file by names in two folders (hard links, which are
// written in place) or through a folder whose lock cannot be taken (one this
// user may not read). No lock is held while the user is asked.
#include "appfile/AppFileOnDisk.h"
#include "platform/core/FileIdentity.h"
#include "platform/core/LockHolder.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace platform { class PathLock; }

namespace appfile {

// What a save does with another program's save that it finds in its file.
enum class OthersSave {
    Ask,     // asks whether to replace it (message 4004, naming the file)
    GiveUp,  // leaves it as it is, unasked; so too a file removed meanwhile
};

enum class TurnOutcome {
    Unchanged,  // the file holds what the user saw there (what this program
                // last read or wrote, or for Save As what the file dialog
                // found), or is one it does not know, or (when asking) was
                // removed
    Replacing,  // it holds another program's save, which the user agreed to
                // replace: that save is to become the backup
    Declined,   // the user answered No, or the save gave up: nothing is to
                // be written
    Busy,       // another process (another copy of the program, or any
                // process of a user who may read the folder) kept the folder
                // or the file locked for the whole wait
};

// The longest a save waits for its locks, both together (30 s); tests
// shorten it. Returns the wait that was in place.
std::chrono::milliseconds SetLockWait(std::chrono::milliseconds wait);

class SaveTurn {
public:
    // Waits for the locks of `target` (the file that `file`, as the user
    // named it, stands for) and of its folder, and checks the file. Where it
    // finds another program's save: lets the lock go, asks or gives up as
    // `others` says, and, after Yes, takes the lock again and checks once
    // more (a save that came meanwhile is asked about in turn). Another
    // program's save is a file whose content differs from what this program
    // last read or wrote at that name and, for Save As, a file that differs
    // from `seen`, what the file dialog found at the name when the user
    // chose it (no file, or the file the user agreed to replace). What
    // cannot be locked at all (a file system without such locks) is checked
    // without its lock. While the save waits for a lock, the message bar
    // (platform::MessageBar) says so, naming `file`, and the windows paint
    // (platform::PlatformServices::LetWindowsPaint).
    SaveTurn(const std::string& file, const std::string& target, OthersSave others,
             std::optional<FileStamp> seen = std::nullopt);
    // Where the backup that this save is to renew cannot be made (`why`: the
    // backup and the reason), so that what the file holds now (this
    // program's previous save, or the other program's save that this turn
    // replaces) would be in no file, tells the user so and asks whether to
    // replace the file all the same (message 4005), without the lock; No
    // declines. After Yes, takes the lock again and checks once more, as
    // after the first question. True when the file then holds another save,
    // which the user agreed to replace: its backup is to be made anew.
    bool AskToReplaceWithoutBackup(const std::string& why);
    // Lets the lock go.
    ~SaveTurn();
    SaveTurn(const SaveTurn&) = delete;
    SaveTurn& operator=(const SaveTurn&) = delete;

    TurnOutcome Outcome() const { return outcome_; }
    // The file whose lock this turn holds, which the save is to replace and
    // no other (no file where it holds none: there was no file yet, or one
    // that cannot be locked).
    platform::FileIdentity LockedFile() const;
    // Busy: who kept the lock, as a message says it after the file's name:
    // another copy of the program only where the system tells that the
    // holder runs this program, else another process, with its command and
    // process ID where the system tells them.
    std::string WhyBusy() const;

private:
    // Takes the locks and checks the file, asking as `others` says, until
    // the file holds no save the user has not answered for.
    void CheckFile(OthersSave others);
    // Takes the locks of the file's folder and of the file itself; false
    // when another process kept one of them for the whole wait.
    bool TakeLocks();
    void ReleaseLocks();

    std::string file_;
    std::string target_;
    std::optional<FileStamp> seen_;  // what the file dialog found at the name
    FileStamp accepted_;  // the other program's save the user agreed to replace
    std::unique_ptr<platform::PathLock> folderLock_;
    std::unique_ptr<platform::PathLock> fileLock_;
    TurnOutcome outcome_ = TurnOutcome::Unchanged;
    platform::LockHolder busyHolder_;  // who kept the lock, where Busy
};

} // namespace appfile
