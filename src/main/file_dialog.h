#pragma once
// Choosing data files: the "LOAD DATA FILE" / "SAVE DATA FILE" dialog, the
// list of the .dat files of a directory, and File, Delete (DeleteDataFile,
// declared in main/commands.h).
//
// Paths are kept, shown and stored as typed, with "\" between directories
// (the dialog's fields refuse "/" and "."); only a file operation turns
// "\" into the host's "/". A path that holds "/" only (a display.cfg of that
// form) keeps its form. A directory that starts with "\" is absolute, any
// other is relative to the directory the program was started in, and names
// match existing files and directories without regard to case. An empty
// directory (with no data path in use) is that start directory.

#include <string>
#include <string_view>

namespace mz {

// What ListDataFiles leaves in DataFileName when it has no name to give.
inline constexpr std::string_view NoFileMark = "NO FILE";
inline constexpr std::string_view TooManyMark = "TOO MANY";
inline constexpr int MaxListedFiles = 2000;

// mode 0 load, 1 save. Returns 0 when a file (or, for loading, only a
// directory) was accepted, 1 after Cancel or Esc. On 0 DataFileName holds the
// full name of the file, or the empty text when loading with an empty name;
// CurrentPath follows the accepted directory.
int FileDialog(int mode);

// In: DataFileName holds a directory (may be empty). Out: the directory and
// the chosen name, the empty text (list cancelled, or a directory that is
// there but could not be searched, after the box that says so), NoFileMark
// (none there, or no such directory) or TooManyMark.
void ListDataFiles();

// The full name of a file typed in the dialog: name (with ".dat") in
// directory, joined with the directory's own separator, or the name itself
// when it holds a directory of its own. An empty directory is the start
// directory.
std::string FullFileName(std::string_view directory, std::string_view name);

// The directory part of a full name, as CurrentPath takes it: up to its last
// "\" (or "/"), without it unless it is the root. Empty when name has none.
std::string DirectoryOf(std::string_view name);

}  // namespace mz
