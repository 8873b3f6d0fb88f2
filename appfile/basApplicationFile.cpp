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

namespace fs = std::filesystem;
using appfile::AppFileError;

int16_t gbFileAccessError = model::kFalse;

namespace {

constexpr int16_t kMessageSaveFailed = 1005;
constexpr int16_t kMessageReadFailed = 1006;
constexpr int16_t kMessageTemplateMissing = 1010;
constexpr int16_t kMessageForeignMarker = 1013;
constexpr int16_t kMessageNoBackupMade = 2021;

void ShowFileMessage(int16_t messageNumber, const AppFileError* error)
{
    SubPrepareCatalogueMessage(*gMsg, messageNumber);
    if (error)
        platform::SetCurrentError(error->number, error->description);
    gMsg->nFctDisplay();
}

// How a message names the file the user knows as `name`, which stands for
// `linked` once its symbolic links are followed: by that name, and where
// they differ, the file it leads to as well.
std::string NameAndLinkedFile(const std::string& name, const std::string& linked)
{
    return name == linked ? name : name + ": it leads to " + linked;
}

// The backup's name of a save into `file` (at least three characters long):
// `file` less its last three characters, then "bak".
std::string BackupNameFor(const std::string& file)
{
    return file.substr(0, file.size() - 3) + "bak";
}

// The file the backup of a save into `file`, which writes `target`, is
// written into: the backup's name with its symbolic links followed (the
// links stay, as for every file the program writes). "" when the rule would
// name the file itself, by any of its names (`file` a link to it, the
// backup's name a link to it, letter case on a file system that ignores
// it), or the backup's name is a chain of links without end.
std::string BackupPathFor(const std::string& file, const std::string& target)
{
    if (file.size() < 3)
        return "";
    const std::string backup = platform::LinkedFile(BackupNameFor(file));
    const bool isTarget = backup.empty() || backup == file || appfile::SameFile(backup, target);
    return isTarget ? "" : backup;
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

// Every row of the open application into the database at tempPath, the
// file being built for target, in one transaction. A failure names target.
bool WriteApplicationRows(const std::string& tempPath, const std::string& target, AppFileError& error)
{
    platform::Database db;
    bool written = db.Open(tempPath, platform::OpenMode::ReadWrite) && db.BeginTransaction();
    if (!written) {
        error = appfile::FromDbError(db.Error());
    } else if (!bFctWriteAxisRows(db, gAxis, error) ||
               !bFctWriteWindowStatus(db, WindowStatusRowsToWrite(StoredAxisIds()), error)) {
        db.Rollback();
        written = false;
    } else if (!db.CommitTransaction()) {
        error = appfile::FromDbError(db.Error());
        written = false;
    }
    if (!written) {
        error.description = target + ": " + error.description;
        return false;
    }
    db.Close();
    return true;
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
// backup's name, put in its place only after the save. Nothing when no backup
// is made (or it cannot be). `notRegular` is the reason
// (platform::NotARegularFile) where a backup was due but the backup's name
// stands for no regular file (a folder, a pipe, a device), which gets none
// and is left as it is; `notWritten` the errno where the copy could not be
// written (a full disk, a folder that refuses the new file); else 0.
std::unique_ptr<platform::ReplacementFile> PrepareBackup(const std::string& target, const std::string& backup,
                                                         int& notRegular, int& notWritten)
{
    std::error_code ec;
    notRegular = 0;
    notWritten = 0;
    // A backup that may not be written (its owner made it read-only to keep
    // that generation) is left as it is, as every writer leaves such a file.
    if (backup.empty() || !fs::is_regular_file(target, ec) || platform::WriteRefusal(backup) != 0)
        return nullptr;
    notRegular = platform::NotARegularFile(backup);
    if (notRegular != 0)
        return nullptr;
    auto copy = std::make_unique<platform::ReplacementFile>(backup, target);
    notWritten = copy->Error() != 0 ? copy->Error() : copy->CopyFrom(target);
    if (notWritten != 0)
        return nullptr;
    return copy;
}

// Puts the backup copy in the backup's place, once; a backup that cannot be
// moved keeps the one before.
void PutBackupInPlace(std::unique_ptr<platform::ReplacementFile>& copy)
{
    if (copy)
        copy->ReplaceTarget();
    copy.reset();
}

enum class SaveResult { Written, Declined, Failed };

// What a save did, and what the user is to learn of it.
struct SaveOutcome {
    appfile::FileStamp written;  // the file as the save left it
    AppFileError error;          // why the save failed
    AppFileError noBackup;       // why no backup was made where one was due
                                 // (number 0: none missing)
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

// Saves into file. A save that was declined (appfile/AppFileSaveTurn.h)
// writes nothing. An error names the file as the user named it.
SaveResult SaveApplication(const std::string& file, int16_t renewBackup, appfile::OthersSave othersSave,
                           SaveOutcome& outcome)
{
    AppFileError& error = outcome.error;
    std::error_code ec;
    const std::string target = platform::LinkedFile(file);
    if (target.empty()) {
        error = appfile::FileStepError(file, ELOOP);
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
    const std::string shownName = NameAndLinkedFile(file, target);
    if (const int refusal = platform::WriteRefusal(target)) {
        error = {appfile::kPermissionDenied,
                 "Permission denied: " + shownName + ": " + platform::FileErrorText(refusal)};
        return SaveResult::Failed;
    }
    const std::string backupName = gbCreateBackup ? BackupPathFor(file, target) : "";
    appfile::SaveTurn turn(file, target, backupName, othersSave);
    if (const auto ended = TurnEnded(turn, file, error))
        return *ended;
    // Another program's save that this one replaces becomes the backup.
    const bool keepsBackup = renewBackup || turn.Outcome() == appfile::TurnOutcome::Replacing;
    const std::string backup = keepsBackup ? backupName : "";
    platform::RemoveLeftoversBeside(target);
    if (!backup.empty())
        platform::RemoveLeftoversBeside(backup);

    platform::ReplacementFile replacement(target);
    if (!appfile::CopyTemplateInto(replacement, gsTemplateDbPath, shownName, error))
        return SaveResult::Failed;
    // An application without axes is the template as it is.
    if (nFctGetUsedAxisCount() > 0 && !WriteApplicationRows(replacement.Path(), shownName, error))
        return SaveResult::Failed;
    // The move keeps the file's time, size and content.
    outcome.written = appfile::TakeFileStamp(replacement.Path());
    int backupNotRegular = 0;
    int backupNotWritten = 0;
    auto backupCopy = PrepareBackup(target, backup, backupNotRegular, backupNotWritten);
    const std::string shownBackup = NameAndLinkedFile(BackupNameFor(file), backup);  // where a backup is due
    // Another program's save that cannot be kept as the backup is replaced
    // only once the user has been told so and agreed.
    while (backupNotWritten != 0 && turn.Outcome() == appfile::TurnOutcome::Replacing &&
           turn.AskToReplaceWithoutBackup(shownBackup + ": " + platform::FileErrorText(backupNotWritten)))
        backupCopy = PrepareBackup(target, backup, backupNotRegular, backupNotWritten);
    if (const auto ended = TurnEnded(turn, file, error))
        return *ended;
    // A save that replaces another program's save has asked about such a
    // backup already (appfile/AppFileSaveTurn.h).
    if (backupNotRegular != 0 && turn.Outcome() != appfile::TurnOutcome::Replacing)
        outcome.noBackup = appfile::FileStepError(shownBackup, backupNotRegular);
    // A file written in place (one with several names) is torn where that
    // write is cut off half-way (the machine stopped): the previous
    // generation is in the backup's place before it begins. Otherwise it
    // becomes the backup only once the save has succeeded.
    if (replacement.WritesInPlace())
        PutBackupInPlace(backupCopy);
    if (const int reason = replacement.ReplaceTarget()) {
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
                            SaveOutcome& outcome)
{
    gbFileAccessError = model::kFalse;
    const SaveResult result = SaveApplication(file, renewBackup, othersSave, outcome);
    if (result != SaveResult::Written) {
        gbFileAccessError = model::kTrue;
        return result;
    }
    gbWindowStatusChanged = model::kFalse;
    appfile::RememberFileOnDisk(file, outcome.written);
    return result;
}

} // namespace

int16_t nFctWriteApplicationFile(const std::string& sFile, int16_t bRenewBackup)
{
    SaveOutcome outcome;
    const SaveResult result = WriteAndRemember(sFile, bRenewBackup, appfile::OthersSave::Ask, outcome);
    if (result == SaveResult::Written && outcome.noBackup.number != 0)
        ShowFileMessage(kMessageNoBackupMade, &outcome.noBackup);
    if (result != SaveResult::Failed)
        return model::AsFlag(result == SaveResult::Written);  // declined: the user was asked
    const AppFileError& error = outcome.error;
    ShowFileMessage(error.number == appfile::kFileNotFound ? kMessageTemplateMissing : kMessageSaveFailed,
                    &error);
    return model::kFalse;
}

int16_t nFctWriteApplicationFileUntold(const std::string& sFile)
{
    SaveOutcome outcome;
    return model::AsFlag(WriteAndRemember(sFile, model::kFalse, appfile::OthersSave::GiveUp, outcome) ==
                         SaveResult::Written);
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
