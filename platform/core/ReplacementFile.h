#pragma once
// The one way the program replaces a file: the new content goes into a file
// of its own in a private folder beside the target, which is put in the
// target's place in one step once it is complete, so that the target is
// either kept whole or replaced whole, and nothing another user puts in the
// target's folder meanwhile gets into the file or takes its place. Every
// file the program writes (the application file and its backup, the
// settings file, a printed PDF) is written so.
//
//   platform::RemoveLeftoversBeside(target);
//   platform::ReplacementFile file(target);
//   int error = file.Error();
//   if (error == 0) error = file.Write(bytes);
//   if (error == 0) error = file.ReplaceTarget();
//   // a file not put in its target's place is removed with the object
#include "platform/core/FileAccess.h"
#include "platform/core/FileIdentity.h"

#include <string>

namespace platform {

class ReplacementFile {
public:
    // Makes a new, empty file in a private folder in the folder of `target`
    // (the target itself is not touched): a folder of this user's alone
    // (mode 0700), on the target's file system, in which no other user may
    // make, move or remove a name, nor reach the file. Folder and file have
    // one short temporary name of the program's own form
    // (".orvamis-saving-", the identity of this machine's boot and pid
    // namespace in 16 hex digits, "-", the process ID and two numbers that
    // make it unique), so that a target whose name is as long as the folder
    // takes still has one. The name is taken exclusively: nothing that
    // exists is reused, and a folder that another user (not the owner of
    // the target's folder) put at the name as it was made is refused
    // (kReplacedMeanwhile). A folder that takes no new folder gets no file
    // (EACCES, EROFS). Nothing writes the file but this object, through the
    // descriptor it holds, so nothing another user puts beside the file or
    // its folder gets into it. The file is its owner's alone when it is
    // made, and before its first byte it takes the owner and group of the
    // regular file at `permissionsOf` (the target itself when "") as far as
    // this user may set them, and that file's mode with read and write for
    // its owner; where there is no such file, and where `inPlace` is
    // OwnFileOnly and the target is another user's file (put at a name the
    // program chose), the mode the umask gives a new file, with read and
    // write for its owner, and this user's owner. So no one may open it
    // whom the file it is to become does not let in. The model's exact mode
    // is given when the file takes the target's place. The target is the
    // file a name stands for once its links are followed, and is examined
    // here without following a final link, once, its identity kept
    // (Examined): a target that is there but is no regular file (a folder:
    // EISDIR; a device, pipe or socket: ENODEV), or is a symbolic link
    // (another file took its place: kReplacedMeanwhile), or is another
    // user's file in a shared sticky folder (OthersInSharedStickyFolder:
    // kOthersFile), gets no file beside it. The private folder is made in
    // the target's folder as it is now, which is kept open, as is the
    // private folder: the file and its folder are removed from there even
    // once either is renamed or replaced. Error() tells whether the file was
    // made. Where the target is written in place (ReplaceTarget), `inPlace`
    // says into which file it may be.
    explicit ReplacementFile(std::string target, const std::string& permissionsOf = "",
                             InPlace inPlace = InPlace::AnyWritableFile);
    // Removes the file, unless it was moved into its target's place, and
    // its private folder, from the folder they were made in.
    ~ReplacementFile();
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // 0 when the file was made, else the reason as an errno value.
    int Error() const { return error_; }
    // The file's name, in its private folder ("" when it could not be
    // made); what the file takes goes in through Write and CopyFrom, never
    // by this name.
    const std::string& Path() const { return path_; }

    // Appends every byte; 0 or the reason (ENOSPC when no more fits).
    int Write(const std::string& bytes);
    // Appends the whole content of the regular file at `source`, where it
    // is the file `expected` (when one is given); 0 or the reason (ENOENT
    // when there is none). The name is opened without following a final
    // link and without waiting on a pipe: a folder gives EISDIR, a device,
    // pipe or socket ENODEV, and another file or a link at the name
    // kReplacedMeanwhile, and nothing of it is copied; so too
    // (kReplacedMeanwhile) a file other than the one at `permissionsOf`
    // whose owner and mode this file took.
    int CopyFrom(const std::string& source, const FileIdentity& expected = {});

    // Puts the file in the target's place and makes that durable; 0 or the
    // reason, and then the target is as it was. The target is examined
    // anew without following a final link, and is to be the file `locked`
    // (the identity of the file a lock is held on), or where none is given
    // the file examined when this object was made. A target that is no
    // longer a regular file (EISDIR, ENODEV) or no longer that file
    // (another file or a symbolic link in its place: kReplacedMeanwhile) is
    // left as it is, and so is whatever a link there leads to. A file
    // `locked` other than the one examined gives the file its owner and
    // mode now, as the target examined did. The file takes its model's
    // exact mode and its content is forced to the disk,
    // then it is moved over the target's name in one step, from its private
    // folder (by the folder's descriptor: no name of it is looked up again)
    // into the folder it was made in, which is to be at its name still
    // (ENOENT where that folder was renamed or replaced); where the target
    // was no file, whatever regular file stands there now is replaced. That
    // file with more than one name (hard links) is written in place
    // instead, the very file examined opened (as WriteInPlace), so that
    // every name shows the new content, where `inPlace` lets it take the
    // write (InPlaceRefusalForOwner, judged on that very file); the file
    // beside it is then removed. Where `inPlace` keeps such a file from
    // being written in place at all (WritesInPlaceAt: a name the program
    // chose in a folder others may write), the file is moved over that name
    // as over a file of one name, and the other names keep their content.
    int ReplaceTarget(const FileIdentity& locked = {});
    // True when ReplaceTarget writes the target in place (the file examined
    // is there and has more than one name, and WritesInPlaceAt lets it take
    // the write in place), where a write cut off half-way
    // leaves it torn.
    bool WritesInPlace() const;
    // The target as it was examined when this object was made: no file
    // where there was none (or it was refused).
    const FileIdentity& Examined() const { return examined_; }

private:
    // 0 when the folder the private folder was made in is still at the name
    // of the target's folder, else ENOENT (or the reason it cannot be told).
    int FolderStillAtItsName() const;

    std::string target_;
    FileIdentity examined_;
    FileIdentity model_;  // the file at permissionsOf whose owner and mode the file took
    InPlace inPlace_;
    int folder_ = -1;         // the folder the private folder was made in (O_PATH)
    int privateFolder_ = -1;  // the private folder
    std::string name_;        // the private folder's name in that folder, and the file's in it
    std::string path_;
    int descriptor_ = -1;
    int error_ = 0;
    unsigned finalMode_ = 0;
};

// Removes what writes killed half-way left in the folder of `target`: a
// private folder with its file, and a file (with the database engine's
// journal beside it) as saves of earlier versions of the program left them.
// Only names exactly of ReplacementFile's form, made on this machine since
// its last start, in this process's pid namespace, by this process (which
// writes one file at a time) or by one that no longer runs; from a private
// folder only the file of its own name, and the folder once it is empty. A
// write running elsewhere (another container, another machine sharing the
// folder) keeps its files, and so does every other name. Errors are passed
// over.
void RemoveLeftoversBeside(const std::string& target);

// Why the program does not replace what is at path: 0 for a regular file
// or nothing at all, EISDIR for a folder, ENODEV for anything else (a
// device, a pipe, a socket). Symbolic links are followed.
int NotARegularFile(const std::string& path);

// Writes every byte of text to the open file from where it stands; 0 or the
// reason (ENOSPC when no more fits).
int WriteAllBytes(int descriptor, const std::string& text);

// Puts bytes in the place of the content of the existing file at path, in
// the file itself (its name, links, mode and owner stay), and forces them to
// the disk; 0 or the reason, and then the old content is put back as far as
// it goes. For a file that cannot be replaced by a move: one with several
// names, or one in a folder that takes no new file. The name is examined
// without following a final link and without opening anything for reading
// or writing (OpenNameItself), and only then is the regular file examined
// opened (ReopenExamined): a folder gives EISDIR, a device, pipe or socket
// ENODEV, a file other than `expected` (when one is given: the file
// examined or locked before), a symbolic link too, kReplacedMeanwhile, and
// a link where nothing is expected ENODEV, and a file that `into` keeps
// from the write (InPlaceRefusalForOwner, judged on the file examined)
// kNotOwnFileInPlace; none of them is opened or written.
int WriteInPlace(const std::string& path, const std::string& bytes, const FileIdentity& expected = {},
                 InPlace into = InPlace::AnyWritableFile);

// The step that moves a finished file over its target (renameat from the
// name `from` in the private folder `fromFolder` to the name `to` in the
// folder `toFolder`, both descriptors), returning 0 or the errno. Tests put
// in one that fails, to see what a failed move leaves; nullptr puts the
// rename back. Returns the step that was in place.
using MoveStep = int (*)(int fromFolder, const std::string& from, int toFolder, const std::string& to);
MoveStep SetMoveStep(MoveStep step);

// Called with the file's name each time a ReplacementFile has made its new
// file, before its first byte: the moment another process watching the
// folder could first see it. Tests put one in to act as such a process
// would; nullptr removes it. Returns the one that was in place.
using FileMadeHook = void (*)(const std::string& file);
FileMadeHook SetFileMadeHook(FileMadeHook hook);

// Called with the private folder's name each time a ReplacementFile has
// made the folder its file is to be made in, before it opens it: the moment
// another process watching the target's folder could first see a name of
// the program's there. Tests put one in as above.
FileMadeHook SetFolderMadeHook(FileMadeHook hook);

// Called with the file's name each time a finished file is about to take
// its target's place, before anything of that step (its content forced to
// the disk, the move or the write in place). Tests put one in to change
// what the step meets (a filter that fails the system's calls, a file size
// limit); nullptr removes it. Returns the one that was in place.
using BeforeReplaceHook = void (*)(const std::string& file);
BeforeReplaceHook SetBeforeReplaceHook(BeforeReplaceHook hook);

} // namespace platform
