#pragma once
// The file steps of saving an application file, on the program's one way of
// replacing a file (platform/core/ReplacementFile.h): the new content is
// built in memory from the template, so that the database engine opens no
// file for it, written into a ReplacementFile beside the target, and moved
// over the target in one step only when it is complete.
#include "appfile/AppFileError.h"

#include <string>

namespace platform { class ReplacementFile; }

namespace appfile {

// A file step for `target` that failed with `reason` (an errno value or a
// platform::WriteRefusal), as the error of a save: it names target.
AppFileError FileStepError(const std::string& target, int reason);

// The whole content of the template at `source`. False with `error` set when
// it cannot be read: the template missing (kFileNotFound) or no file, or its
// reading failed (naming source).
bool ReadTemplate(const std::string& source, std::string& bytes, AppFileError& error);

// Writes `bytes` into `file`, the new file of a save into `target` (the
// target as the messages name it). False with `error` set, naming target,
// when the new file was not made or not written.
bool WriteNewFile(platform::ReplacementFile& file, const std::string& bytes, const std::string& target,
                  AppFileError& error);

} // namespace appfile
