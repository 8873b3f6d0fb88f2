#pragma once
// What another user can put in a folder that every user may write (a sticky
// folder such as /tmp) at a name the program writes: a symbolic link, or a
// second name of a file of that user's own. Made by root on that user's
// behalf (kOtherUserId), as only root may give a file away.
#include <string>

namespace testing_support {

// Makes a folder at path as /tmp is made: sticky, every user may read and
// write it (mode 01777), owned by `owner`. False when it could not be made
// so (another owner than this process's needs root).
bool MakeSharedStickyFolder(const std::string& path, unsigned owner);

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

} // namespace testing_support
