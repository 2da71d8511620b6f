#include "main/settings_files.h"

#include "main/commands.h"
#include "main/data_file_format.h"
#include "main/data_files.h"
#include "main/message_boxes.h"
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
constexpr int PushButton = static_cast<int>(toolkit::ControlKind::PushButton);
constexpr int ButtonCount = 2;

// The fields of default.def in the order of its lines; the same walk writes
// and reads them.
template <typename Io, typename Defaults>
void DefaultDefinitionLines(Io& io, Defaults& d) {
  CommonDataLines(io, d.CommonData, d.DtmfMemories, d.AniCode, [&] { io.Integer(d.CommonData.ScanIntervalTimer); });
}

struct Writer {
  LineWriter out;
  void Integer(int value) { out.Integer(value); }
  template <int N>
  void Text(const FixedText<N>& field) {
    out.Text(field);
  }
};

struct Reader {
  LineReader& in;
  void Integer(int& value) { value = in.Integer(); }
  template <int N>
  void Text(FixedText<N>& field) {
    field = in.Text<N>();
  }
};

// The bytes of a settings file in the current directory; nothing when there
// is no such file (a directory of that name doesn't count) or it can't be read.
std::optional<std::string> SettingsFileBytes(std::string_view name) {
  const std::string path(name);
  if (!platform::FileExists(path)) return std::nullopt;
  platform::FileContents file = platform::ReadWholeFile(path);
  if (file.error != DosError::None) return std::nullopt;
  return std::move(file.bytes);
}

// ---- The default data path dialog ----

// The dialog's error trap: its own ErrorFlag numbers and boxes.
void PathTrap(DosError error) {
  int& flag = State().ErrorFlag;
  struct Box {
    std::string_view text;
    int col1, col2;
    std::string_view caption;
  };
  Box box{};
  switch (error) {
    case DosError::None: return;
    case DosError::DiskFull: flag = 1; box = {"Disk is full", 32, 48, "Cancel"}; break;
    case DosError::WriteProtected:
    case DosError::PermissionDenied: flag = 2; box = {"Disk is write-protected", 27, 54, "Cancel"}; break;
    case DosError::NotReady: flag = 3; box = {"Disk is not ready", 30, 51, "Cancel"}; break;
    case DosError::PathNotFound: flag = 4; box = {"Path is not found", 30, 51, "Cancel"}; break;
    case DosError::FileNotFound: flag = 5; return;
    case DosError::DriveMissing:
    case DosError::DeviceUnavailable: flag = 6; box = {"Drive does not exist", 30, 51, "Cancel"}; break;
    case DosError::FileExists: flag = 8; box = {"File already exists", 30, 51, "Retry"}; break;
    default: flag = 9; return;
  }
  platform::Beep();
  toolkit::ShowAlertBox(Centred, box.text, 8, box.col1, 11, box.col2, box.caption, "", "");
}

// The OK button of the dialog: 0 when the dialog may close (a path was
// taken, or the field was left blank), 1 when the entry was refused.
int CheckAndApplyDataPath(const std::string& entry) {
  ProgramState& st = State();
  if (entry.empty()) return 0;
  std::string newPath = TrimRight(entry);
  const auto star = newPath.find('*');
  if (star != std::string::npos) {
    platform::Beep();
    toolkit::ShowAlertBox(Centred, "String starts from the asterisk will be ignored", 9, 14, 13, 65, "OK", "", "");
    newPath.erase(star);
    if (newPath.empty()) newPath = " ";
  }
  // Where the dialog wanted a drive, a data path here starts at the root.
  // The path is kept as typed; only the walk below uses the host's form.
  if (!platform::IsAbsolutePath(newPath)) {
    platform::Beep();
    toolkit::ShowAlertBox(Centred, "Invalid path", 8, 32, 11, 48, "Cancel", "", "");
    return 1;
  }

  // Walk the path from the root down, creating each directory that is
  // missing. Every step's failure is shown by the trap and the walk goes
  // on; the path is taken all the same. The probe is a file of a name of its
  // own, so no file of the user's is touched on the way.
  const std::string hostPath = platform::HostPath(newPath);
  std::string remainder = hostPath.back() == '/' ? hostPath : hostPath + "/";
  std::string prefix = "/";
  remainder.erase(0, 1);
  for (auto slash = remainder.find('/'); slash != std::string::npos; slash = remainder.find('/')) {
    st.ErrorFlag = 0;
    prefix += remainder.substr(0, slash + 1);
    remainder.erase(0, slash + 1);
    PathTrap(platform::ProbeWritableDirectory(prefix));
    if (st.ErrorFlag == 4) PathTrap(platform::MakeDirectory(prefix.substr(0, prefix.size() - 1)));
  }
  st.DefaultPath = newPath;
  st.CurrentPath = newPath;
  return 0;
}

}  // namespace

std::string DisplayConfigContents(const DisplaySettings& settings) {
  LineWriter out;
  out.Integer(settings.ColorMonitor);
  out.Integer(settings.ComPort);
  out.Text(settings.DefaultPath);
  return out.Take();
}

std::optional<DisplaySettings> ReadDisplayConfig(std::string_view bytes) {
  LineReader in(bytes);
  DisplaySettings settings;
  const int colorMonitor = in.Integer();
  const int comPort = in.Integer();
  settings.DefaultPath = in.Text();
  if (in.failed()) return std::nullopt;
  // Only what the SetUp menu sets (and no port at all) is taken; any other
  // value keeps the built-in one.
  if (colorMonitor == -1 || colorMonitor == 0) settings.ColorMonitor = colorMonitor;
  if (comPort >= 0 && comPort <= 2) settings.ComPort = comPort;
  return settings;
}

std::string DefaultDefinitionsContents(const CommonDefaults& defaults) {
  Writer w;
  DefaultDefinitionLines(w, defaults);
  return w.out.Take();
}

std::optional<CommonDefaults> ReadDefaultDefinitions(std::string_view bytes) {
  LineReader in(bytes);
  Reader r{in};
  CommonDefaults defaults;
  DefaultDefinitionLines(r, defaults);
  if (in.failed()) return std::nullopt;
  defaults.CommonData.HomeSystem = 0;
  defaults.CommonData.HomeGroup = 0;
  return defaults;
}

DisplaySettings CurrentDisplaySettings() {
  const ProgramState& st = State();
  return {st.ColorMonitor, st.ComPort, st.DefaultPath};
}

CommonDefaults CurrentCommonDefaults() {
  const ProgrammingData& d = Data();
  return {d.CommonData, d.DtmfMemories, d.AniCode};
}

void ApplyCommonDefaults(const CommonDefaults& defaults) {
  ProgrammingData& d = Data();
  const int homeSystem = d.CommonData.HomeSystem;
  const int homeGroup = d.CommonData.HomeGroup;
  d.CommonData = defaults.CommonData;
  d.CommonData.HomeSystem = homeSystem;
  d.CommonData.HomeGroup = homeGroup;
  d.DtmfMemories = defaults.DtmfMemories;
  d.AniCode = defaults.AniCode;
}

void ReadSettingsFiles() {
  ProgramState& st = State();
  std::optional<DisplaySettings> display;
  if (const auto bytes = SettingsFileBytes(DisplayConfigName)) display = ReadDisplayConfig(*bytes);
  const DisplaySettings settings = display.value_or(DisplaySettings{});
  st.ColorMonitor = settings.ColorMonitor;
  st.ComPort = settings.ComPort;
  st.DefaultPath = settings.DefaultPath;
  st.CurrentPath = settings.DefaultPath;

  std::optional<CommonDefaults> defaults;
  if (const auto bytes = SettingsFileBytes(DefaultDefinitionsName)) defaults = ReadDefaultDefinitions(*bytes);
  if (!defaults) {
    Data().CommonData.HomeSystem = 0;
    Data().CommonData.HomeGroup = 0;
  }
  ApplyCommonDefaults(defaults.value_or(CommonDefaults{}));
}

void WriteDisplayConfig() {
  SaveReplacing(std::string(DisplayConfigName), DisplayConfigContents(CurrentDisplaySettings()));
}

void WriteDefaultDefinitions() {
  SaveReplacing(std::string(DefaultDefinitionsName), DefaultDefinitionsContents(CurrentCommonDefaults()));
}

void SetDefaultDataPath() {
  ProgramState& st = State();
  st.ErrorFlag = 0;
  const int handle = toolkit::GetFreeWindowHandle();
  toolkit::OpenWindow(handle, 5, 8, 12, 72, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  toolkit::DrawWindowSeparator(7);
  toolkit::SetWindowCursor(0, 24);
  toolkit::PrintInWindow(2, "DEFAULT PATH");
  toolkit::SetWindowCursor(2, 2);
  toolkit::PrintInWindow(1, "Please enter the path for data files:");
  toolkit::SetWindowCursor(4, 2);
  toolkit::PrintInWindow(1, "Default Path  :");
  toolkit::SetWindowCursor(4, 19);
  toolkit::PrintInWindow(1, st.DefaultPath);
  toolkit::SetWindowCursor(5, 2);
  toolkit::PrintInWindow(1, "New Path      :");

  const toolkit::WindowRecord* window = toolkit::CurrentWindowRecord();
  toolkit::OpenEditField(1, " ", 5, 19, window ? window->TextFore : 0, window ? window->TextBack : 7, 45, 45);
  toolkit::OpenButton(1, toolkit::ButtonDefault, "OK", 8, 20, 0, 0, PushButton);
  toolkit::OpenButton(2, toolkit::ButtonNormal, "Cancel", 8, 38, 0, 0, PushButton);

  bool leave = false;
  const auto runButton = [&](int button) {
    if (button == 2) {
      leave = true;
    } else if (button == 1) {
      if (CheckAndApplyDataPath(TrimLeft(toolkit::GetEditFieldText(1))) == 0) {
        leave = true;
      } else {
        toolkit::SetButtonState(1, toolkit::ButtonDefault);
        st.FocusOnButton = 0;
        st.FocusIndex = 1;
      }
    }
  };

  st.FocusOnButton = 0;
  st.FocusIndex = 1;
  while (!leave) {
    const bool inField = st.FocusOnButton == 0;
    toolkit::RunDialog(st.FocusOnButton, st.FocusIndex,
                       inField ? toolkit::InputKind::TextNoPoint : toolkit::InputKind::None, 0);
    switch (toolkit::TakeDialogEvent()) {
      case DialogEventCode::EditFieldClicked:
        st.FocusOnButton = 0;
        st.FocusIndex = 1;
        break;
      case DialogEventCode::Escape:
        leave = true;
        break;
      case DialogEventCode::Enter:
        if (!inField) {
          runButton(FindPressedButton(ButtonCount));
        } else {
          toolkit::SetWindowCursor(5, 19);
          toolkit::PrintInWindow(1, toolkit::GetEditFieldText(1));
          FindPressedButton(ButtonCount);
          toolkit::SetButtonState(1, toolkit::ButtonDefault);
          st.FocusOnButton = 1;
          st.FocusIndex = 0;
        }
        break;
      case DialogEventCode::ControlChosen:
        FindPressedButton(ButtonCount);
        runButton(toolkit::GetDialogEvent(toolkit::EventControl));
        break;
      case DialogEventCode::Tab:
        FocusNextButton(st.FocusIndex, st.FocusOnButton, ButtonCount, 1, 1);
        break;
      default:
        break;
    }
  }
  toolkit::CloseWindow(handle);
}

}  // namespace mz
