#pragma once
// Saving and loading data files (File, Save F2 and File, Load F4), and the
// error traps that turn a failed file operation into ErrorFlag and a box.
//
// SaveFiles and LoadDataFile themselves are declared in main/commands.h:
// SaveFiles writes a data file when ContextCode is 0 (any value but 100 and
// 200), display.cfg at 100 and default.def at 200 (main/settings_files.h).
//
// A save never costs the user the file they had: the new contents go to a
// temporary file that replaces the old one only when complete, so a full
// disk, a write error or Esc leaves the old file as it was. A load reads the
// whole file into a copy of the data first and keeps it only when the file
// read completely; a foreign or damaged file changes nothing.

#include <string>
#include <string_view>

#include "platform/dos_error.h"

namespace mz {

// The save trap: sets ErrorFlag (1 reported with a box, 2 file not found,
// 3 file already exists, 9 any other failure) and shows the box of the
// failure after a beep. Failures that the disk messages don't name are shown
// with their own wording, so that no failed save looks like a success.
void SaveTrap(platform::DosError error);

// The load trap: sets ErrorFlag (0 first, then as the save trap; a full disk
// and a refused write count as 9) and shows the box where the failure has one,
// or its own wording otherwise. A read refused for lack of permission is a
// path or file access error ("Path is not found").
void LoadTrap(platform::DosError error);

// The box of a disk failure: beep, then text centred in a box at rows 6-9
// from column 35 to col2, with a "Cancel" button.
void ShowDiskErrorBox(std::string_view text, int col2);

// A save replaces only a plain file, or the plain file a link points to.
// When name stands for anything else (a directory, a FIFO, a device, a link
// to one of them or to nothing), this beeps, shows the box that names it and
// what it is, sets ErrorFlag 1 and returns true; nothing on the disk changes.
bool RefuseToReplace(const std::string& name);

// Saves contents under name (a path as the user typed it, "\" for "/"), or
// refuses as RefuseToReplace does; the save trap reports a failure.
void SaveReplacing(const std::string& name, std::string_view contents);

// Builds the data file of Data() and writes it to DataFileName, with the wait
// box and the Esc check between records; the save trap reports a failure.
// SaveFiles calls it after FileDialog(1) accepted a name.
void WriteDataFile();

}  // namespace mz
