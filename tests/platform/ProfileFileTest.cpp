#include "platform/core/ProfileFile.h"
#include "tests/support/OtherProcesses.h"
#include "tests/support/NonRegularFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <algorithm>
#include <iterator>
#include <new>
#include <optional>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::ProfileFile;

namespace {

class ProfileFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "orvamis-ini-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern + "/";
        path_ = folder_ + "Settings.Ini";
    }
    void TearDown() override { fs::remove_all(folder_); }

    void WriteFile(const std::string& text) { std::ofstream(path_, std::ios::binary) << text; }
    std::string ReadFile() const
    {
        std::ifstream in(path_, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    std::string folder_;
    std::string path_;
};

TEST_F(ProfileFileTest, ReadsValuesIgnoringCaseAndBlanks)
{
    WriteFile("; a comment\r\n"
              "[System Settings]\r\n"
              "  Language = 1000 \r\n"
              "WordPath=\r\n"
              "Last App 1=/home/u/a=b.dat\r\n"
              "language=7\r\n"  // a second equal key: the first counts
              "[ unit settings ]\r\n"
              "Units=-1xyz\r\n"
              "Rotary Length=abc\r\n"
              "Huge=99999999999999999999999\r\n"
              "Lowest=-9223372036854775808\r\n"
              "Plus=+3\r\n"
              "Decimal=2.5\r\n"
              "Quoted=\"-7\"\r\n");
    ProfileFile ini;
    ASSERT_TRUE(ini.Load(path_));

    EXPECT_EQ(ini.GetString("SYSTEM SETTINGS", "language", "x"), "1000");
    EXPECT_EQ(ini.GetString("System Settings", "WordPath", "default"), "");  // present, empty
    EXPECT_EQ(ini.GetString("System Settings", "Last App 1", ""), "/home/u/a=b.dat");
    EXPECT_EQ(ini.GetString("System Settings", "Missing", "default"), "default");
    EXPECT_EQ(ini.GetString("No Section", "Language", "default"), "default");
    EXPECT_TRUE(ini.HasKey("Unit Settings", "UNITS"));
    EXPECT_FALSE(ini.HasKey("Unit Settings", "Language"));

    // Only a whole integer as a number is written reads as one.
    struct IntCase { const char* section; const char* key; std::optional<int64_t> expected; };
    const IntCase cases[] = {
        {"System Settings", "Language", 1000},         // blanks around it aside
        {"Unit Settings", "Lowest", INT64_MIN},
        {"Unit Settings", "Quoted", -7},                // the quotes are the file's, not the value's
        {"Unit Settings", "Units", std::nullopt},       // something after the number
        {"Unit Settings", "Decimal", std::nullopt},
        {"Unit Settings", "Plus", std::nullopt},
        {"Unit Settings", "Rotary Length", std::nullopt},
        {"Unit Settings", "Huge", std::nullopt},        // beyond 64 bits
        {"System Settings", "WordPath", std::nullopt},  // empty
        {"Unit Settings", "Missing", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini.GetInt(c.section, c.key), c.expected) << c.key;
}

TEST_F(ProfileFileTest, MissingFileReadsAsEmpty)
{
    ProfileFile ini;
    EXPECT_FALSE(ini.Load(path_));
    EXPECT_EQ(ini.GetString("Options", "Show Taskbar", "True"), "True");
    EXPECT_EQ(ini.GetInt("Options", "Report Font Size"), std::nullopt);
    EXPECT_FALSE(fs::exists(path_));
}

// Only a regular file of at most the largest size is read, through a link
// too; what else stands there is not even opened (a pipe would wait for a
// writer, /dev/zero never end) and reads as an empty profile, with the
// reason.
TEST_F(ProfileFileTest, OnlyARegularFileOfAtMostTheLargestSizeIsRead)
{
    using testing_support::MakeNonRegularFile;
    using testing_support::NonRegularFile;
    using Fault = ProfileFile::LoadFault;
    const std::string header = "[A]\nk=v\n";
    // A profile of the given size: the key, then a comment line to the end.
    const auto profileOfSize = [&header](const std::string& path, long long size) {
        std::ofstream(path, std::ios::binary)
            << header << ';' << std::string(static_cast<size_t>(size) - header.size() - 2, 'x') << '\n';
        return fs::file_size(path) == static_cast<uintmax_t>(size);
    };
    struct Case {
        const char* what;
        std::function<bool(const std::string& path)> make;
        Fault fault;
    };
    const Case cases[] = {
        {"no file", [](const std::string&) { return true; }, Fault::Missing},
        {"a folder", [](const std::string& path) { return fs::create_directory(path); }, Fault::FolderInPlace},
        {"a named pipe", [](const std::string& path) { return MakeNonRegularFile(NonRegularFile::NamedPipe, path); },
         Fault::NoOrdinaryFile},
        {"a link to /dev/zero",
         [](const std::string& path) { return MakeNonRegularFile(NonRegularFile::LinkToZeros, path); },
         Fault::NoOrdinaryFile},
        {"a socket", [](const std::string& path) { return MakeNonRegularFile(NonRegularFile::Socket, path); },
         Fault::NoOrdinaryFile},
        {"a file of the largest size",
         [&](const std::string& path) { return profileOfSize(path, ProfileFile::kLargestFileSize); }, Fault::None},
        {"a file one byte larger",
         [&](const std::string& path) { return profileOfSize(path, ProfileFile::kLargestFileSize + 1); },
         Fault::TooLarge},
        {"a link to a small file",
         [&](const std::string& path) {
             std::ofstream(path + ".target") << header;
             fs::create_symlink(path + ".target", path);
             return true;
         },
         Fault::None},
    };
    int number = 0;
    for (const Case& c : cases) {
        const std::string path = folder_ + "case" + std::to_string(++number) + ".ini";
        ASSERT_TRUE(c.make(path)) << c.what;
        ProfileFile ini;
        Fault fault = Fault::None;
        EXPECT_EQ(ini.Load(path, &fault), c.fault == Fault::None) << c.what;
        EXPECT_EQ(fault, c.fault) << c.what;
        EXPECT_EQ(ini.GetString("A", "k", "none"), c.fault == Fault::None ? "v" : "none") << c.what;
    }
}

// What a Load in a copy of this process gave: whether it ended by itself,
// its fault, and whether the key "k" of section "A" was read.
struct LoadInACopy {
    bool ended = false;
    ProfileFile::LoadFault fault = ProfileFile::LoadFault::None;
    bool keyRead = false;
};

// Loads the profile at path in a copy of this process, whose memory is
// bounded to a little more than it has and which an alarm ends long after
// any read of a profile is over: a read without end ends there (out of
// memory or of time), and so does an open that waits, not the test.
LoadInACopy LoadInAnotherProcess(const std::string& path)
{
    constexpr int kRanOutOfMemory = 255;
    const pid_t child = ::fork();
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) + (256 << 20);
        const rlimit limit{room, room};
        ::setrlimit(RLIMIT_AS, &limit);
        ::alarm(10);
        int outcome = kRanOutOfMemory;
        try {
            ProfileFile ini;
            ProfileFile::LoadFault fault = ProfileFile::LoadFault::None;
            ini.Load(path, &fault);
            const bool keyRead = ini.GetString("A", "k", "none") != "none";
            outcome = static_cast<int>(fault) * 2 + (keyRead ? 1 : 0);
        } catch (const std::bad_alloc&) {
        }
        ::_exit(outcome);  // the copy runs no more of the tests
    }
    LoadInACopy result;
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) == kRanOutOfMemory)
        return result;
    result.ended = true;
    result.fault = static_cast<ProfileFile::LoadFault>(WEXITSTATUS(status) / 2);
    result.keyRead = WEXITSTATUS(status) % 2 == 1;
    return result;
}

// A file that is regular by its type but whose size reads as 0 while its
// content goes on (/proc/self/pagemap runs over the reader's whole address
// space, far more than any memory) is read no further than the largest
// size: the load ends by itself, refuses it as too large and keeps nothing
// of it.
TEST_F(ProfileFileTest, AFileWithoutEndIsReadNoFurtherThanTheLargestSize)
{
    constexpr const char* kEndless = "/proc/self/pagemap";
    // It is read in whole entries of 8 bytes.
    const int endless = ::open(kEndless, O_RDONLY | O_CLOEXEC);
    char entry[8];
    const bool readable = endless >= 0 && ::read(endless, entry, sizeof entry) == sizeof entry;
    if (endless >= 0)
        ::close(endless);
    if (!readable)
        GTEST_SKIP() << kEndless << " cannot be read here";
    struct stat status {};
    ASSERT_EQ(::stat(kEndless, &status), 0);
    ASSERT_TRUE(S_ISREG(status.st_mode));
    ASSERT_EQ(status.st_size, 0);

    ASSERT_EQ(::symlink(kEndless, path_.c_str()), 0);
    const LoadInACopy load = LoadInAnotherProcess(path_);
    ASSERT_TRUE(load.ended) << "the load of a file without end did not end by itself";
    EXPECT_EQ(load.fault, ProfileFile::LoadFault::TooLarge);
    EXPECT_FALSE(load.keyRead);
}

// What the test's hook puts in the file's place between the load's look at
// the name and its open.
std::string gPutInPlace;

void PutInPlace(const std::string& path)
{
    ::rename(gPutInPlace.c_str(), path.c_str());
}

// PutInPlace as the hook of every load of a scope.
struct PuttingInPlace {
    PuttingInPlace() { platform::SetBeforeProfileOpenHook(PutInPlace); }
    ~PuttingInPlace() { platform::SetBeforeProfileOpenHook(nullptr); }
};

// A name that was a regular settings file when it was looked at, and stands
// for something else when it is opened (put in its place meanwhile): the
// open does not wait for a pipe's writer, and nothing is read of what was
// opened, which is no regular file. A pipe whose writer (the test) put a
// profile into it keeps every byte of it.
TEST_F(ProfileFileTest, WhatTakesTheFilesPlaceBeforeItIsOpenedIsNotRead)
{
    using testing_support::MakeNonRegularFile;
    using testing_support::NonRegularFile;
    const std::string inPipe = "[A]\nk=from the pipe\n";
    struct Case {
        const char* what;
        NonRegularFile kind;
        bool written;  // a profile in the pipe, its writer open
    };
    const Case cases[] = {
        {"a named pipe without a writer", NonRegularFile::NamedPipe, false},
        {"a named pipe holding a profile", NonRegularFile::NamedPipe, true},
        {"a link to /dev/zero", NonRegularFile::LinkToZeros, false},
    };
    const PuttingInPlace hook;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile("[A]\nk=v\n");
        gPutInPlace = folder_ + "in place";
        ASSERT_TRUE(MakeNonRegularFile(c.kind, gPutInPlace));
        int writer = -1;
        if (c.written) {
            writer = ::open(gPutInPlace.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
            ASSERT_GE(writer, 0);
            ASSERT_EQ(::write(writer, inPipe.data(), inPipe.size()), static_cast<ssize_t>(inPipe.size()));
        }
        const LoadInACopy load = LoadInAnotherProcess(path_);
        EXPECT_TRUE(load.ended) << "the open waited, or the read did not end";
        EXPECT_EQ(load.fault, ProfileFile::LoadFault::NoOrdinaryFile);
        EXPECT_FALSE(load.keyRead);
        if (c.written) {
            std::string left(inPipe.size() + 1, '\0');
            const ssize_t count = ::read(writer, left.data(), left.size());
            EXPECT_EQ(left.substr(0, static_cast<size_t>(std::max<ssize_t>(count, 0))), inPipe);
            ::close(writer);
        }
        fs::remove(path_);
    }
}

// Save never writes a file that Load would not read back: a profile that
// has grown past the largest size is not saved, and the file stays as it
// was; one of the largest size is saved.
TEST_F(ProfileFileTest, AProfileLargerThanTheLargestFileSizeIsNotSaved)
{
    const std::string header = "[A]\nk=v\n";
    const std::string atTheLargest =
        header + ';' + std::string(static_cast<size_t>(ProfileFile::kLargestFileSize) - header.size() - 2, 'x') + '\n';
    WriteFile(atTheLargest);
    ProfileFile ini;
    ASSERT_TRUE(ini.Load(path_));

    ini.SetString("A", "k", "vw");  // one byte more than the largest size
    ProfileFile::SaveFault fault = ProfileFile::SaveFault::None;
    EXPECT_FALSE(ini.Save(path_, &fault));
    EXPECT_EQ(fault, ProfileFile::SaveFault::TooLarge);
    EXPECT_EQ(ReadFile(), atTheLargest);

    ini.SetString("A", "k", "w");  // the largest size again
    EXPECT_TRUE(ini.Save(path_, &fault));
    EXPECT_EQ(fault, ProfileFile::SaveFault::None);
    ProfileFile again;
    ASSERT_TRUE(again.Load(path_));
    EXPECT_EQ(again.GetString("A", "k", "none"), "w");
}

TEST_F(ProfileFileTest, WritesKeepOtherSectionsKeysAndComments)
{
    WriteFile("[A]\n; keep me\nOne=1\nTwo=2\n\n[B]\nThree=3\n");
    ProfileFile ini;
    ASSERT_TRUE(ini.Load(path_));
    ini.SetString("a", "TWO", "zwei");          // replaced in place
    ini.SetString("A", "Four", "4");            // appended to its section
    ini.SetString("C", "Five", "line\nbreak");  // new section; one line stays one line
    ASSERT_TRUE(ini.Save(path_));
    EXPECT_EQ(ReadFile(), "[A]\n; keep me\nOne=1\nTWO=zwei\nFour=4\n\n[B]\nThree=3\n[C]\nFive=line break\n");

    ProfileFile again;
    ASSERT_TRUE(again.Load(path_));
    EXPECT_EQ(again.GetString("A", "Two", ""), "zwei");
    EXPECT_EQ(again.GetString("C", "Five", ""), "line break");
}

// Blanks and tabs at either end of a value, and quotes around it, read back
// as written; values a file holds without quotes read as they stand.
TEST_F(ProfileFileTest, EveryValueWithoutALineEndReadsBackAsWritten)
{
    struct Case { const char* value; const char* stored; };
    const Case cases[] = {
        {"/data/sp.dat ", "\"/data/sp.dat \""},
        {" /data/sp.dat", "\" /data/sp.dat\""},
        {"\tsp.dat\t", "\"\tsp.dat\t\""},
        {"   ", "\"   \""},
        {"\"sp.dat\"", "\"\"sp.dat\"\""},
        {"\"", "\""},
        {"\"sp.dat", "\"sp.dat"},
        {"sp \"1\".dat", "sp \"1\".dat"},
        {"/data/sp.dat", "/data/sp.dat"},
        {"", ""},
    };
    ProfileFile ini;
    for (size_t i = 0; i < std::size(cases); ++i)
        ini.SetString("Files", "File " + std::to_string(i), cases[i].value);
    ASSERT_TRUE(ini.Save(path_));
    const std::string text = ReadFile();
    ProfileFile again;
    ASSERT_TRUE(again.Load(path_));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string key = "File " + std::to_string(i);
        EXPECT_NE(text.find("\n" + key + "=" + cases[i].stored + "\n"), std::string::npos) << key << " in\n" << text;
        EXPECT_EQ(again.GetString("Files", key, "missing"), cases[i].value) << key;
    }

    WriteFile("[Files]\nA=  sp.dat  \nB=sp.dat\"\nC=\"\"\nD=\" sp.dat \"\n");
    ASSERT_TRUE(again.Load(path_));
    EXPECT_EQ(again.GetString("Files", "A", ""), "sp.dat");
    EXPECT_EQ(again.GetString("Files", "B", ""), "sp.dat\"");
    EXPECT_EQ(again.GetString("Files", "C", "missing"), "");
    EXPECT_EQ(again.GetString("Files", "D", ""), " sp.dat ");
}

TEST_F(ProfileFileTest, SaveReplacesTheFileWholeOrNotAtAll)
{
    WriteFile("[A]\nOne=1\n");
    ProfileFile ini;
    ASSERT_TRUE(ini.Load(path_));
    ini.SetString("A", "One", "2");
    ASSERT_TRUE(ini.Save(path_));
    EXPECT_EQ(ReadFile(), "[A]\nOne=2\n");

    // Failures report false and leave no temporary file behind: a folder
    // that does not exist, and a name taken by a folder (the rename fails).
    ProfileFile::SaveFault fault = ProfileFile::SaveFault::None;
    EXPECT_FALSE(ini.Save(folder_ + "missing/Settings.Ini", &fault));
    EXPECT_EQ(fault, ProfileFile::SaveFault::Other);
    fs::create_directory(folder_ + "Taken.Ini");
    EXPECT_FALSE(ini.Save(folder_ + "Taken.Ini", &fault));
    EXPECT_EQ(fault, ProfileFile::SaveFault::FolderInPlace);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Settings.Ini", "Taken.Ini"}));
    EXPECT_TRUE(fs::is_empty(folder_ + "Taken.Ini"));
}

// A byte order mark that an editor put before the first section is no part
// of it: the section reads, and a save writes each key once, in its place.
TEST_F(ProfileFileTest, AByteOrderMarkIsNoPartOfTheFirstSection)
{
    WriteFile("\xEF\xBB\xBF[System Settings]\r\nLanguage=1000\r\n[Options]\r\nShow Taskbar=False\r\n");
    ProfileFile ini;
    ASSERT_TRUE(ini.Load(path_));
    EXPECT_EQ(ini.GetString("System Settings", "Language", "missing"), "1000");
    EXPECT_EQ(ini.GetString("Options", "Show Taskbar", "missing"), "False");
    ini.SetString("System Settings", "Language", "0");
    ASSERT_TRUE(ini.Save(path_));
    EXPECT_EQ(ReadFile(), "[System Settings]\nLanguage=0\n[Options]\nShow Taskbar=False\n");
}

// A save through a symbolic link writes the file it names, through a
// temporary file beside that file, and keeps the link.
TEST_F(ProfileFileTest, SaveThroughALinkWritesTheFileItNames)
{
    fs::create_directory(folder_ + "kept");
    std::ofstream(folder_ + "kept/Settings.Ini") << "[A]\nOne=1\n";
    fs::create_symlink("kept/Settings.Ini", path_);
    ProfileFile ini;
    ASSERT_TRUE(ini.Load(path_));
    ini.SetString("A", "One", "2");
    ASSERT_TRUE(ini.Save(path_));
    EXPECT_TRUE(fs::is_symlink(path_));
    EXPECT_EQ(ReadFile(), "[A]\nOne=2\n");
    EXPECT_EQ(std::vector<fs::path>(fs::directory_iterator(folder_ + "kept"), {}),
              std::vector<fs::path>{folder_ + "kept/Settings.Ini"});
}

// A read-only file (no write permission for anyone) is left as it is, and
// the save says so, even where the folder would let it be replaced.
TEST_F(ProfileFileTest, AReadOnlyFileIsNotReplaced)
{
    WriteFile("[A]\nOne=1\n");
    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ProfileFile ini;
    ASSERT_TRUE(ini.Load(path_));
    ini.SetString("A", "One", "2");
    ProfileFile::SaveFault fault = ProfileFile::SaveFault::None;
    EXPECT_FALSE(ini.Save(path_, &fault));
    EXPECT_EQ(fault, ProfileFile::SaveFault::NotPermitted);
    EXPECT_EQ(ReadFile(), "[A]\nOne=1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 1);
}

// What the save of a user who may not make a new file in the folder (as in
// the program folder of a package installed for all users) gave, and
// whether that user may write the file, as the system answers before the
// save. The saving user is this process's, or another user where this
// process is root, whom no folder's permission stops.
struct SharedFolderSave {
    bool mayWrite = false;
    bool saved = false;
    ProfileFile::SaveFault fault = ProfileFile::SaveFault::Other;
};

SharedFolderSave SaveAsUserOfASharedFolder(const std::string& path)
{
    SharedFolderSave result;
    const auto save = [&] {
        result.mayWrite = faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
        ProfileFile ini;
        ini.Load(path);
        ini.SetString("A", "One", "2");
        result.saved = ini.Save(path, &result.fault);
    };
    if (!testing_support::RunAsAnotherUser(save))
        save();
    return result;
}

// In a folder that takes no new file, a settings file the saving user may
// write is written in place; one that user may not write is left as it is,
// and the save says why. Whether a file of mode 0644 is written depends on
// who saves it (its owner, or another user when the tests run as root), so
// what is expected of it follows what the system answers for that user.
TEST_F(ProfileFileTest, AFolderThatTakesNoNewFileKeepsAFileEveryUserMayWrite)
{
    struct Case {
        fs::perms file;
        std::optional<bool> mayWrite;  // none: depends on who saves
    };
    constexpr fs::perms kRead = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms kWrite = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const Case cases[] = {
        {kRead | kWrite, true},
        {kRead | fs::perms::owner_write, std::nullopt},
        // writable by its group, not by its owner nor by anyone else
        {kRead | fs::perms::group_write, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.file));
        fs::permissions(folder_, fs::perms::owner_all);
        WriteFile("[A]\nOne=1\n");
        fs::permissions(path_, c.file);
        fs::permissions(folder_, kRead | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec);
        const SharedFolderSave result = SaveAsUserOfASharedFolder(path_);
        fs::permissions(folder_, fs::perms::owner_all);
        if (c.mayWrite) {
            EXPECT_EQ(result.mayWrite, *c.mayWrite);
        }
        EXPECT_EQ(result.saved, result.mayWrite);
        EXPECT_EQ(result.fault, result.mayWrite ? ProfileFile::SaveFault::None : ProfileFile::SaveFault::NotPermitted);
        EXPECT_EQ(ReadFile(), result.mayWrite ? "[A]\nOne=2\n" : "[A]\nOne=1\n");
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_), {}), 1);
    }
}

} // namespace
