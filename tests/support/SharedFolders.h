#pragma once
// What another user can put in a folder that users other than the saving
// one may write (a sticky folder such as /tmp, a group's project folder) at
// a name the program writes: a symbolic link, or a second name of a file.
// Made by root on that user's behalf (kOtherUserId), as only root may give
// a file away.
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

// Makes a folder at path as /tmp is made: sticky, every user may read and
// write it (mode 01777), owned by `owner`. False when it could not be made
// so (another owner than this process's needs root).
bool MakeSharedStickyFolder(const std::string& path, unsigned owner);

// The folders a save may meet, by who besides the saving user may put a
// name in them.
enum class FolderKind {
    StickyOfThisUser,     // 01777, this user's own (/tmp is root's)
    StickyOfAnotherUser,  // 01777, the other user's
    GroupProject,         // 02770, this user's, of the shared group
    GroupSticky,          // 01770, the same with the sticky bit
    OpenToAll,            // 0777, not sticky
    ClosedOfAnotherUser,  // 0555, the other user's: closed to writes now,
                          // but its owner may open it at any moment
    OwnPrivate,           // 0755, this user's alone: nobody else puts a name there
};

struct FolderKindName {
    FolderKind kind;
    const char* name;  // for a test's trace and row names
};

// Shows a kind by its name (in a parameterised test's messages).
inline void PrintTo(const FolderKindName& kind, std::ostream* out)
{
    *out << kind.name;
}

// Every kind, in the order above.
const std::vector<FolderKindName>& EveryFolderKind();

// Whether users other than this one may put a name in a folder of `kind`.
bool OthersMayWrite(FolderKind kind);

// Whether the kernel keeps the other user's names in a folder of `kind`
// from this user (sticky, and not the other user's folder), where the
// program neither writes into nor replaces a file of theirs.
bool KeepsOthersFiles(FolderKind kind);

// Makes a folder of `kind` at path. False when it could not be made so
// (another owner or group than this process's needs root).
bool MakeFolder(const std::string& path, FolderKind kind);

// Puts at `name` a symbolic link to `target` that belongs to another user
// (kOtherUserId). False when it could not be made or given to that user
// (which needs root).
bool PlantAnotherUsersLink(const std::string& target, const std::string& name);

// Makes at `file` a file of another user's (kOtherUserId), of mode 0666 so
// that every user may write it, holding `content`, and puts a second name
// of it at `name` (a hard link): every write in place into `name` shows in
// that user's file. False when it could not be made or given to that user
// (which needs root).
bool PlantAnotherUsersFile(const std::string& file, const std::string& name, const std::string& content);

// Makes at `name` a file of another user's (kOtherUserId) of one name, of
// mode 0666, holding `content`. False as above.
bool PlantAnotherUsersSingleFile(const std::string& name, const std::string& content);

// Puts in the place of whatever stands at `name`, in one step, a symbolic
// link to `target` that another user (kOtherUserId) makes there, as a
// member of the group may in the group's folder that is not sticky. False
// when that user could not (which needs root to act as them).
bool PutAnotherUsersLinkInPlace(const std::string& target, const std::string& name);

// Puts at `name` a second name (a hard link) of `file`, as another user may
// where the system lets anyone link any file (fs.protected_hardlinks=0);
// made here by this process, so that it does not depend on that setting.
bool PlantHardLink(const std::string& file, const std::string& name);

} // namespace testing_support
