#include "main/data_files.h"

#include <algorithm>
#include <string>

#include "main/commands.h"
#include "main/data_file_format.h"
#include "main/file_dialog.h"
#include "main/message_boxes.h"
#include "main/settings_files.h"
#include "main/shared_data.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using platform::DosError;

constexpr int Centred = 4;
constexpr char EscKey = 27;

// The boxes of the disk failures and the ErrorFlag of each.
struct DiskFailure {
  std::string_view text;
  int col2;
};

bool NamedDiskFailure(DosError error, DiskFailure& failure) {
  switch (error) {
    case DosError::DiskFull: failure = {"Disk is full", 59}; return true;
    case DosError::DriveMissing:
    case DosError::DeviceUnavailable: failure = {"Drive does not exist", 62}; return true;
    case DosError::WriteProtected:
    case DosError::PermissionDenied: failure = {"Disk is write-protected", 62}; return true;
    case DosError::NotReady: failure = {"Disk is not ready", 55}; return true;
    case DosError::PathNotFound: failure = {"Path is not found", 55}; return true;
    default: return false;
  }
}

int UnnamedFailureFlag(DosError error) {
  switch (error) {
    case DosError::FileNotFound: return 2;
    case DosError::FileExists: return 3;
    default: return 9;
  }
}

// A failure the disk messages don't name is shown in its own words, in a box
// wide enough for them.
void ShowOtherFailure(DosError error) {
  const std::string_view text = platform::DosErrorMessage(error);
  ShowDiskErrorBox(text, std::clamp(40 + static_cast<int>(text.size()), 55, 79));
}

bool EscPressed() { return platform::ReadKeyWhileBusy() == std::string(1, EscKey); }

void CloseWaitBox() { toolkit::CloseWindow(State().WaitBoxHandle); }

// What a file that is no plain file is, in the words of the refusal.
std::string KindText(const platform::FileKindOf& of) {
  using platform::FileKind;
  std::string_view kind;
  switch (of.kind) {
    case FileKind::Directory: kind = "a directory"; break;
    case FileKind::Fifo: kind = "a FIFO"; break;
    case FileKind::Device: kind = "a device"; break;
    case FileKind::Socket: kind = "a socket"; break;
    case FileKind::BrokenLink: return "a link to no file";
    default: kind = "a special file"; break;
  }
  return (of.throughLink ? "a link to " : "") + std::string(kind);
}

void SaveDataFile() {
  if (FileDialog(1) > 0) return;
  WriteDataFile();
}

}  // namespace

void ShowDiskErrorBox(std::string_view text, int col2) {
  platform::Beep();
  toolkit::ShowAlertBox(Centred, text, 6, 35, 9, col2, "Cancel", "", "");
}

bool RefuseToReplace(const std::string& name) {
  const platform::FileKindOf of = platform::KindOfFile(platform::HostPath(name));
  if (of.kind == platform::FileKind::Missing || of.kind == platform::FileKind::Regular) return false;
  State().ErrorFlag = 1;
  platform::Beep();
  toolkit::ShowAlertBox(Centred, "File " + name + "|is " + KindText(of) + ".|Only a plain file can be replaced.|", 9,
                        20, 14, 73, "Cancel", "", "");
  return true;
}

void SaveReplacing(const std::string& name, std::string_view contents) {
  if (RefuseToReplace(name)) return;
  SaveTrap(platform::SaveFileReplacing(platform::HostPath(name), contents));
}

void SaveTrap(DosError error) {
  if (error == DosError::None) return;
  DiskFailure failure;
  if (NamedDiskFailure(error, failure)) {
    State().ErrorFlag = 1;
    ShowDiskErrorBox(failure.text, failure.col2);
    return;
  }
  State().ErrorFlag = UnnamedFailureFlag(error);
  ShowOtherFailure(error);
}

void LoadTrap(DosError error) {
  State().ErrorFlag = 0;
  if (error == DosError::None) return;
  // A read refused for lack of permission is a file access error.
  if (error == DosError::PermissionDenied) error = DosError::PathNotFound;
  DiskFailure failure;
  // What a read can't meet (a full disk, write protection) are failures of
  // their own here, shown in their own words.
  const bool writeFailure = error == DosError::DiskFull || error == DosError::WriteProtected;
  if (!writeFailure && NamedDiskFailure(error, failure)) {
    State().ErrorFlag = 1;
    ShowDiskErrorBox(failure.text, failure.col2);
    return;
  }
  State().ErrorFlag = writeFailure ? 9 : UnnamedFailureFlag(error);
  ShowOtherFailure(error);
}

void WriteDataFile() {
  ProgramState& st = State();
  st.WaitLine1 = "....Saving....";
  st.WaitLine2 = "Please Wait";
  st.WaitLine3 = "<ESC : Abort>";
  OpenWaitBox(14);
  // Esc between records abandons the save before anything reaches the disk,
  // so the file that was there stays as it was.
  const auto contents = DataFileContents(Data(), EscPressed);
  if (contents) SaveReplacing(st.DataFileName, *contents);
  CloseWaitBox();
}

void SaveFiles() {
  State().ErrorFlag = 0;
  switch (State().ContextCode) {
    case 100: WriteDisplayConfig(); break;
    case 200: WriteDefaultDefinitions(); break;
    default: SaveDataFile(); break;
  }
}

void LoadDataFile() {
  ProgramState& st = State();
  st.ErrorFlag = 0;
  if (FileDialog(0) > 0) return;
  if (st.DataFileName.empty()) {
    st.DataFileName = st.CurrentPath;
    ListDataFiles();
  }
  if (st.DataFileName == NoFileMark) {
    platform::Beep();
    toolkit::ShowAlertBox(Centred, "No data file exist", 6, 18, 9, 62, "Cancel", "", "");
    return;
  }
  if (st.DataFileName.empty() || st.DataFileName == TooManyMark) return;

  st.ErrorFlag = 0;
  st.WaitLine1 = "....Loading....";
  st.WaitLine2 = "";
  st.WaitLine3 = "Please Wait";
  OpenWaitBox(15);
  const platform::FileContents file = platform::ReadWholeFile(platform::HostPath(st.DataFileName));
  // A file larger than any data file is none of the program's.
  if (!file.tooLarge) LoadTrap(file.error);
  if (st.ErrorFlag != 0) {
    CloseWaitBox();
    return;
  }
  const DataFileVerdict verdict = file.tooLarge ? DataFileVerdict::Foreign : ReadDataFileContents(file.bytes, Data());
  CloseWaitBox();
  if (verdict == DataFileVerdict::Foreign) {
    platform::Beep();
    toolkit::ShowAlertBox(Centred, "This is not a data file of MZ417T V1.6", 6, 25, 9, 72, "Cancel", "", "");
  } else if (verdict == DataFileVerdict::Damaged) {
    platform::Beep();
    toolkit::ShowAlertBox(Centred, "This data file is damaged or incomplete|No data was loaded", 6, 18, 9, 62,
                          "Cancel", "", "");
  }
}

}  // namespace mz
