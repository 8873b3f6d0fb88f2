/*
 * Turns the file steps of a save into save errors: it reads a template's whole content once it is
 * known to be a regular file, and writes prepared bytes into a ReplacementFile, turning any
 * nonzero reason into an error that names the target.
 */
#include "appfile/AppFileReplace.h"

#include "appfile/AppFileOnDisk.h"
#include "platform/core/FileAccess.h"
#include "platform/core/ReplacementFile.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace fs = std::filesystem;

namespace appfile {

AppFileError FileStepError(const std::string& target, int reason)
{
    return {kPathFileAccessError, "Path/File access error: " + target + ": " + platform::FileErrorText(reason)};
}

bool ReadTemplate(const std::string& source, std::string& bytes, AppFileError& error)
{
    std::error_code ec;
    // A missing template gives kFileNotFound; a folder or other non-file at the name gives an
    // access error.
    if (!fs::is_regular_file(source, ec)) {
        if (!fs::exists(source, ec))
            error = {kFileNotFound, "File not found: " + source};
        else
            error = {kPathFileAccessError, "Path/File access error: " + source + " is not a file"};
        return false;
    }
    FileStamp read = TakeFileStamp(source);
    if (!read.present) {
        error = {kPathFileAccessError, "Path/File access error: " + source + " cannot be read"};
        return false;
    }
    bytes = std::move(read.content);
    return true;
}

bool WriteNewFile(platform::ReplacementFile& file, const std::string& bytes, const std::string& target,
                  AppFileError& error)
{
    // A ReplacementFile that failed when it was made reports that error first, so Write is never
    // tried on it.
    const int reason = file.Error() != 0 ? file.Error() : file.Write(bytes);
    if (reason != 0)
        error = FileStepError(target, reason);
    return reason == 0;
}

} // namespace appfile
