#pragma once
// Tells whether anything opened a file (for reading or writing: the open a
// device's driver sees) from now on, by the system's notice of opens.
#include <sys/inotify.h>
#include <unistd.h>

#include <string>

namespace testing_support {

class OpenWatch {
public:
    // Watches the name itself: a final symbolic link is not followed.
    explicit OpenWatch(const std::string& path)
        : notices_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        watching_ = notices_ >= 0 && ::inotify_add_watch(notices_, path.c_str(), IN_OPEN | IN_DONT_FOLLOW) >= 0;
    }
    ~OpenWatch() { ::close(notices_); }
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;

    bool Watching() const { return watching_; }
    bool Opened() const
    {
        char notice[4096];
        return ::read(notices_, notice, sizeof notice) > 0;
    }

private:
    int notices_;
    bool watching_ = false;
};

} // namespace testing_support
