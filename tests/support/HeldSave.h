#pragma once
// Another copy of the program saving into a file at the same time as this
// one: its save is held at the moment its new file is about to take the
// file's place, holding the locks of the file and its folder, until the
// test lets it go on.
#include "tests/support/OtherProcesses.h"

#include <string>

namespace testing_support {

// In a copy of this process (another copy of the program with the same
// application in memory), gives axis 1 the title `title` and saves into
// `file`, held just before the new file takes the file's place (by a move,
// or written in place; the backup, which comes after it, is not held) until
// copy.Release(); copy.Finish() then tells whether that save succeeded.
// Where `contentTo` names a file, the new file is copied there first, as it
// is to take the place. True once the copy got there.
bool StartSaveHeldAtItsMove(HeldProcess& copy, const std::string& file, const std::string& title,
                            const std::string& contentTo = "");

} // namespace testing_support
