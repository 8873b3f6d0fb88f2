#pragma once
// Saving the open application (every axis in use and the window-status
// list) into an application file, and opening one. An application file is
// an SQLite database built from the template gsTemplateDbPath.
#include "appfile/AppFileOnDisk.h"

#include <cstdint>
#include <string>

// True (-1) when the last save or open of an application file failed, False
// (0) otherwise. Both operations set it False when they start. The save
// prompt of the main window reads it after a save.
extern int16_t gbFileAccessError;

// Writes the open application to sFile. The content is built in memory (a
// copy of the template, then every row in one transaction), written into a
// file of a private folder beside sFile under a temporary name, flushed to
// the disk and moved over sFile in one step only when it is complete
// (platform/core/ReplacementFile.h); a file with
// more than one name (hard links) takes the new content in place instead,
// so that every name shows it. A file that replaces another keeps its mode,
// owner and group as far as this user may set them, and the file being
// built has them (with read and write for its owner) from before its first
// byte; a new file has the mode the umask gives, its owner's to write
// whatever the template's mode. When sFile is a symbolic link, the file it
// points to is written and the link kept. Only a regular file is replaced:
// anything else at sFile (a named pipe, a device, a socket) is refused.
// Only the file examined and locked is written: where another file or a
// link takes its place while it is saved, nothing is written and the save
// fails, saying so.
// When gbCreateBackup and bRenewBackup are True, the file found at sFile
// becomes the backup (sFile less its last three characters, then "bak",
// its symbolic links followed and kept; none when sFile itself ends in
// "bak"), with the file's mode, owner and group, but only once the new file
// is in place, or before the file is written over where it is written in
// place (then only into a backup file of this user's own); a save of
// nothing but window states passes bRenewBackup False, so the backup keeps
// the previous generation. No backup is kept where the backup's name is
// sFile itself by another name. Where a backup is due but cannot be made
// (its name's links may not be followed, it is no regular file, it may not
// be written, another user's file would be written in place, the copy
// cannot be written: a full disk, a missing folder), the user is told so,
// with the backup's name and why, and asked before anything is replaced
// whether to replace the file all the same (message 4005): Yes saves
// without renewing the backup, which is left as it is; No writes nothing,
// as a declined save. A save first removes the temporary files and folders
// that killed writes of this machine left in its folder, and nothing else
// (platform::RemoveLeftoversBeside). A file that may not be written
// (platform::WriteRefusal: read-only, not this user's to write, another
// user's in a shared sticky folder) is refused and left as it is, and the
// message says which; so is a name whose links may not be followed
// (platform::LinkedFile).
// Where sFile holds a save that this program did not make (another program,
// or another copy of this one, saved into it since this program last read or
// wrote it, also while this save was being made), the user is asked first
// whether to replace it (message 4004); Yes makes that save the backup
// (where backups are on), asking as above where it cannot be; No writes
// nothing, and the result is False with gbFileAccessError True and no
// further message (appfile/AppFileSaveTurn.h). No two copies of the program
// save one file, by whatever names, or into one folder at the same time.
// After a successful save gbWindowStatusChanged is False, the file as written
// is what the program knows of sFile (appfile/AppFileOnDisk.h), and the
// window-status list keeps its in-memory axis numbers (the file holds the
// stored ones). The error of a failed save names sFile, and where sFile is
// a symbolic link, the file it leads to as well.
//
// On failure the file at sFile and its backup are left as they were, the
// message is shown (1010 when the template is missing, 1005 otherwise, also
// for sFile naming a folder or a file the program reads itself: the
// template, the reference or materials database, the settings file, and for
// a path longer than the database engine opens, platform::DatabasePathFits),
// gbFileAccessError is True and the result is False (0). Returns True (-1)
// when the file was written.
int16_t nFctWriteApplicationFile(const std::string& sFile, int16_t bRenewBackup = -1);

// Save As: writes the open application to sFile as nFctWriteApplicationFile
// does (renewing the backup), where `seen` is what the file dialog found at
// sFile when the user chose it: no file, or the file the user agreed to
// replace. A file found there once the save holds its locks that differs
// from it is another program's save, which took the name after the dialog
// looked, and is asked about (message 4004) as one saved into a file this
// program read or wrote; so is one that differs from what this program last
// read or wrote, where sFile is that file. A file removed meanwhile is no
// other program's save.
int16_t nFctWriteApplicationFile(const std::string& sFile, const appfile::FileStamp& seen);

// Writes the open application to sFile as nFctWriteApplicationFile does with
// bRenewBackup False, but only where the file is as this program last read
// or wrote it (never over another program's save, nor where it was removed),
// and a failure shows no message: for a save that may be given up, such as
// the window states of a file being left. The result and gbFileAccessError
// are as there; a save given up counts as failed.
int16_t nFctWriteApplicationFileUntold(const std::string& sFile);

// True when file names (through any symbolic links) one of the files the
// program itself reads from its folder, which nothing it writes may
// replace: the template, the reference and materials databases, the
// settings file.
bool IsProgramFile(const std::string& file);

// Reads the application file sFile (opened read-only) into gAxis, replacing
// every axis, with the axis IDs 1 to N in file order, and its window-status
// list into gWindowStatus (gbWindowStatusChanged False). The whole file is
// read and checked first (every page of the database, then every row); the
// model is changed only when it passed. Anything that is not a regular file
// is refused unopened, and reading leaves nothing beside the file. The file
// as read is what the program knows of sFile afterwards; after a failure it
// knows no file.
//
// On failure the message is shown (1013 when the file carries another
// company marker, 1006 for every other reason), the application is left
// empty as after a close (no axis, empty window-status list),
// gbFileAccessError is True and the result is False (0). Returns True (-1)
// when the file was read.
int16_t nFctReadApplicationFile(const std::string& sFile);
