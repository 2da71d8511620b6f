#pragma once
// RESTORE DEFAULT SETTING: the default adjustment bytes from INI410T.DAT in
// the current directory, written into the radio's three blocks in a fixed
// order. The whole file is checked before the first byte goes out, so a bad
// file never leaves a radio half restored.

#include <array>
#include <string>
#include <string_view>

#include "platform/dos_error.h"
#include "platform/one_based.h"
#include "tune/tune_state.h"

namespace tune {

inline constexpr std::string_view IniFileName = "INI410T.DAT";
inline constexpr int IniDataLines = 39;
inline constexpr int IniWriteCount = 46;

// The data lines in file order and the "*" line after them.
using IniTable = platform::Table<std::string, IniDataLines + 1>;

struct IniFile {
  platform::DosError error = platform::DosError::None;  // the file could not be read
  std::string fault;  // why it can't be read or its contents are not valid; empty when they are
  IniTable table;
  int count = 0;  // stored lines + 1: 41 for a valid file
  bool valid() const { return error == platform::DosError::None && fault.empty(); }
};

// Checks and takes the contents of INI410T.DAT: lines ended by CR LF (or LF
// alone), trailing blanks dropped, comment lines starting with an apostrophe
// skipped, then exactly 39 data lines of hexadecimal digits (six on lines 1-4
// and 8, four on line 9, two on the others) and the end line "*".
IniFile ParseIniFile(std::string_view bytes);
// Reads INI410T.DAT from the current directory (its name in any case); only
// a plain file is read.
IniFile ReadIniFile();

struct AdjustWrite {
  std::string address;
  std::string digits;
};
// The 46 writes of a valid table: band 1, band 2, band 3.
std::array<AdjustWrite, IniWriteCount> DefaultWrites(const IniTable& table);

enum class RestoreResult { Done, FileMissing, FileInvalid, Refused, Lost, Unanswered };
struct RestoreOutcome {
  RestoreResult result = RestoreResult::Done;
  std::string detail;  // the file's fault, or the address the radio refused or didn't answer
};
// Sends the defaults; stops at the first write that the radio refuses or
// answers with noise, or that stays lost after its tries (Lost). A write without any answer is followed by a hello: a
// radio that answers it is there (and may take writes silently: a hello
// after the last write confirms it); one that doesn't is gone, and has not
// been restored (Unanswered, with the first write it may have missed).
RestoreOutcome RestoreDefaults(AdjustLink& link, const IniFile& file);

// The menu item: asks "Are you sure ?", restores on "Y", and reports any
// failure before it goes back to the menu.
void ConfirmRestore(TuneState& state);

}  // namespace tune
