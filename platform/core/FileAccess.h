#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <string>

// Files as the program writes them: through their symbolic links, whole or
// not at all, and never over a file its owner keeps from being written.
namespace platform {

// The folder that holds path: its parent, "." for a bare name.
std::string FolderOf(const std::string& path);

// Reasons besides the errno values why an existing file is not written.
inline constexpr int kReadOnlyFile = -1;      // no write permission for anyone, as its owner
                                              // may make it to keep it as it is; holds for
                                              // every user, root included
inline constexpr int kNotThisUsersFile = -2;  // writable by its mode, but not by this user
                                              // (a colleague's file in a shared folder)
inline constexpr int kOthersLink = -3;        // a symbolic link that another user put in a
                                              // folder others may write (below): not followed
inline constexpr int kOthersFile = -4;        // a file of another user in a shared sticky
                                              // folder: neither written into nor replaced
inline constexpr int kNotOwnFileInPlace = -5; // a file that would be written in place and that
                                              // another user owns (InPlace::OwnFileOnly)
inline constexpr int kReplacedMeanwhile = -6; // the name no longer stands for the file that
                                              // was examined (and locked) before the write:
                                              // another file or a link took its place

// A folder others may write is one in which users other than the one the
// program writes as (its effective user) and root may put names: its group
// or everyone may write it (sticky or not, whoever owns it), or another
// user owns it (whatever its mode says now: they may change it at any
// moment). Every writer of the program follows a symbolic link there
// only where it belongs to the user it writes as or to root; any other
// link there may have been put to lead the write elsewhere (kOthersLink),
// whatever the system's settings (fs.protected_symlinks) say.
bool InFolderOthersMayWrite(const std::string& path);
// The same for the folder whose status is given.
bool OthersMayWriteFolder(const struct stat& folder);

// A shared sticky folder is one with the sticky bit that users other than
// its owner may write (its group or everyone: /tmp), where the kernel keeps
// each user's names from being removed or renamed by the others. What lies
// there belongs to another user when it belongs neither to the user the
// program writes as (its effective user) nor to the folder's owner. Every
// writer of the program keeps to that folder's rule itself, whatever the
// system's settings (fs.protected_regular) say: it writes into no file of
// another user there (kOthersFile).

// Whether what `owner` owns at path (the name itself, not what a link
// names) belongs to another user of a shared sticky folder: the folder that
// holds path is one, and `owner` is neither the user the program writes as
// nor the folder's owner.
bool OthersInSharedStickyFolder(const std::string& path, uid_t owner);

// The file a write into path goes into once its symbolic links are
// followed: the name itself when it is no link, the file a link names also
// when that file is not there yet. Each link of the chain is judged in the
// folder it lies in. "" when the links may not be followed, and then
// `refusal` (where given) says why: ELOOP for a chain that does not end,
// kOthersLink for a link of another user than this one and root in a
// folder others may write; else it is 0.
std::string LinkedFile(const std::string& path, int* refusal = nullptr);

// Called with a link's name each time LinkedFile has judged whose link it
// is, before it reads where the link leads: the moment another user could
// put a link of theirs at the name. Tests put one in to act as such a user
// would; nullptr removes it. Returns the one that was in place.
using LinkJudgedHook = void (*)(const std::string& link);
LinkJudgedHook SetLinkJudgedHook(LinkJudgedHook hook);

// Why the regular file at path may not be written: 0 when it may (or there
// is no regular file), kReadOnlyFile, kOthersFile, kNotThisUsersFile, or the
// errno of a file that cannot be written at all (EROFS). A file replaced by
// a move in its folder would pass over that; every writer of the program
// refuses such a file and leaves it as it is.
int WriteRefusal(const std::string& path);

// Into which existing files a writer writes in place (a file with several
// names, or one whose folder takes no new file), where a write goes into the
// file itself and every other name of it shows what was written.
enum class InPlace {
    AnyWritableFile,  // any file WriteRefusal lets this user write: the file
                      // the user named, the settings file of a shared
                      // installation
    OwnFileOnly,      // only a file this (effective) user owns: a backup, a
                      // print, whose names the program chose and others
                      // may have put something at; in a folder others may
                      // write not even that (WritesInPlaceAt), and the new
                      // file never takes another user's owner and mode
};

// Whether a writer that writes in place into the files `into` names writes
// an existing file at path in place where it would (a file of several
// names, every name showing the write; a file whose folder takes no new
// file): not where `into` is OwnFileOnly in a folder others may write,
// where whatever stands at a name the program chose was put there, a
// second name of another file of this user's as well. There the new file
// is moved over a file of several names (the other names keep their
// content), and a folder that takes no new file fails the write.
bool WritesInPlaceAt(const std::string& path, InPlace into);

// Why a writer that writes in place into `into` may not write the existing
// regular file at path in place: 0 when it may (or there is none),
// kNotOwnFileInPlace for another user's file where `into` is OwnFileOnly.
int InPlaceRefusal(const std::string& path, InPlace into);
// The same for a regular file of `owner`'s, as the writer examined it.
int InPlaceRefusalForOwner(uid_t owner, InPlace into);

// Why a write into path, in place only into the files `into` names, would
// meet what another user may have put at the name: a link of theirs in a
// folder others may write on the way (kOthersLink), their file in a shared
// sticky folder at its end (kOthersFile), or a file of several names that
// `into` keeps from the write in place (kNotOwnFileInPlace); else 0. Judged by name and without opening
// anything, so that the user is told before anything opens the name (a
// dialog's own check of the file it offers opens it for writing); the write
// itself judges the file again.
int RefusalOfWhatOthersPut(const std::string& path, InPlace into);

// Puts bytes in the place of a file's contents, a new file where there is
// none. A symbolic link is followed to the file it names, which takes the
// bytes; the link stays. The bytes go into a ReplacementFile beside that
// file (platform/core/ReplacementFile.h), which takes the file's place only
// once every byte is on the disk, so a write that fails leaves the file as
// it was and nothing beside it; the file being written is never open to
// anyone the old file keeps out, and the new file keeps the old file's mode,
// owner and group as far as this user may set them (a new file has the mode
// the umask gives). A file with more than one name (hard links), and one
// whose folder takes no new file but which may itself be written, takes the
// bytes in place (WriteInPlace), its old content put back as far as it goes
// should that fail; only into a file that `inPlace` names (InPlaceRefusal).
// Each write first removes what killed writes left in the folder
// (RemoveLeftoversBeside); where `inPlace` is OwnFileOnly, nothing is
// written in place in a folder others may write (WritesInPlaceAt). A file that WriteRefusal refuses is left as it
// is, and so is a name that stands for something other than a regular file
// and a name whose links may not be followed (LinkedFile). 0 when every
// byte was written, else the reason: LinkedFile's, WriteRefusal's,
// InPlaceRefusal's, kReplacedMeanwhile where another file or a link took
// the file's place while it was written (nothing is written then, neither
// into the file nor into what the link leads to), or an errno value (EISDIR
// for a folder, ENODEV for a device, pipe or socket).
int ReplaceFileContents(const std::string& path, const std::string& bytes,
                        InPlace inPlace = InPlace::AnyWritableFile);

// The reason ReplaceFileContents or WriteRefusal gave, for the user, in
// English.
std::string FileErrorText(int error);

} // namespace platform
