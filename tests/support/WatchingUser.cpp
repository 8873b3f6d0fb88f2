#include "tests/support/WatchingUser.h"

#include "platform/core/ReplacementFile.h"
#include "tests/support/OtherProcesses.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace testing_support {
namespace {

constexpr char kTemporaryPrefix[] = ".orvamis-saving-";

struct Watch {
    std::string folder;  // with a closing '/'
    WatchingUser::Act act = WatchingUser::Act::PutJournal;
    std::string bytes;
    std::set<std::string> seen;  // the names acted on
    int steps = 0;
    std::vector<std::string> theirFiles;
    platform::FileMadeHook previous = nullptr;
};

Watch gWatch;

// Makes a file of bytes at path, as the user this process acts as, that
// every user may read and write; false where there was something or the
// folder takes no new file.
bool Put(const std::string& path, const std::string& bytes)
{
    const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (file < 0)
        return false;
    const bool written = ::fchmod(file, 0666) == 0 &&
                         ::write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ::close(file);
    return written;
}

// Moves what stands at `name` in the folder aside and puts their own in its
// place.
void TakePlace(const std::string& name)
{
    const std::string path = gWatch.folder + name;
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0 || ::rename(path.c_str(), (gWatch.folder + "aside " + name).c_str()) != 0)
        return;
    ++gWatch.steps;
    std::string theirs = path;
    if (S_ISDIR(status.st_mode)) {
        if (::mkdir(path.c_str(), 0777) != 0 || ::chmod(path.c_str(), 0777) != 0)
            return;
        theirs += "/" + name;
    }
    if (Put(theirs, gWatch.bytes))
        gWatch.theirFiles.push_back(theirs);
}

void ActNow(const std::string& file)
{
    RunAsAnotherUser([&] {
        std::error_code ec;
        for (fs::directory_iterator it(gWatch.folder, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (!name.starts_with(kTemporaryPrefix) || name.ends_with("-journal") || !gWatch.seen.insert(name).second)
                continue;
            if (gWatch.act == WatchingUser::Act::TakePlace) {
                TakePlace(name);
                continue;
            }
            for (const std::string& beside : {gWatch.folder + name, file})
                gWatch.steps += Put(beside + "-journal", gWatch.bytes) ? 1 : 0;
        }
    });
}

} // namespace

WatchingUser::WatchingUser(const std::string& folder, Act act, const std::string& bytes)
{
    gWatch = {};
    gWatch.folder = fs::path(folder).string();
    if (!gWatch.folder.ends_with('/'))
        gWatch.folder += '/';
    gWatch.act = act;
    gWatch.bytes = bytes;
    gWatch.previous = platform::SetFileMadeHook(ActNow);
}

WatchingUser::~WatchingUser()
{
    platform::SetFileMadeHook(gWatch.previous);
}

int WatchingUser::StepsTaken() const
{
    return gWatch.steps;
}

std::vector<std::string> WatchingUser::TheirFiles() const
{
    return gWatch.theirFiles;
}

} // namespace testing_support
