/*
 * Builds the folders and planted names that the shared-folder tests use. Each folder is made 0700
 * by mkdir, then given its owner, group and exact mode by MakeFolderAs. The other user's links and
 * files are made here and handed over by chown or lchown, except for the link put in place, which
 * that user makes through RunAsAnotherUser.
 */
#include "tests/support/SharedFolders.h"

#include "tests/support/OtherProcesses.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

namespace testing_support {

namespace {

// Makes a folder of the given owner, group and exact mode.
bool MakeFolderAs(const std::string& path, unsigned owner, unsigned group, mode_t mode)
{
    // chmod, not the mode of mkdir, which the umask would narrow.
    const bool owned = (owner == ::geteuid() && group == ::getegid()) || ::chown(path.c_str(), owner, group) == 0;
    // chown is skipped when owner and group are already this process's, so a non-root user can
    // make its own kinds; chmod then sets the exact mode, sticky and set-group-ID bits included.
    return owned && ::chmod(path.c_str(), mode) == 0;
}

} // namespace

bool MakeSharedStickyFolder(const std::string& path, unsigned owner)
{
    // Another owner's folder also gets that owner's id as its group, as for kOtherUserId, whose
    // user and group ids are equal.
    return ::mkdir(path.c_str(), 0700) == 0 && MakeFolderAs(path, owner, owner == ::geteuid() ? ::getegid() : owner, 01777);
}

const std::vector<FolderKindName>& EveryFolderKind()
{
    static const std::vector<FolderKindName> kinds = {
        {FolderKind::StickyOfThisUser, "1777 of this user"}, {FolderKind::StickyOfAnotherUser, "1777 of another user"},
        {FolderKind::GroupProject, "2770 of a group"},       {FolderKind::GroupSticky, "1770 of a group"},
        {FolderKind::OpenToAll, "0777"},                     {FolderKind::ClosedOfAnotherUser, "0555 of another user"},
        {FolderKind::OwnPrivate, "0755 of this user"},
    };
    return kinds;
}

bool OthersMayWrite(FolderKind kind)
{
    // ClosedOfAnotherUser counts as writable, since its owner may reopen it at any moment.
    return kind != FolderKind::OwnPrivate;
}

bool KeepsOthersFiles(FolderKind kind)
{
    // StickyOfAnotherUser is left out: as the folder's owner, the other user may still remove or
    // replace names in it.
    return kind == FolderKind::StickyOfThisUser || kind == FolderKind::GroupSticky;
}

bool MakeFolder(const std::string& path, FolderKind kind)
{
    if (::mkdir(path.c_str(), 0700) != 0)
        return false;
    switch (kind) {
    case FolderKind::StickyOfThisUser:
        return MakeFolderAs(path, ::geteuid(), ::getegid(), 01777);
    case FolderKind::StickyOfAnotherUser:
        return MakeFolderAs(path, kOtherUserId, kOtherUserId, 01777);
    case FolderKind::GroupProject:
        return MakeFolderAs(path, ::geteuid(), kSharedGroupId, 02770);
    case FolderKind::GroupSticky:
        return MakeFolderAs(path, ::geteuid(), kSharedGroupId, 01770);
    case FolderKind::OpenToAll:
        return MakeFolderAs(path, ::geteuid(), ::getegid(), 0777);
    case FolderKind::ClosedOfAnotherUser:
        return MakeFolderAs(path, kOtherUserId, kOtherUserId, 0555);
    case FolderKind::OwnPrivate:
        return MakeFolderAs(path, ::geteuid(), ::getegid(), 0755);
    }
    return false;
}

bool PlantAnotherUsersLink(const std::string& target, const std::string& name)
{
    return ::symlink(target.c_str(), name.c_str()) == 0 && ::lchown(name.c_str(), kOtherUserId, kOtherUserId) == 0;
}

bool PlantAnotherUsersSingleFile(const std::string& name, const std::string& content)
{
    std::ofstream(name, std::ios::binary | std::ios::trunc) << content;
    // chmod follows chown, so the file ends at exactly 0666 whatever the umask gave it.
    return ::chown(name.c_str(), kOtherUserId, kOtherUserId) == 0 && ::chmod(name.c_str(), 0666) == 0;
}

bool PlantAnotherUsersFile(const std::string& file, const std::string& name, const std::string& content)
{
    return PlantAnotherUsersSingleFile(file, content) && PlantHardLink(file, name);
}

bool PutAnotherUsersLinkInPlace(const std::string& target, const std::string& name)
{
    bool put = false;
    const bool ran = RunAsAnotherUser([&] {
        const std::string theirs = name + " theirs";
        // The link is made under a second name and renamed over name, so the swap is one step and
        // name never stands empty.
        put = ::symlink(target.c_str(), theirs.c_str()) == 0 && ::rename(theirs.c_str(), name.c_str()) == 0;
    });
    return ran && put;
}

bool PlantHardLink(const std::string& file, const std::string& name)
{
    return ::link(file.c_str(), name.c_str()) == 0;
}

} // namespace testing_support
