/*
 * Runs a save of the application file inside a copy of this process and stops it just before its
 * new file replaces the old one. It installs a before-replace hook, sets axis 1's title and
 * writes. The hook optionally copies the new file to gContentTo, then blocks in
 * HeldProcess::HoldHere until the test releases it.
 */
#include "tests/support/HeldSave.h"

#include "appfile/basApplicationFile.h"
#include "model/basAxisAccessors.h"
#include "model/basAxisData.h"
#include "platform/core/ReplacementFile.h"

#include <filesystem>
#include <system_error>

namespace testing_support {

namespace {

// In the copy: where the new file's content goes before it is held.
std::string gContentTo;

void HoldTheFirstReplace(const std::string& newFile)
{
    // The hook clears itself first, so a later replace in the same save, such as the backup's,
    // runs without stopping.
    platform::SetBeforeReplaceHook(nullptr);
    std::error_code ec;
    // An empty contentTo skips the copy, and a failed copy is ignored, so the hold happens either
    // way.
    if (!gContentTo.empty())
        std::filesystem::copy_file(newFile, gContentTo, std::filesystem::copy_options::overwrite_existing, ec);
    HeldProcess::HoldHere();
}

} // namespace

bool StartSaveHeldAtItsMove(HeldProcess& copy, const std::string& file, const std::string& title,
                            const std::string& contentTo)
{
    return copy.Start([&file, &title, &contentTo] {
        gContentTo = contentTo;
        platform::SetBeforeReplaceHook(HoldTheFirstReplace);
        SubSetAxisTitle(1, title);
        // The copy's result is whether the write returned model::kTrue.
        return nFctWriteApplicationFile(file) == model::kTrue;
    });
}

} // namespace testing_support
