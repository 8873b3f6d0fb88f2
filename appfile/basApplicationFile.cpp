#include "appfile/basApplicationFile.h"

#include "appfile/AppFileOnDisk.h"
#include "appfile/AppFileReplace.h"
#include "appfile/AppFileSaveTurn.h"
#include "appfile/basApplicationFileReader.h"
#include "appfile/basApplicationFileWriter.h"
#include "appfile/basWindowStatusFile.h"
#include "foundation/ClsMessageSystem.h"
#include "foundation/basAppPaths.h"
#include "foundation/basIniFileControl.h"
#include "foundation/basMaterialLists.h"
#include "foundation/basMessageCatalogue.h"
#include "model/basAxisData.h"
#include "model/basWindowStatus.h"
#include "platform/core/CurrentError.h"
#include "platform/core/Database.h"
#include "platform/core/FileAccess.h"
#include "platform/core/ReplacementFile.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;
using appfile::AppFileError;

int16_t gbFileAccessError = model::kFalse;

namespace {

constexpr int16_t kMessageSaveFailed = 1005;
constexpr int16_t kMessageReadFailed = 1006;
constexpr int16_t kMessageTemplateMissing = 1010;
constexpr int16_t kMessageForeignMarker = 1013;

void ShowFileMessage(int16_t messageNumber, const AppFileError* error)
{
    SubPrepareCatalogueMessage(*gMsg, messageNumber);
    if (error)
        platform::SetCurrentError(error->number, error->description);
    gMsg->nFctDisplay();
}

// How a message names the file the user knows as `name`, which stands for
// `linked` once its symbolic links are followed ("" where they may not be):
// by that name, and where they differ, the file it leads to as well.
std::string NameAndLinkedFile(const std::string& name, const std::string& linked)
{
    return name == linked || linked.empty() ? name : name + ": it leads to " + linked;
}

// The backup's name of a save into `file` (at least three characters long):
// `file` less its last three characters, then "bak".
std::string BackupNameFor(const std::string& file)
{
    return file.substr(0, file.size() - 3) + "bak";
}

// Where the backup of a save goes.
struct BackupPlace {
    std::string name;  // the backup's name; "" where the save keeps no backup
    std::string file;  // the file the name stands for once its symbolic links
                       // are followed; "" where they may not be followed
    int refusal = 0;   // why they may not be (platform::LinkedFile)
};

// The backup of a save into `file`, which writes `target`: the backup's name
// and the file it is written into, the name's symbolic links followed (the
// links stay, as for every file the program writes). None when the rule
// would name the file itself, by any of its names (`file` a link to it, the
// backup's name a link to it, letter case on a file system that ignores
// it). A name whose links may not be followed (a chain without end, another
// user's link in a folder others may write) names no file, and says why.
BackupPlace BackupPlaceFor(const std::string& file, const std::string& target)
{
    if (file.size() < 3)
        return {};
    BackupPlace place;
    place.name = BackupNameFor(file);
    place.file = platform::LinkedFile(place.name, &place.refusal);
    const bool isTarget = place.refusal == 0 && (place.file == file || appfile::SameFile(place.file, target));
    return isTarget ? BackupPlace{} : place;
}

// The in-memory IDs of the axes in use, in array order: the axis at
// position k is stored with the number k + 1.
std::vector<int16_t> StoredAxisIds()
{
    std::vector<int16_t> ids;
    nFctGetAxisIdList(ids);
    ids.resize(ids.empty() ? 0 : ids.size() - 1);  // drop the closing 0
    return ids;
}

// Every row of the open application written, in one transaction, into the
// database file whose bytes are given (the template's), which then holds
// the file's new content. The database is built in memory: no file is
// opened for it, and no journal is kept on the disk. A failure names target.
bool WriteApplicationRows(std::string& bytes, const std::string& target, AppFileError& error)
{
    platform::Database db;
    bool written = db.OpenInMemory(bytes) && db.BeginTransaction();
    if (!written) {
        error = appfile::FromDbError(db.Error());
    } else if (!bFctWriteAxisRows(db, gAxis, error) ||
               !bFctWriteWindowStatus(db, WindowStatusRowsToWrite(StoredAxisIds()), error)) {
        db.Rollback();
        written = false;
    } else if (!db.CommitTransaction() || !db.FileBytes(bytes)) {
        error = appfile::FromDbError(db.Error());
        written = false;
    }
    if (!written)
        error.description = target + ": " + error.description;
    return written;
}

} // namespace

bool IsProgramFile(const std::string& file)
{
    for (const std::string& own : {gsTemplateDbPath, gsReferenceDbPath, gsAppPath + kMaterialsDbName,
                                   gsAppPath + kIniFileName})
        if (appfile::SameFile(file, own))
            return true;
    return false;
}

namespace {

// The backup of `target` made before the new file replaces it: a complete
// copy of the file, under the file's own mode, owner and group, beside the
// backup's file, put in its place only after the save. Nothing where no
// backup is due (no backup is kept, or there is no file to keep) and where
// it cannot be made; `notMade` is then the reason, else 0: the backup's
// name's (its links may not be followed), a backup that stands for no
// regular file (a folder, a pipe, a device) or may not be written (its
// owner made it read-only to keep that generation, another user's), which
// are left as they are, as every writer leaves them, or the errno of a copy
// that could not be written (a full disk, a folder that is not there or
// refuses the new file). The copy is of the file the save replaces, `saved`,
// and of no other: where anything else stands at target by now (another
// file, a link, a pipe), nothing is made, and `replaced` is why the save
// does not go on, else 0.
std::unique_ptr<platform::ReplacementFile> PrepareBackup(const std::string& target,
                                                         const platform::FileIdentity& saved,
                                                         const BackupPlace& backup, int& notMade, int& replaced)
{
    std::error_code ec;
    notMade = 0;
    replaced = 0;
    if (backup.name.empty() || !fs::is_regular_file(target, ec))
        return nullptr;
    notMade = backup.refusal;
    if (notMade == 0)
        notMade = platform::NotARegularFile(backup.file);
    if (notMade == 0)
        notMade = platform::WriteRefusal(backup.file);
    if (notMade != 0)
        return nullptr;
    auto copy = std::make_unique<platform::ReplacementFile>(backup.file, target, platform::InPlace::OwnFileOnly);
    notMade = copy->Error();
    // Written in place (a file with several names), the backup goes only
    // into a file of this user's own: another user may have put it at the
    // backup's name, which the program chose, to read the save.
    if (notMade == 0 && copy->WritesInPlace())
        notMade = platform::InPlaceRefusal(backup.file, platform::InPlace::OwnFileOnly);
    if (notMade == 0) {
        const int copied = copy->CopyFrom(target, saved);
        const bool notTheSavedFile = copied == platform::kReplacedMeanwhile || copied == EISDIR || copied == ENODEV;
        (notTheSavedFile ? replaced : notMade) = copied;
    }
    if (notMade != 0 || replaced != 0)
        return nullptr;
    return copy;
}

// Puts the backup copy in the backup's place, once; 0 or the reason, and a
// backup that cannot be moved keeps the one before.
int PutBackupInPlace(std::unique_ptr<platform::ReplacementFile>& copy)
{
    const int reason = copy ? copy->ReplaceTarget() : 0;
    copy.reset();
    return reason;
}

enum class SaveResult { Written, Declined, Failed };

// What a save did, and what the user is to learn of it.
struct SaveOutcome {
    appfile::FileStamp written;  // the file as the save left it
    AppFileError error;          // why the save failed
};

// How a save ends where its turn at the file (appfile/AppFileSaveTurn.h)
// lets it write nothing; nothing where it goes on.
std::optional<SaveResult> TurnEnded(const appfile::SaveTurn& turn, const std::string& file, AppFileError& error)
{
    if (turn.Outcome() == appfile::TurnOutcome::Declined)
        return SaveResult::Declined;
    if (turn.Outcome() != appfile::TurnOutcome::Busy)
        return std::nullopt;
    error = {appfile::kPathFileAccessError, "Path/File access error: " + file + ": " + turn.WhyBusy()};
    return SaveResult::Failed;
}

// Whether the file at target is one this user may not write
// (platform::WriteRefusal); the error names it as shownName.
bool WriteRefused(const std::string& target, const std::string& shownName, AppFileError& error)
{
    const int refusal = platform::WriteRefusal(target);
    if (refusal != 0)
        error = {appfile::kPermissionDenied, "Permission denied: " + shownName + ": " + platform::FileErrorText(refusal)};
    return refusal != 0;
}

// Saves into file, replacing what the user saw there: what this program
// last read or wrote and, for Save As, `seen`. A save that was declined
// (appfile/AppFileSaveTurn.h) writes nothing. An error names the file as the
// user named it.
SaveResult SaveApplication(const std::string& file, int16_t renewBackup, appfile::OthersSave othersSave,
                           const std::optional<appfile::FileStamp>& seen, SaveOutcome& outcome)
{
    AppFileError& error = outcome.error;
    std::error_code ec;
    int linkRefusal = 0;
    const std::string target = platform::LinkedFile(file, &linkRefusal);
    if (linkRefusal != 0) {
        error = appfile::FileStepError(file, linkRefusal);
        return SaveResult::Failed;
    }
    if (IsProgramFile(target)) {
        error = {appfile::kPathFileAccessError,
                 "Path/File access error: " + file + " is a file of the program"};
        return SaveResult::Failed;
    }
    if (fs::is_directory(target, ec)) {
        error = {appfile::kPathFileAccessError, "Path/File access error: " + file + " is a folder"};
        return SaveResult::Failed;
    }
    // A file that the database engine could not open again is not written.
    if (!platform::DatabasePathFits(file)) {
        error = appfile::FileStepError(file, ENAMETOOLONG);
        return SaveResult::Failed;
    }
    const std::string shownName = NameAndLinkedFile(file, target);
    if (WriteRefused(target, shownName, error))
        return SaveResult::Failed;
    appfile::SaveTurn turn(file, target, othersSave, seen);
    if (const auto ended = TurnEnded(turn, file, error))
        return *ended;
    // Another program's save that this one replaces becomes the backup.
    const bool keepsBackup = gbCreateBackup && (renewBackup || turn.Outcome() == appfile::TurnOutcome::Replacing);
    BackupPlace backup = keepsBackup ? BackupPlaceFor(file, target) : BackupPlace{};
    platform::RemoveLeftoversBeside(target);
    if (!backup.file.empty())
        platform::RemoveLeftoversBeside(backup.file);

    std::string bytes;
    if (!appfile::ReadTemplate(gsTemplateDbPath, bytes, error))
        return SaveResult::Failed;
    // An application without axes is the template as it is.
    if (nFctGetUsedAxisCount() > 0 && !WriteApplicationRows(bytes, shownName, error))
        return SaveResult::Failed;
    platform::ReplacementFile replacement(target);
    if (!appfile::WriteNewFile(replacement, bytes, shownName, error))
        return SaveResult::Failed;
    // The move keeps the file's content.
    outcome.written = {true, std::move(bytes)};
    // The file the save replaces: the one locked, else the one examined.
    const auto savedFile = [&] { return turn.LockedFile().present ? turn.LockedFile() : replacement.Examined(); };
    int backupNotMade = 0;
    int fileReplaced = 0;
    auto backupCopy = PrepareBackup(target, savedFile(), backup, backupNotMade, fileReplaced);
    // A file whose backup is due but cannot be made is replaced only once the
    // user has been told so and agreed: what it holds now (this program's
    // previous save, or another program's) is then in no file. A file
    // written in place (one with several names) is torn where that write is
    // cut off half-way (the machine stopped): the previous generation is in
    // the backup's place before it begins, or the user is asked as for a
    // backup that cannot be made. Otherwise it becomes the backup only once
    // the save has succeeded.
    for (;;) {
        while (backupNotMade != 0 &&
               turn.AskToReplaceWithoutBackup(NameAndLinkedFile(backup.name, backup.file) + ": " +
                                              platform::FileErrorText(backupNotMade))) {
            // The backup's name may stand for another file since.
            backup = BackupPlaceFor(file, target);
            backupCopy = PrepareBackup(target, savedFile(), backup, backupNotMade, fileReplaced);
        }
        if (!backupCopy || !replacement.WritesInPlace())
            break;
        backupNotMade = PutBackupInPlace(backupCopy);
        if (backupNotMade == 0)
            break;
    }
    if (fileReplaced != 0) {
        error = appfile::FileStepError(shownName, fileReplaced);
        return SaveResult::Failed;
    }
    if (const auto ended = TurnEnded(turn, file, error))
        return *ended;
    // A file that came to the name while the save waited for its lock or
    // asked (another user's save) is judged as the file found there at first:
    // one this user may not write, which the check of the turn could not
    // read either, is left as it is.
    if (WriteRefused(target, shownName, error))
        return SaveResult::Failed;
    if (const int reason = replacement.ReplaceTarget(turn.LockedFile())) {
        error = appfile::FileStepError(shownName, reason);
        return SaveResult::Failed;
    }
    PutBackupInPlace(backupCopy);
    return SaveResult::Written;
}

void InstallApplication(const std::vector<AxisRec>& axes, const std::vector<WindowStatusRow>& windows)
{
    SubResetAllAxes();
    for (size_t i = 0; i < axes.size(); ++i) {
        SubAddAxis(axes[i].Number);
        SubPutAxisRecord(axes[i], static_cast<int16_t>(i));
    }
    SubClearWindowStatus();
    SubReadWindowStatusRows(windows);
}

} // namespace

namespace {

// The save, and what the program then knows of the file. A declined save
// counts as one that failed (nothing was written).
SaveResult WriteAndRemember(const std::string& file, int16_t renewBackup, appfile::OthersSave othersSave,
                            const std::optional<appfile::FileStamp>& seen, SaveOutcome& outcome)
{
    gbFileAccessError = model::kFalse;
    const SaveResult result = SaveApplication(file, renewBackup, othersSave, seen, outcome);
    if (result != SaveResult::Written) {
        gbFileAccessError = model::kTrue;
        return result;
    }
    gbWindowStatusChanged = model::kFalse;
    appfile::RememberFileOnDisk(file, outcome.written);
    return result;
}

// A save that asks before it replaces another program's save, and tells
// why it failed.
int16_t WriteTold(const std::string& file, int16_t renewBackup, const std::optional<appfile::FileStamp>& seen)
{
    SaveOutcome outcome;
    const SaveResult result = WriteAndRemember(file, renewBackup, appfile::OthersSave::Ask, seen, outcome);
    if (result != SaveResult::Failed)
        return model::AsFlag(result == SaveResult::Written);  // declined: the user was asked
    const AppFileError& error = outcome.error;
    ShowFileMessage(error.number == appfile::kFileNotFound ? kMessageTemplateMissing : kMessageSaveFailed,
                    &error);
    return model::kFalse;
}

} // namespace

int16_t nFctWriteApplicationFile(const std::string& sFile, int16_t bRenewBackup)
{
    return WriteTold(sFile, bRenewBackup, std::nullopt);
}

int16_t nFctWriteApplicationFile(const std::string& sFile, const appfile::FileStamp& seen)
{
    return WriteTold(sFile, model::kTrue, seen);
}

int16_t nFctWriteApplicationFileUntold(const std::string& sFile)
{
    SaveOutcome outcome;
    return model::AsFlag(WriteAndRemember(sFile, model::kFalse, appfile::OthersSave::GiveUp, std::nullopt,
                                          outcome) == SaveResult::Written);
}

int16_t nFctReadApplicationFile(const std::string& sFile)
{
    gbFileAccessError = model::kFalse;
    std::vector<AxisRec> axes;
    std::vector<WindowStatusRow> windows;
    AppFileError error;
    auto content = ApplicationFileContent::Failed;
    appfile::FileStamp read;
    {
        platform::Database db;
        if (db.Open(sFile, platform::OpenMode::ReadOnly) && db.CheckIntegrity()) {
            // Taken once the file is known to be a sound database (never a
            // file of any other kind, however large), and before its rows
            // are read: a change made while they are read is one that the
            // next save asks about.
            read = appfile::TakeFileStamp(sFile);
            content = ReadApplicationFileContent(db, axes, windows, error);
        } else {
            error = appfile::FromDbError(db.Error());
        }
    }
    if (content == ApplicationFileContent::Read) {
        InstallApplication(axes, windows);
        appfile::RememberFileOnDisk(sFile, read);
        return model::kTrue;
    }
    // Nothing of a file that failed is kept: the application is empty.
    SubResetAllAxes();
    SubClearWindowStatus();
    appfile::ForgetFileOnDisk();
    gbFileAccessError = model::kTrue;
    if (content == ApplicationFileContent::ForeignMarker)
        ShowFileMessage(kMessageForeignMarker, nullptr);
    else
        ShowFileMessage(kMessageReadFailed, &error);
    return model::kFalse;
}
