/*
 * Parses a profile's text into sections of lines, each keeping its original text so that Text()
 * writes untouched lines back exactly as read. Load reads the file through ReadSmallRegularFile,
 * which checks the file's type before and after opening, then splits it into sections_, whose
 * first entry holds the lines before any header. Lookups go through SectionIndex and FindKey,
 * comparing without regard to case. SetString rewrites or inserts a Line rebuilt from the key and
 * the quoted value. Save writes Text() through ReplaceFileContents and maps its error to a
 * SaveFault.
 */
#include "platform/core/ProfileFile.h"
#include "platform/core/FileAccess.h"
#include "platform/core/TextCompare.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <sstream>
#include <string_view>

namespace platform {

namespace {

// Null unless a test installs one; ReadSmallRegularFile calls it between its type check and its
// open.
BeforeProfileOpenHook beforeProfileOpenHook = nullptr;

std::string Trim(const std::string& text)
{
    // Blank means space, tab or carriage return; an all-blank text trims to "" because first meets
    // last.
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    size_t first = 0, last = text.size();
    while (first < last && blank(text[first])) ++first;
    while (last > first && blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

bool Enclosed(const std::string& value)
{
    // A lone '"' does not count: two quote characters are needed, so the size must be at least 2.
    return value.size() >= 2 && value.front() == '"' && value.back() == '"';
}

// The value as the file holds it: inside double quotes where the reader
// would otherwise take blanks or quotes off its ends.
std::string Quoted(const std::string& value)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    // " a" is stored as "\" a\"", and "\"x\"" as "\"\"x\"\"", which Unquoted brings back to
    // "\"x\""; an empty value is stored bare, as "key=".
    const bool quote = !value.empty() && (blank(value.front()) || blank(value.back()) || Enclosed(value));
    return quote ? '"' + value + '"' : value;
}

std::string Unquoted(const std::string& stored)
{
    // Takes off exactly one pair, so a value quoted by Quoted reads back unchanged.
    return Enclosed(stored) ? stored.substr(1, stored.size() - 2) : stored;
}

ProfileFile::SaveFault FaultOf(int error)
{
    // The named codes are grouped with EACCES, EPERM and EROFS as NotPermitted; any unlisted
    // error, ENOENT included, becomes Other.
    switch (error) {
    case EISDIR:
        return ProfileFile::SaveFault::FolderInPlace;
    case kReadOnlyFile:
    case kNotThisUsersFile:
    case kOthersLink:
    case kOthersFile:
    case EACCES:
    case EPERM:
    case EROFS:
        return ProfileFile::SaveFault::NotPermitted;
    case ENOSPC:
    case EDQUOT:
        return ProfileFile::SaveFault::DiskFull;
    default:
        return ProfileFile::SaveFault::Other;
    }
}

std::string OneLine(std::string text)
{
    // Replaces rather than removes, so "a\r\nb" becomes "a  b" with two blanks.
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

// "name" of a "[name]" line, or false when the line is no section header.
bool SectionName(const std::string& line, std::string& name)
{
    const std::string trimmed = Trim(line);
    // Only a leading '[' and some ']' are needed: "[A] ; note" names section "A", and "[]" gives
    // an empty name.
    if (trimmed.size() < 2 || trimmed.front() != '[')
        return false;
    const size_t close = trimmed.find(']');
    if (close == std::string::npos)
        return false;
    name = Trim(trimmed.substr(1, close - 1));
    return true;
}

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool IsComment(const std::string& trimmed)
{
    // Called on trimmed text, so an indented "  ; x" still counts as a comment.
    return !trimmed.empty() && (trimmed.front() == ';' || trimmed.front() == '#');
}

ProfileFile::LoadFault FaultOfFileType(const struct stat& status)
{
    // A folder is reported as FolderInPlace before the general test for types other than regular
    // files.
    if (S_ISDIR(status.st_mode))
        return ProfileFile::LoadFault::FolderInPlace;
    if (!S_ISREG(status.st_mode))
        return ProfileFile::LoadFault::NoOrdinaryFile;
    if (status.st_size > ProfileFile::kLargestFileSize)
        return ProfileFile::LoadFault::TooLarge;
    return ProfileFile::LoadFault::None;
}

// The whole of the regular file at path into contents. What path names is
// looked at before it is opened, so that a pipe or a device is never
// opened; opened without waiting (a pipe put in its place meanwhile would
// wait for a writer), it is looked at again, and read no further than the
// largest size even should it grow.
ProfileFile::LoadFault ReadSmallRegularFile(const std::string& path, std::string& contents)
{
    struct stat status {};
    // stat follows symbolic links, so a link to a regular file is read; any failure of stat, not
    // only ENOENT, reports Missing.
    if (::stat(path.c_str(), &status) != 0)
        return ProfileFile::LoadFault::Missing;
    if (const ProfileFile::LoadFault fault = FaultOfFileType(status); fault != ProfileFile::LoadFault::None)
        return fault;
    if (beforeProfileOpenHook)
        beforeProfileOpenHook(path);
    // O_NOCTTY keeps a terminal put in the file's place from becoming this process's controlling
    // terminal.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    // ENXIO, as opening a socket gives, reports NoOrdinaryFile; any other failure reports Missing.
    if (descriptor < 0)
        return errno == ENXIO ? ProfileFile::LoadFault::NoOrdinaryFile : ProfileFile::LoadFault::Missing;
    // Checked again on the open descriptor, since the name may have been replaced between stat and
    // open.
    ProfileFile::LoadFault fault = ::fstat(descriptor, &status) == 0 ? FaultOfFileType(status)
                                                                     : ProfileFile::LoadFault::Missing;
    // The loop ends at end of file, on a read error, or once contents pass kLargestFileSize, so a
    // growing file is read at most one buffer past the limit.
    char buffer[65536];
    while (fault == ProfileFile::LoadFault::None) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno != EINTR)
                fault = ProfileFile::LoadFault::Missing;
            // On EINTR the fault stays None and the read is tried again; otherwise the loop ends
            // on the fault just set.
            continue;
        }
        contents.append(buffer, static_cast<size_t>(count));
        if (static_cast<long long>(contents.size()) > ProfileFile::kLargestFileSize)
            fault = ProfileFile::LoadFault::TooLarge;
    }
    ::close(descriptor);
    // Any failure leaves contents empty, so a partly read file is never parsed.
    if (fault != ProfileFile::LoadFault::None)
        contents.clear();
    return fault;
}

} // namespace

bool ProfileFile::Load(const std::string& path, LoadFault* fault)
{
    // Cleared first, so a failed Load leaves only the empty unnamed section and every lookup
    // misses.
    sections_.clear();
    sections_.push_back(Section{});  // lines before the first section
    std::string contents;
    const LoadFault read = ReadSmallRegularFile(path, contents);
    if (fault)
        *fault = read;
    if (read != LoadFault::None)
        return false;
    std::istringstream in(contents);
    std::string text;
    // getline splits only on '\n'; a last line without one is still read, and a final '\n' yields
    // no extra empty line.
    for (bool first = true; std::getline(in, text); first = false) {
        // An editor may begin the file with a byte order mark, which is no
        // part of its first line.
        if (first && text.starts_with(kByteOrderMark))
            text.erase(0, kByteOrderMark.size());
        // Removes one '\r' of a CRLF ending, so Text() writes the line back ending in '\n' alone.
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        std::string name;
        if (SectionName(text, name)) {
            // The header keeps its text as read, spacing and anything after ']' included.
            sections_.push_back(Section{text, name, {}});
            continue;
        }
        Line line{text, {}, {}};
        const std::string trimmed = Trim(text);
        const size_t equals = trimmed.find('=');
        // A line with no '=' or starting with '=' keeps an empty key and is never matched; "a = b"
        // gives key "a" and value "b".
        if (!IsComment(trimmed) && equals != std::string::npos && equals > 0) {
            line.key = Trim(trimmed.substr(0, equals));
            line.value = Trim(trimmed.substr(equals + 1));
        }
        sections_.back().lines.push_back(std::move(line));
    }
    return true;
}

int ProfileFile::SectionIndex(const std::string& name) const
{
    const std::string wanted = Trim(name);
    // The unnamed part before the first section is never looked up.
    for (size_t i = 1; i < sections_.size(); ++i)
        if (EqualNoCase(sections_[i].name, wanted))
            return static_cast<int>(i);
    return -1;
}

const ProfileFile::Line* ProfileFile::FindKey(const std::string& section, const std::string& key) const
{
    // Only the first section of that name is searched, so keys in a later section of the same name
    // are never found.
    const int index = SectionIndex(section);
    if (index < 0)
        return nullptr;
    const std::string wanted = Trim(key);
    // Lines without a key are skipped, so an empty key asked for matches nothing.
    for (const Line& line : sections_[index].lines)
        if (!line.key.empty() && EqualNoCase(line.key, wanted))
            return &line;
    return nullptr;
}

bool ProfileFile::HasKey(const std::string& section, const std::string& key) const
{
    return FindKey(section, key) != nullptr;
}

std::string ProfileFile::GetString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue) const
{
    const Line* line = FindKey(section, key);
    return line ? Unquoted(line->value) : defaultValue;
}

std::optional<int64_t> ProfileFile::GetInt(const std::string& section, const std::string& key) const
{
    if (!HasKey(section, key))
        return std::nullopt;
    const std::string text = GetString(section, key, "");
    const char* first = text.data();
    const char* last = first + text.size();
    // from_chars takes a leading "-" but no "+" and no blanks.
    int64_t value = 0;
    // "12abc" parses 12 but stops at 'a', so end != last rejects it; a value beyond int64_t gives
    // an error.
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

void ProfileFile::SetString(const std::string& section, const std::string& key, const std::string& value)
{
    // Guards a profile never loaded, so sections_[0] stays the unnamed part that SectionIndex
    // skips.
    if (sections_.empty())
        sections_.push_back(Section{});
    // Names are flattened and trimmed as Load trims them, so the lookups here match what a reload
    // finds.
    const std::string sectionName = Trim(OneLine(section));
    const std::string keyName = Trim(OneLine(key));
    const std::string stored = Quoted(OneLine(value));
    const std::string text = keyName + "=" + stored;

    int index = SectionIndex(sectionName);
    if (index < 0) {
        // A new section goes at the end of the file, with a header built from the trimmed name.
        sections_.push_back(Section{"[" + sectionName + "]", sectionName, {}});
        index = static_cast<int>(sections_.size()) - 1;
    }
    Section* target = &sections_[index];
    for (Line& line : target->lines) {
        if (!line.key.empty() && EqualNoCase(line.key, keyName)) {
            // The whole line is rebuilt, so the old line's spacing is lost; later lines with the
            // same key stay as they are.
            line = Line{text, keyName, stored};
            return;
        }
    }
    // A new key goes after the section's last key, before trailing blank lines.
    auto position = target->lines.end();
    // With lines {"a=1", "", " "} the position stops after "a=1", and the new key becomes the
    // second line.
    while (position != target->lines.begin() && Trim((position - 1)->text).empty())
        --position;
    target->lines.insert(position, Line{text, keyName, stored});
}

std::string ProfileFile::Text() const
{
    std::string text;
    for (const Section& section : sections_) {
        // The unnamed first section has no header, so its lines come out first; every line, the
        // last included, ends in '\n'.
        if (!section.header.empty())
            text += section.header + "\n";
        for (const Line& line : section.lines)
            text += line.text + "\n";
    }
    return text;
}

bool ProfileFile::Save(const std::string& path, SaveFault* fault) const
{
    const std::string text = Text();
    if (static_cast<long long>(text.size()) > kLargestFileSize) {
        if (fault)
            *fault = SaveFault::TooLarge;
        return false;
    }
    const int error = ReplaceFileContents(path, text);
    // ReplaceFileContents gives 0 on success, and any other code is mapped through FaultOf.
    if (fault)
        *fault = error == 0 ? SaveFault::None : FaultOf(error);
    return error == 0;
}

BeforeProfileOpenHook SetBeforeProfileOpenHook(BeforeProfileOpenHook hook)
{
    const BeforeProfileOpenHook previous = beforeProfileOpenHook;
    beforeProfileOpenHook = hook;
    return previous;
}

} // namespace platform
