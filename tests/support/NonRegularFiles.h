#pragma once
// Things that can stand where the program expects a file of its own, made
// for a test: a named pipe, a link to an endless device, a socket.
#include <cstdint>
#include <string>

namespace testing_support {

enum class NonRegularFile {
    NamedPipe,   // reading waits for a writer that never comes
    LinkToZeros, // a symbolic link to /dev/zero, whose reading never ends
    Socket,      // a Unix socket's file, which cannot be opened
};

// Makes the non-regular file at path; false when it could not be made.
bool MakeNonRegularFile(NonRegularFile kind, const std::string& path);

// A digest (FNV-1a) of the file's bytes, read in pieces, for telling
// whether a file too large to keep in a test is still the same.
uint64_t FileDigest(const std::string& path);

} // namespace testing_support
