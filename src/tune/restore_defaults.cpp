#include "tune/restore_defaults.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/dos_files.h"
#include "platform/screen.h"

namespace tune {
namespace {

// Where a written byte comes from: a data line, and the first of its two
// digits (1, 3 or 5).
struct WriteSource {
  const char* address;
  int line;
  int digit;
};

constexpr WriteSource WriteOrder[IniWriteCount] = {
    // band 1
    {"0000", 1, 1}, {"0001", 1, 3}, {"0002", 1, 5}, {"0003", 5, 1}, {"0004", 28, 1}, {"0005", 22, 1},
    {"0006", 25, 1}, {"0007", 35, 1}, {"0008", 38, 1}, {"0009", 31, 1}, {"000A", 19, 1}, {"000B", 1, 1},
    {"000C", 1, 3}, {"000D", 4, 5}, {"000E", 16, 1}, {"000F", 34, 1},
    // band 2
    {"0010", 2, 1}, {"0011", 2, 3}, {"0012", 2, 5}, {"0018", 39, 1}, {"0013", 6, 1}, {"001A", 20, 1},
    {"0015", 23, 1}, {"0016", 26, 1}, {"0014", 29, 1}, {"0019", 32, 1}, {"0017", 36, 1}, {"001B", 8, 1},
    {"001C", 8, 3}, {"001D", 10, 1}, {"001F", 12, 1},
    // band 3
    {"0020", 3, 1}, {"0021", 3, 3}, {"0022", 3, 5}, {"0023", 7, 1}, {"002A", 21, 1}, {"0025", 24, 1},
    {"0026", 27, 1}, {"0024", 30, 1}, {"0029", 33, 1}, {"0027", 37, 1}, {"002B", 9, 1}, {"002C", 9, 3},
    {"002D", 13, 1}, {"002E", 14, 1}, {"002F", 15, 1},
};

// Digits a data line holds: three bytes on lines 1-4 and 8, two on line 9,
// one on every other.
std::size_t DigitsOfLine(int line) {
  if (line <= 4 || line == 8) return 6;
  if (line == 9) return 4;
  return 2;
}

std::string_view TrimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  return line;
}

std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return upper;
}

// The most a file is read for (the defaults take a few hundred bytes).
constexpr std::uintmax_t MaxIniBytes = 64u * 1024 * 1024;

constexpr int DetailRow = 20;
constexpr int PromptRow = 22;
constexpr int MessageCol = 10;

void ShowRestoreFailure(const Colors& c, std::string_view detail, std::string_view prompt) {
  PrintAt(18, 34, "           ", c.FG, c.BG);  // PLEASE WAIT is over
  if (!detail.empty()) PrintAt(DetailRow, MessageCol, detail);
  ShowErrorPrompt(PromptRow, MessageCol, prompt);
}

}  // namespace

IniFile ParseIniFile(std::string_view bytes) {
  IniFile file;
  file.count = 1;
  int dataLines = 0;
  int fileLine = 0;
  bool ended = false;
  std::string lineFault;
  while (!bytes.empty() && !ended) {
    const std::size_t lf = bytes.find('\n');
    const std::string_view raw = bytes.substr(0, lf);
    bytes.remove_prefix(lf == std::string_view::npos ? bytes.size() : lf + 1);
    ++fileLine;
    const std::string_view line = TrimLineEnd(raw);
    if (!line.empty() && line.front() == '\'') continue;
    if (line == "*") {
      ended = true;
    } else {
      ++dataLines;
      if (dataLines > IniDataLines) continue;
      const std::string digits = Upper(line);
      if (lineFault.empty() && (digits.size() != DigitsOfLine(dataLines) || !IsHexDigits(digits))) {
        lineFault = "LINE " + std::to_string(fileLine) + " OF INI410T.DAT: " + std::to_string(DigitsOfLine(dataLines)) +
                    " HEXADECIMAL DIGITS EXPECTED";
      }
    }
    if (file.count <= IniTable::last) file.table[file.count] = ended ? "*" : Upper(line);
    ++file.count;
  }
  if (!ended) {
    file.fault = "INI410T.DAT HAS NO END LINE \"*\"";
  } else if (dataLines != IniDataLines) {
    file.fault = "INI410T.DAT HAS " + std::to_string(dataLines) + " DATA LINES, " + std::to_string(IniDataLines) +
                 " EXPECTED";
  } else {
    file.fault = lineFault;
  }
  return file;
}

IniFile ReadIniFile() {
  const std::string dir = platform::CurrentDirectory();
  const std::string path = platform::JoinPath(dir, platform::ResolveName(dir, std::string(IniFileName)));
  IniFile file;
  auto unreadable = [&](platform::DosError error, std::string_view reason) {
    file.error = error;
    file.fault = "INI410T.DAT CAN NOT BE READ: " + std::string(reason);
    return file;
  };
  // Only a plain file holds the defaults: a FIFO, socket, device or directory
  // of that name is never opened, and one too large to read is told so.
  const platform::FileKind kind = platform::KindOfFile(path).kind;
  if (kind != platform::FileKind::Regular && kind != platform::FileKind::Missing &&
      kind != platform::FileKind::BrokenLink) {
    return unreadable(platform::DosError::PathNotFound, "IT IS NOT A PLAIN FILE");
  }
  std::error_code sizeError;
  if (kind == platform::FileKind::Regular && std::filesystem::file_size(path, sizeError) > MaxIniBytes && !sizeError) {
    return unreadable(platform::DosError::Other, "IT IS TOO LARGE");
  }
  const platform::FileContents contents = platform::ReadWholeFile(path);
  if (contents.error == platform::DosError::FileNotFound) {
    file.error = contents.error;
    return file;
  }
  if (contents.error != platform::DosError::None) {
    return unreadable(contents.error, Upper(platform::DosErrorMessage(contents.error)));
  }
  return ParseIniFile(contents.bytes);
}

std::array<AdjustWrite, IniWriteCount> DefaultWrites(const IniTable& table) {
  std::array<AdjustWrite, IniWriteCount> writes;
  for (std::size_t i = 0; i < writes.size(); ++i) {
    const WriteSource& source = WriteOrder[i];
    const std::string& line = table[source.line];
    writes[i] = {source.address, line.substr(static_cast<std::size_t>(source.digit - 1), 2)};
  }
  return writes;
}

RestoreOutcome RestoreDefaults(AdjustLink& link, const IniFile& file) {
  if (file.error == platform::DosError::FileNotFound) return {RestoreResult::FileMissing, {}};
  if (file.error != platform::DosError::None) {
    return {RestoreResult::FileInvalid,
            file.fault.empty() ? "INI410T.DAT CAN NOT BE READ: " + Upper(platform::DosErrorMessage(file.error))
                               : file.fault};
  }
  if (!file.valid()) return {RestoreResult::FileInvalid, file.fault};
  // A write without any answer is followed by a hello: a radio that answers
  // it takes writes silently and is restored on; one that doesn't is gone.
  const PresenceWatch watch(link);
  std::string unconfirmed;  // the first write since the radio was last heard
  for (const AdjustWrite& write : DefaultWrites(file.table)) {
    try {
      const StoreResult stored = link.Store(write.address, write.digits);
      if (stored == StoreResult::Refused) return {RestoreResult::Refused, write.address};
      if (stored == StoreResult::Lost) return {RestoreResult::Lost, write.address};
    } catch (const RadioGone&) {
      return {RestoreResult::Unanswered, unconfirmed.empty() ? write.address : unconfirmed};
    }
    if (!link.PresenceUnconfirmed()) {
      unconfirmed.clear();
    } else if (unconfirmed.empty()) {
      unconfirmed = write.address;
    }
  }
  // The last writes went out unanswered: done only if the radio is still there.
  if (link.PresenceUnconfirmed() && !link.ConfirmPresence()) return {RestoreResult::Unanswered, unconfirmed};
  return {};
}

void ConfirmRestore(TuneState& state) {
  const Colors& c = state.colors;
  PrintAt(10, 22, "Are you sure ? ( : Yes    : No) :   ", c.FG, c.BG);
  PrintAt(10, 38, "Y", 15, c.BG);
  PrintAt(10, 47, "N", 15, c.BG);
  platform::SetColor(c.FG, c.BG);
  platform::Locate(10, 56);
  platform::SetCursorVisible(true);
  const char answer = WaitForKey("YN");
  platform::SetCursorVisible(false);
  if (answer == 'N') return;

  PrintAt(18, 34, "PLEASE WAIT");
  const RestoreOutcome outcome = RestoreDefaults(state.link, ReadIniFile());
  switch (outcome.result) {
    case RestoreResult::Done:
      break;
    case RestoreResult::FileMissing:
      // A missing file ends only the item, not the program, so the technician
      // can put the file in place and try again.
      PrintAt(18, 34, "           ", c.FG, c.BG);
      PrintAt(PromptRow, MessageCol, "ERROR!   NOT FOUND  FILE  INI410T.DAT        ");
      AnswerPrompt("(RETURN)");
      break;
    case RestoreResult::FileInvalid:
      ShowRestoreFailure(c, outcome.detail, "ERROR!   FILE --INI410T.DAT--");
      break;
    case RestoreResult::Refused:
    case RestoreResult::Lost:
      ShowRestoreFailure(c, "THE RADIO DID NOT TAKE THE BYTE FOR ADDRESS " + outcome.detail,
                         "ERROR!   DEFAULT SETTING NOT COMPLETE");
      break;
    case RestoreResult::Unanswered:
      // The radio is gone: the release goes out once, and the item has
      // nothing more to send.
      state.link.Release(ReleaseKind::Leaving);
      ShowRestoreFailure(c, "NO ANSWER FROM THE RADIO TO THE BYTE FOR ADDRESS " + outcome.detail,
                         "ERROR!   DEFAULT SETTING NOT COMPLETE");
      break;
  }
}

}  // namespace tune
