/*
 * Makes files on disk that are not regular files: a named pipe, a symbolic link to /dev/zero, or a
 * bound Unix socket's file. It also fingerprints a file's bytes with a 64-bit FNV-1a digest.
 */
#include "tests/support/NonRegularFiles.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <vector>

namespace testing_support {

namespace {

// A Unix socket bound at path; its file stays when the socket is closed.
bool BindSocketFile(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path must hold the path plus its terminating NUL, so any path of sizeof(sun_path) bytes
    // or more is refused.
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (socket < 0)
        return false;
    // bind creates the file, and closing the socket leaves it in place.
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}

} // namespace

bool MakeNonRegularFile(NonRegularFile kind, const std::string& path)
{
    switch (kind) {
    case NonRegularFile::NamedPipe:
        return ::mkfifo(path.c_str(), 0644) == 0;
    case NonRegularFile::LinkToZeros:
        // Reading through this link never reaches an end.
        return ::symlink("/dev/zero", path.c_str()) == 0;
    case NonRegularFile::Socket:
        return BindSocketFile(path);
    }
    return false;
}

uint64_t FileDigest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // Reads in 1 MiB pieces.
    std::vector<char> piece(1 << 20);
    // A missing file and an empty one both yield this starting value.
    uint64_t digest = 14695981039346656037ull;
    // The last, partial read fails yet still sets gcount, so its bytes are hashed before the loop
    // ends.
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        for (std::streamsize i = 0; i < in.gcount(); ++i)
            digest = (digest ^ static_cast<unsigned char>(piece[static_cast<size_t>(i)])) * 1099511628211ull;
    }
    return digest;
}

} // namespace testing_support
