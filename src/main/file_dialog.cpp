#include "main/file_dialog.h"

#include <vector>

#include "main/commands.h"
#include "main/data_files.h"
#include "main/fixed_text.h"
#include "main/message_boxes.h"
#include "main/shared_data.h"
#include "platform/dos_files.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using platform::DosError;
using toolkit::DialogEventCode;

constexpr int Centred = 4;
constexpr int LeftAligned = 1;
constexpr int PushButton = static_cast<int>(toolkit::ControlKind::PushButton);
constexpr int FieldColumn = 19;
constexpr int ButtonCount = 3;
constexpr int MaxNameLength = 12;  // eight characters and ".dat"
constexpr std::string_view Extension = ".dat";

// The fields take "\" between directories. A path that came in the host's
// form (a display.cfg written so) keeps its "/", and a name added to it
// follows that form.
constexpr std::string_view Separators = "\\/";
bool IsSeparator(char c) { return c == '\\' || c == '/'; }
char SeparatorOf(std::string_view path) {
  return path.find('\\') == std::string_view::npos && path.find('/') != std::string_view::npos ? '/' : '\\';
}

constexpr std::string_view LoadHelp =
    "                 HELP FILE||"
    " OK     : Load data from the chosen file name|"
    " Cancel : Cancel loading process.|"
    " Help   : Display this help file.|"
    " Note   :   1. Only valid DOS file names are|"
    "               allowed without an extension|"
    "            2. If path is not given then a|"
    "               list of files will be displayed|"
    "               from the default path";

constexpr std::string_view SaveHelp =
    "                 HELP FILE||"
    " OK     : Save all data under chosen file name|"
    " Cancel : Go back to main menu without saving|"
    "          any data|"
    " Help   : Display this help file|"
    " Note   :   1. Only valid DOS file names are|"
    "               allowed without an extension|"
    "            2. If path is not given then data|"
    "               will be saved under default path";

// The dialog's error trap: ErrorFlag 1 for a failure it has shown a box
// for, 2 file not found, 3 file already exists, 9 any other. Its failures
// are those of reads: one refused for lack of permission is a path or file
// access error.
int DialogTrap(DosError error) {
  int& flag = State().ErrorFlag;
  flag = 0;
  switch (error) {
    case DosError::None: break;
    case DosError::DiskFull: flag = 1; ShowDiskErrorBox("Disk is full", 59); break;
    case DosError::DriveMissing:
    case DosError::DeviceUnavailable: flag = 1; ShowDiskErrorBox("Drive does not exist", 62); break;
    case DosError::WriteProtected: flag = 1; ShowDiskErrorBox("Disk is write-protected", 62); break;
    case DosError::NotReady: flag = 1; ShowDiskErrorBox("Disk is not ready", 55); break;
    case DosError::PermissionDenied:
    case DosError::PathNotFound: flag = 1; ShowDiskErrorBox("Path is not found", 55); break;
    case DosError::FileNotFound: flag = 2; break;
    case DosError::FileExists: flag = 3; break;
    default: flag = 9; break;
  }
  return flag;
}

// Opening a file for reading and closing it again: what the dialog learns
// about a directory or a file before it accepts it. A file too large to be
// read whole opens all the same; the load then finds it no data file.
int ProbeByReading(const std::string& path) {
  const platform::FileContents file = platform::ReadWholeFile(platform::HostPath(path));
  return DialogTrap(file.tooLarge ? DosError::None : file.error);
}

// The text before its first "*", after the notice that the rest is ignored.
void CutAtAsterisk(std::string& text) {
  const auto star = text.find('*');
  if (star == std::string::npos) return;
  platform::Beep();
  toolkit::ShowAlertBox(Centred, "String starts from the asterisk will be ignored", 9, 14, 13, 65, "OK", "", "");
  text.erase(star);
}

void Refuse(std::string_view text, int row1, int col1, int row2, int col2, std::string_view caption,
            bool beep = true) {
  if (beep) platform::Beep();
  toolkit::ShowAlertBox(Centred, text, row1, col1, row2, col2, caption, "", "");
}

// A name with ".dat" that its last part keeps within eight characters, or
// the box that says otherwise.
bool NameLengthFits(const std::string& name) {
  const auto slash = name.find_last_of(Separators);
  const std::string_view last = slash == std::string::npos ? std::string_view(name)
                                                           : std::string_view(name).substr(slash + 1);
  if (static_cast<int>(last.size()) <= MaxNameLength) return true;
  Refuse("File name cannot contain more than 8 characters|", 9, 28, 12, 78, "Retry");
  return false;
}

// The OK button: checks the two fields, probes the disk and settles
// DataFileName and CurrentPath. False when it refused (after its box).
bool AcceptFileChoice(int mode) {
  ProgramState& st = State();
  std::string path = TrimBlanks(toolkit::GetEditFieldText(1));
  std::string name = TrimBlanks(toolkit::GetEditFieldText(2));
  CutAtAsterisk(path);
  CutAtAsterisk(name);
  st.DataFileName = name;

  if (!name.empty()) {
    // A name that starts at the root is the full name, as one with a drive
    // was; one that ends with "\" names no file.
    if (IsSeparator(name.back())) {
      Refuse("Invalid file name", 9, 40, 12, 73, "Cancel");
      return false;
    }
    name += Extension;
  }
  const std::string directory = path.empty() ? st.CurrentPath : path;

  if (mode == 0) {
    if (name.empty()) {
      const bool bare = path.empty() || IsSeparator(path.back());
      const int flag = ProbeByReading(path + (bare ? "test.dat" : "\\test.dat"));
      if (flag == 1) return false;
      if (flag != 0 && flag != 2) {
        Refuse("You have entered " + path + " .|" + "Please check the path then try again.|", 9, 20, 13, 73,
               "Retry");
        return false;
      }
    } else {
      if (!NameLengthFits(name)) return false;
      const std::string full = FullFileName(directory, name);
      const int flag = ProbeByReading(full);
      if (flag == 2) {
        Refuse("File is not found", 6, 35, 9, 55, "Cancel");
        return false;
      }
      if (flag == 1) return false;
      if (flag != 0) {
        Refuse("You have entered " + full + " .|" + "Please check the path and file name, then try again.|", 9,
               20, 13, 73, "Retry");
        return false;
      }
      st.DataFileName = full;
    }
    st.ErrorFlag = 0;
  } else {
    if (name.empty()) {
      Refuse("Invalid file name", 9, 40, 12, 73, "Cancel");
      return false;
    }
    if (!NameLengthFits(name)) return false;
    const std::string full = FullFileName(directory, name);
    // Only a plain file may be replaced; the probe below never opens
    // anything else.
    if (RefuseToReplace(full)) return false;
    const int flag = ProbeByReading(full);
    if (flag == 0 || flag == 3) {
      platform::Beep();
      const int answer = toolkit::ShowAlertBox(
          Centred, "File " + full + " already exists.|" + "Overwrite or Abandon ?|", 9, 20, 13, 73, "Abandon",
          "Overwrite", "");
      if (answer != 2) return false;
    } else if (flag != 1 && flag != 2) {
      Refuse("You have entered " + full + " .|" + "Please check the path then try again.|", 9, 20, 13, 73,
             "Retry", false);
      return false;
    }
    st.DataFileName = full;
    st.ErrorFlag = 0;
  }

  st.CurrentPath = path;
  if (st.DataFileName.find_first_of(Separators) != std::string::npos) st.CurrentPath = DirectoryOf(st.DataFileName);
  return true;
}

void ShowFileDialogHelp(int mode) {
  toolkit::SetButtonState(3, toolkit::ButtonDefault);
  if (mode == 0) {
    toolkit::ShowAlertBox(LeftAligned, LoadHelp, 8, 28, 20, 75, "OK", "", "");
  } else {
    toolkit::ShowAlertBox(LeftAligned, SaveHelp, 11, 27, 23, 75, "OK", "", "");
  }
}

}  // namespace

std::string FullFileName(std::string_view directory, std::string_view name) {
  if (name.find_first_of(Separators) != std::string_view::npos || directory.empty()) return std::string(name);
  std::string full(directory);
  if (!IsSeparator(full.back())) full.push_back(SeparatorOf(full));
  full.append(name);
  return full;
}

std::string DirectoryOf(std::string_view name) {
  const auto slash = name.find_last_of(Separators);
  if (slash == std::string_view::npos) return {};
  return std::string(name.substr(0, slash == 0 ? 1 : slash));
}

int FileDialog(int mode) {
  ProgramState& st = State();
  st.ErrorFlag = 0;
  const int handle = toolkit::GetFreeWindowHandle();
  toolkit::OpenWindow(handle, 5, 8, 12, 72, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  toolkit::DrawWindowSeparator(7);
  toolkit::SetWindowCursor(0, 25);
  toolkit::PrintInWindow(2, mode == 0 ? "LOAD DATA FILE" : "SAVE DATA FILE");
  toolkit::SetWindowCursor(2, 2);
  toolkit::PrintInWindow(1, mode == 0 ? "Load the data file by using:" : "Save the data file by using:");
  toolkit::SetWindowCursor(4, 2);
  toolkit::PrintInWindow(1, "Subdirectory  :");
  toolkit::SetWindowCursor(5, 2);
  toolkit::PrintInWindow(1, "File name     :");

  const toolkit::WindowRecord* window = toolkit::CurrentWindowRecord();
  const int fore = window ? window->TextFore : 0;
  const int back = window ? window->TextBack : 7;
  toolkit::OpenEditField(1, st.CurrentPath.empty() ? std::string(" ") : st.CurrentPath, 4, FieldColumn, fore,
                         back, 45, 45);
  st.DataFileName = " ";
  toolkit::OpenEditField(2, st.DataFileName, 5, FieldColumn, fore, back, 45, 44);
  toolkit::OpenButton(1, toolkit::ButtonDefault, "OK", 8, 14, 0, 0, PushButton);
  toolkit::OpenButton(2, toolkit::ButtonNormal, "Cancel", 8, 26, 0, 0, PushButton);
  toolkit::OpenButton(3, toolkit::ButtonNormal, "Help", 8, 42, 0, 0, PushButton);

  int result = 1;
  bool leave = false;
  const auto runButton = [&](int button) {
    if (button == 1) {
      if (AcceptFileChoice(mode)) {
        result = 0;
        leave = true;
      } else {
        toolkit::SetButtonState(1, toolkit::ButtonDefault);
        st.FocusOnButton = 0;
        st.FocusIndex = 1;
      }
    } else if (button == 2) {
      result = 1;
      leave = true;
    } else if (button == 3) {
      ShowFileDialogHelp(mode);
    }
  };

  st.FocusOnButton = 0;
  st.FocusIndex = 2;
  while (!leave) {
    const bool inField = st.FocusOnButton == 0;
    toolkit::RunDialog(st.FocusOnButton, st.FocusIndex,
                       inField ? toolkit::InputKind::TextNoPoint : toolkit::InputKind::None, 0);
    switch (toolkit::TakeDialogEvent()) {
      case DialogEventCode::EditFieldClicked:
        st.FocusOnButton = 0;
        st.FocusIndex = toolkit::GetDialogEvent(toolkit::EventEditField);
        break;
      case DialogEventCode::Escape:
        result = 1;
        leave = true;
        break;
      case DialogEventCode::Enter:
        if (!inField) {
          runButton(FindPressedButton(ButtonCount));
        } else {
          toolkit::SetWindowCursor(st.FocusIndex + 3, FieldColumn);
          toolkit::PrintInWindow(1, toolkit::GetEditFieldText(st.FocusIndex));
          if (st.FocusIndex == 2) {
            FindPressedButton(ButtonCount);
            toolkit::SetButtonState(1, toolkit::ButtonDefault);
            st.FocusOnButton = 1;
            st.FocusIndex = 0;
          } else {
            st.FocusIndex = 2;
          }
        }
        break;
      case DialogEventCode::ControlChosen:
        FindPressedButton(ButtonCount);
        runButton(toolkit::GetDialogEvent(toolkit::EventControl));
        break;
      case DialogEventCode::Tab:
        FocusNextButton(st.FocusIndex, st.FocusOnButton, ButtonCount, 1, 1);
        break;
      case DialogEventCode::Up:
      case DialogEventCode::Down:
        if (inField) st.FocusIndex = st.FocusIndex == 1 ? 2 : 1;
        break;
      default:
        break;
    }
  }
  toolkit::CloseWindow(handle);
  return result;
}

void ListDataFiles() {
  ProgramState& st = State();
  std::string directory = TrimBlanks(st.DataFileName);
  if (!directory.empty() && !IsSeparator(directory.back())) directory.push_back(SeparatorOf(directory));
  st.DataFileName = directory;

  // A directory that isn't there holds no file. One that is there but can't
  // be searched may hold some: its failure is told as a read's failure is
  // ("Path is not found" where it may not be read), and the caller ends
  // quietly.
  std::vector<std::string> names;
  const DosError error = platform::ListFiles(platform::HostPath(directory), "*.dat", names);
  if (error != DosError::None && error != DosError::PathNotFound) {
    LoadTrap(error);
    st.DataFileName.clear();
    return;
  }
  const int count = static_cast<int>(names.size());
  if (count > MaxListedFiles) {
    toolkit::ShowAlertBox(Centred, "Too many files", 10, 30, 14, 50, "Cancel", "", "");
    st.DataFileName = TooManyMark;
    return;
  }
  if (count == 0) {
    st.DataFileName = NoFileMark;
    return;
  }
  const int chosen = toolkit::ShowListBox(names, count, 14);
  st.DataFileName = chosen >= 1 && chosen <= count ? directory + names[static_cast<std::size_t>(chosen - 1)]
                                                   : std::string();
}

void DeleteDataFile() {
  ProgramState& st = State();
  st.WaitLine1 = "....Loading file names....";
  st.WaitLine2 = "";
  st.WaitLine3 = "Please Wait";
  OpenWaitBox(26);
  st.DataFileName = st.DefaultPath;
  ListDataFiles();
  toolkit::CloseWindow(st.WaitBoxHandle);
  if (st.DataFileName == NoFileMark) {
    platform::Beep();
    toolkit::ShowAlertBox(Centred, "No data file exist", 6, 18, 9, 62, "Cancel", "", "");
    return;
  }
  if (st.DataFileName.empty() || st.DataFileName == TooManyMark) return;
  const int answer = toolkit::ShowAlertBox(Centred, "Do you really want to delete|" + st.DataFileName + " ?|", 6,
                                           15, 10, 65, "OK", "Cancel", "");
  // A deletion the disk refuses is reported like a failed save.
  if (answer == 1) SaveTrap(platform::DeleteFile(platform::HostPath(st.DataFileName)));
}

}  // namespace mz
