#pragma once
// The DOS file services the programs use, on POSIX paths. Where the programs
// speak of a drive, a path here is absolute; "\" in a DOS path is "/". Names
// that DOS matched without regard to case match so here too (ListFiles, and
// ResolveName for an exact file that differs only in case).
//
// Every function below looks a path up the way DOS did, without regard to
// case (ResolvePath): an existing name that matches exactly wins, else one that
// differs only in case. A new file keeps the name it was given.
//
// Failures: a missing directory on the way is PathNotFound, a missing file
// FileNotFound, a directory where a file is wanted PathNotFound (DOS's path or
// file access error). A write, delete or create that the system refuses
// (EACCES, EPERM, EROFS) is WriteProtected, as DOS reported a read-only file
// or disk and as the programs' traps word it; a refused read is
// PermissionDenied. EIO is NotReady, a full disk or quota DiskFull.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_error.h"

namespace platform {

struct FileContents {
  DosError error = DosError::None;
  std::string bytes;
  // Larger than any file the programs read (64 MB): error Other, no bytes.
  bool tooLarge = false;
};

// DOS path to host path: "\" becomes "/".
std::string HostPath(std::string_view dosPath);
bool IsAbsolutePath(std::string_view path);
// dir + "/" + name, without doubling the separator; an empty dir is "."
std::string JoinPath(std::string_view dir, std::string_view name);
// The current directory, absolute.
std::string CurrentDirectory();

// What a name stands for, found without opening it: a FIFO or a device
// opened only to look at it may block or act. A symbolic link is followed
// (throughLink); one that leads nowhere is BrokenLink. Missing also for a
// name that can't be looked at.
enum class FileKind { Missing, Regular, Directory, Fifo, Device, Socket, BrokenLink, Other };
struct FileKindOf {
  FileKind kind = FileKind::Missing;
  bool throughLink = false;
};
FileKindOf KindOfFile(const std::string& path);

// Only a plain file is read (and only a plain file is opened); a directory,
// FIFO, device or socket is PathNotFound.
FileContents ReadWholeFile(const std::string& path);
// Writes the complete contents to a temporary file in the same directory and
// renames it over path only when every byte is on disk: a failed save leaves
// the old file as it was. Only a plain file (or the plain file a link points
// to) is replaced; a directory, FIFO, device, socket or a link to one of them
// or to nothing under the name is PathNotFound, and nothing is changed.
DosError SaveFileReplacing(const std::string& path, std::string_view bytes);
DosError DeleteFile(const std::string& path);
bool FileExists(const std::string& path);
bool DirectoryExists(const std::string& path);
DosError MakeDirectory(const std::string& path);
// Whether a new file could be created in dir (the programs' probe of a path).
DosError ProbeWritableDirectory(const std::string& dir);
// Plain file names in dir that match a DOS wildcard pattern such as "*.dat",
// case-insensitively, sorted by name.
DosError ListFiles(const std::string& dir, std::string_view pattern, std::vector<std::string>& names);
// The name of an existing file in dir that equals name without regard to
// case, or name itself when none does.
std::string ResolveName(const std::string& dir, const std::string& name);

// The path with each component that doesn't exist as written replaced by an
// existing one that differs only in case, as far as such components exist.
std::string ResolvePath(const std::string& path);

// For tests: make the next write operations fail as if with this error
// (DosError::None turns it off). Write operations are SaveFileReplacing (which
// fails after its temporary file was made, so that its clean-up is
// exercised), DeleteFile, MakeDirectory and ProbeWritableDirectory.
void InjectFileFault(DosError error);

// For tests: called by SaveFileReplacing while its temporary file exists,
// once the bytes are written and before the file takes the name (a slow
// disk); empty for none.
void WhileSaving(std::function<void()> hook);

}  // namespace platform
