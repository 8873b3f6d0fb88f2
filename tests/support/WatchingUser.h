#pragma once
// Another user who watches a folder they may write (as inotify lets anyone
// watch a folder they may read) and acts the moment the program makes a new
// file there (platform::SetFileMadeHook), at every name of the program's
// temporary form that has appeared in the folder: they put a rollback
// journal of their own where the database engine would look for the
// journal of a file of that name (beside it, and beside the file just
// made), or they move it aside and put a file of their own in its place
// (for a folder, a folder of theirs holding a file of theirs of the name
// the file has in it), which every user may write. They act as
// kOtherUserId, which only root may do.
#include <string>
#include <vector>

namespace testing_support {

class WatchingUser {
public:
    enum class Act { PutJournal, TakePlace };

    // Watches `folder` from now on until the object goes, one watcher at a
    // time; what they put (their journal, their file) holds `bytes`.
    WatchingUser(const std::string& folder, Act act, const std::string& bytes);
    ~WatchingUser();
    WatchingUser(const WatchingUser&) = delete;
    WatchingUser& operator=(const WatchingUser&) = delete;

    // How many of their steps the system let them take (a journal put, a
    // name moved aside).
    int StepsTaken() const;
    // The files of theirs that they put in the place of the program's,
    // where they put them.
    std::vector<std::string> TheirFiles() const;
};

} // namespace testing_support
