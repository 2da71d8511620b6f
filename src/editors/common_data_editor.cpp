// The radio-wide settings: COMMON DATA and its two sub-screens, DTMF / ANI
// and SCAN ENABLE.

#include "editors/common_data_editor.h"

#include <string>

#include "editors/editor_framework.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

constexpr int Ev(DialogEventCode code) { return static_cast<int>(code); }

// Half seconds, or DISABLE for 0.
void DrawDelay(int mode, int row, int col, int value) {
  if (value == 0) {
    DrawFieldValue(mode, FieldValueKind::EnableDisable, row, col, 7, value);
  } else {
    DrawFieldValue(mode, FieldValueKind::HalfSeconds, row, col, 7, value);
  }
}

// ---- COMMON DATA --------------------------------------------------------------

constexpr int HomeGroupField = 2;
constexpr int DtmfMark = 11;  // the " EDIT " of row 7
constexpr int ScanMark = 12;  // the " EDIT " behind row 6 while Scan is on

class CommonDataScreen : public EditorScreen {
 public:
  CommonDataScreen() : EditorScreen(State().SysFocusOnButton, State().SysFocusIndex, 7, 3) {}

  void Open() {
    const CommonDataRecord& common = Data().CommonData;
    CommonDataRecord& work = State().CommonDataEdit;
    work.HomeSystem = common.HomeSystem;
    work.HomeGroup = common.HomeGroup;
    work.SystemTagTimer = common.SystemTagTimer;
    work.AlertTone = common.AlertTone;
    work.Interconnect = common.Interconnect;
    work.FailsoftAlert = common.FailsoftAlert;
    work.AutoInterconnect = common.AutoInterconnect;
    work.PhoneTimeoutTimer = common.PhoneTimeoutTimer;
    work.ScanFunction = common.ScanFunction;

    handle_ = OpenEditorWindow(6, 3, 16, 67, 10, " COMMON DATA ", 26);
    if (handle_ == 0) return;
    for (int field = 1; field <= 7; ++field) DrawFieldLabel(DisplayNormal, FieldLabelPage::CommonData, field);
    PrintAt(2, 40, "[+/-] :");
    PrintAt(3, 37, "[1..109] :");
    PrintAt(4, 40, "[+/-] :");
    PrintAt(5, 38, "[space] :");
    PrintAt(6, 24, "(Motorola)");
    PrintAt(6, 38, "[space] :");
    PrintAt(7, 38, "[space] :");
    PlaceEditorButtons(11, 10, 28, 50);
    focusButton_ = 0;
    focusField_ = 1;
    OpenRows();
  }
  bool IsOpen() const { return handle_ != 0; }
  void Close() { toolkit::CloseWindow(handle_); }

 protected:
  int RowInputKind(int field) override { return field == HomeGroupField ? 1 : 6; }
  int HelpTopic() override { return help_topic::CommonData; }

  void PrintRow(int mode, int field) override {
    const CommonDataRecord& work = State().CommonDataEdit;
    if (field < 1 || field > 7) return;
    DrawFieldLabel(mode, FieldLabelPage::CommonData, field);
    switch (field) {
      case 1:
        DrawFieldValue(mode, work.HomeSystem == 0 ? FieldValueKind::None : FieldValueKind::Number, 2, 48, 6,
                       work.HomeSystem);
        break;
      case HomeGroupField:
        if (mode == DisplayNormal) ShowFieldValue(HomeGroupField, 3, 49);
        break;
      case 3:
        DrawFieldValue(mode, work.SystemTagTimer == 0 ? FieldValueKind::Continuous : FieldValueKind::Number, 4,
                       48, 10, work.SystemTagTimer);
        break;
      case 4:
        DrawFieldValue(mode, FieldValueKind::EnableDisable, 5, 48, 7, work.AlertTone);
        break;
      case 5:
        DrawFieldValue(mode, FieldValueKind::EnableDisable, 6, 48, 7, work.FailsoftAlert);
        break;
      case 6:
        DrawFieldValue(mode, FieldValueKind::EnableDisable, 7, 48, 7, work.ScanFunction);
        break;
      default:
        break;
    }
  }

  bool CheckRow(int field) override {
    if (field == 1) return HomeSystemRules();
    if (field == HomeGroupField) return HomeGroupRules();
    return true;
  }

  void StepRow(int field, int event) override {
    CommonDataRecord& work = State().CommonDataEdit;
    const bool space = event == Ev(DialogEventCode::Space);
    switch (field) {
      case 1:
        if (space) return;
        StepFieldValue(event, work.HomeSystem, 0, 10, 1);
        break;
      case 3:
        if (space) return;
        StepFieldValue(event, work.SystemTagTimer, 0, 15, 1);
        break;
      case 4:
        if (!space) return;
        StepFieldValue(event, work.AlertTone, 0, 1, 1);
        break;
      case 5:
        if (!space) return;
        StepFieldValue(event, work.FailsoftAlert, 0, 1, 1);
        break;
      case 6:
        if (!space) return;
        StepFieldValue(event, work.ScanFunction, 0, 1, 1);
        if (work.ScanFunction > 0) {
          OpenEditMark(ScanMark, 7, 59);
        } else {
          toolkit::CloseEditField(ScanMark);
        }
        break;
      default:
        return;
    }
    PrintRow(DisplayHighlighted, field);
  }

  bool ButtonAction(int button) override {
    if (button != 1) return EditorScreen::ButtonAction(button);
    // A home group typed and left by pressing OK is taken and checked too,
    // so that what the field shows is what is stored.
    if (focusField_ == HomeGroupField && !HomeGroupRules()) return false;
    if (!HomeSystemRules()) return false;
    ProgramState& state = State();
    CommonDataRecord& common = Data().CommonData;
    const CommonDataRecord& work = state.CommonDataEdit;
    state.CommonDataSet = 1;
    common.HomeSystem = work.HomeSystem;
    common.HomeGroup = work.HomeGroup;
    common.SystemTagTimer = work.SystemTagTimer;
    common.AlertTone = work.AlertTone;
    common.FailsoftAlert = work.FailsoftAlert;
    common.PhoneTimeoutTimer = work.PhoneTimeoutTimer;
    common.ScanFunction = work.ScanFunction;
    common.Interconnect = 1;
    common.AutoInterconnect = 1;
    return true;
  }

  void HandleEvent(int event) override {
    switch (static_cast<DialogEventCode>(event)) {
      case DialogEventCode::EditFieldClicked: {
        const int clicked = toolkit::GetDialogEvent(toolkit::EventEditField);
        if (!LeaveRow()) return;
        FocusRow(clicked);
        if (clicked == 7 || clicked == DtmfMark) {
          RunSubScreen(EditDtmfData, 7);
        } else if (clicked == 6 || clicked == ScanMark) {
          RunSubScreen(EditScanData, 6);
        }
        return;
      }
      case DialogEventCode::Right:
        if (focusField_ == 6 && State().CommonDataEdit.ScanFunction > 0) {
          RunSubScreen(EditScanData, 6);
        } else if (focusField_ == 7) {
          RunSubScreen(EditDtmfData, 7);
        }
        return;
      default:
        EditorScreen::HandleEvent(event);
    }
  }

 private:
  // Opens the rows' edit fields and prints their values, the focused row
  // highlighted; also after each sub-screen.
  void OpenRows() {
    const CommonDataRecord& work = State().CommonDataEdit;
    const int focus = focusField_;
    OpenHolderField(1, 2, 48, 7);
    OpenTypedField(HomeGroupField, HomeGroupText(), 3, 49, 3);
    for (int field = 3; field <= 7; ++field) OpenHolderField(field, field + 1, 48, 7);
    OpenEditMark(DtmfMark, 8, 48);
    if (work.ScanFunction > 0) OpenEditMark(ScanMark, 7, 59);
    for (int field = 1; field <= 7; ++field) {
      if (field == HomeGroupField) {
        ShowFieldValue(HomeGroupField, 3, 49);
      } else if (field != 7) {
        PrintRow(DisplayNormal, field);
      }
    }
    focusField_ = focus;
    PrintRow(DisplayHighlighted, focusField_);
  }

  static std::string HomeGroupText() {
    const int group = State().CommonDataEdit.HomeGroup;
    return group > 0 ? NumberTextTrimmed(group) : std::string(" ");
  }
  void ReopenHomeGroup() { OpenTypedField(HomeGroupField, HomeGroupText(), 3, 49, 3); }

  void RunSubScreen(void (*screen)(), int returnRow) {
    // The typed home group goes with the work copy, unchecked: its rules
    // run when the row is left.
    State().CommonDataEdit.HomeGroup = TypedNumber(TypedFieldText(HomeGroupField));
    for (int field = 1; field <= 7; ++field) toolkit::CloseEditField(field);
    toolkit::CloseEditField(DtmfMark);
    toolkit::CloseEditField(ScanMark);
    screen();
    focusButton_ = 0;
    focusField_ = returnRow;
    OpenRows();
  }

  // No home group without a home system and none missing with one; the
  // home system must be one of the configured systems.
  bool HomeSystemRules() {
    CommonDataRecord& work = State().CommonDataEdit;
    if (work.HomeSystem == 0 && work.HomeGroup > 0) {
      work.HomeGroup = 0;
      ReopenHomeGroup();
      return true;
    }
    if (work.HomeSystem > 0 && work.HomeGroup == 0) {
      work.HomeGroup = 1;
      ReopenHomeGroup();
      return true;
    }
    if (work.HomeSystem > Data().NumSystems) {
      RefuseWithBox("Home System cannot have more systems|than indicated in Radio Configuration|", 17, 28, 21, 72);
      return false;
    }
    return true;
  }

  bool HomeGroupRules() {
    ProgramState& state = State();
    CommonDataRecord& work = state.CommonDataEdit;
    const std::string text = TypedFieldText(HomeGroupField);
    if (text.empty()) {
      work.HomeGroup = 0;
      return true;
    }
    work.HomeGroup = TypedNumber(text);
    bool passed = true;
    if (work.HomeGroup < 1 || work.HomeGroup > MaxGroups) {
      RefuseWithBox("Invalid Home Group Number|Home Group must be in the range [1..109]", 17, 28, 21, 72);
      passed = false;
    }
    if (state.CommonDataSet == 1 && work.HomeGroup > HomeSystemGroupCount(work.HomeSystem)) {
      RefuseWithBox("Home Group cannot have more groups|than indicated in Radio Configuration|System " +
                        NumberText(work.HomeSystem) + "|",
                    17, 28, 21, 72);
      passed = false;
    }
    return passed;
  }

  // last - first + 1 of the system's range (1 for a system without groups,
  // whose range is 0 to 0, and for no home system).
  static int HomeSystemGroupCount(int system) {
    if (system < 1 || system > MaxSystems) return 1;
    const ProgrammingData& data = Data();
    return data.SystemGroupRange[system + MaxSystems] - data.SystemGroupRange[system] + 1;
  }

  int handle_ = 0;
};

// ---- DTMF / ANI ----------------------------------------------------------------

constexpr int AniCodeField = 3;

class DtmfScreen : public EditorScreen {
 public:
  DtmfScreen() : EditorScreen(State().FocusOnButton, State().FocusIndex, 3, 3) {}

  void Open() {
    const ProgrammingData& data = Data();
    ProgramState& state = State();
    state.CommonDataEdit.FirstDigitDelay = data.CommonData.FirstDigitDelay;
    state.CommonDataEdit.PttHoldTime = data.CommonData.PttHoldTime;
    state.CommonDataEdit.AniTiming = data.CommonData.AniTiming;
    state.AniCodeEdit = data.AniCode;

    handle_ = OpenEditorWindow(5, 20, 11, 78, 6, " DTMF ", 27);
    if (handle_ == 0) return;
    DrawFieldLabel(DisplayNormal, FieldLabelPage::DtmfAni, 1);
    DrawFieldLabel(DisplayNormal, FieldLabelPage::DtmfAni, 2);
    PrintAt(4, 3, "ANI code  [16-digit: 0-9,*,#,P] : ");
    PrintAt(2, 29, "[+/-] :");
    PrintAt(3, 29, "[+/-] :");
    OpenHolderField(1, 2, 37, 7);
    OpenHolderField(2, 3, 37, 7);
    const std::string ani = state.AniCodeEdit.Trimmed();
    OpenTypedField(AniCodeField, ani.empty() ? " " : ani, 4, 38, 16);
    PlaceEditorButtons(7, 8, 24, 44);
    for (int field = 1; field <= 3; ++field) PrintRow(DisplayNormal, field);
    focusButton_ = 0;
    focusField_ = 1;
    DrawFieldLabel(DisplayHighlighted, FieldLabelPage::DtmfAni, 1);
  }
  bool IsOpen() const { return handle_ != 0; }
  void Close() { toolkit::CloseWindow(handle_); }

 protected:
  int RowInputKind(int field) override { return field == AniCodeField ? 4 : 6; }
  int HelpTopic() override { return help_topic::DtmfAni; }

  void PrintRow(int mode, int field) override {
    const CommonDataRecord& work = State().CommonDataEdit;
    if (field < 1 || field > 3) return;
    DrawFieldLabel(mode, FieldLabelPage::DtmfAni, field);
    if (field == 1) {
      DrawDelay(mode, 2, 37, work.FirstDigitDelay);
      PrintAt(2, 47, work.FirstDigitDelay != 0 ? "sec." : "    ");
    } else if (field == 2) {
      DrawFieldValue(mode, FieldValueKind::AniTiming, 3, 37, 3, work.AniTiming);
      PrintAt(3, 47, "msec.");
    } else if (mode == DisplayNormal) {
      ShowFieldValue(AniCodeField, 4, 38);
    }
  }

  bool CheckRow(int field) override {
    if (field != AniCodeField) return true;
    ProgramState& state = State();
    std::string text = TypedFieldText(AniCodeField);
    if (text.empty()) text = " ";
    state.AniCodeEdit = text;
    state.Kbd = text;
    if (IsInvalidDtmfString() != 0) {
      RefuseWithBox("Invalid ANI Code|ANI code should only contain 0-9, *, #, P|", 17, 30, 21, 72);
      return false;
    }
    return true;
  }

  void StepRow(int field, int event) override {
    if (event == Ev(DialogEventCode::Space)) return;
    CommonDataRecord& work = State().CommonDataEdit;
    if (field == 1) {
      StepFieldValue(event, work.FirstDigitDelay, 0, 255, 1);
    } else if (field == 2) {
      StepFieldValue(event, work.AniTiming, 0, 8, 1);
    } else {
      return;
    }
    PrintRow(DisplayHighlighted, field);
  }

  void Store() override {
    ProgramState& state = State();
    CommonDataRecord& common = Data().CommonData;
    common.FirstDigitDelay = state.CommonDataEdit.FirstDigitDelay;
    common.PttHoldTime = state.CommonDataEdit.PttHoldTime;
    common.AniTiming = state.CommonDataEdit.AniTiming;
    Data().AniCode = state.AniCodeEdit;
  }

 private:
  int handle_ = 0;
};

// ---- SCAN ENABLE ---------------------------------------------------------------

class ScanScreen : public EditorScreen {
 public:
  ScanScreen() : EditorScreen(State().FocusOnButton, State().FocusIndex, 5, 3) {}

  void Open() {
    const CommonDataRecord& common = Data().CommonData;
    CommonDataRecord& work = State().CommonDataEdit;
    work.ScanRevert = common.ScanRevert;
    work.RxScanResumeDelay = common.RxScanResumeDelay;
    work.TxScanRevert = common.TxScanRevert;
    work.TxScanResumeDelay = common.TxScanResumeDelay;

    handle_ = OpenEditorWindow(7, 20, 15, 78, 8, " SCAN ENABLE ", 19);
    if (handle_ == 0) return;
    for (int field = 1; field <= 5; ++field) DrawFieldLabel(DisplayNormal, FieldLabelPage::Scan, field);
    PrintAt(2, 27, "[space] :");
    PrintAt(4, 27, "[space] :");
    for (const int row : {3, 5, 6}) PrintAt(row, 29, "[+/-] :");
    for (int field = 1; field <= 5; ++field) OpenHolderField(field, field + 1, 37, 7);
    PlaceEditorButtons(9, 10, 23, 40);
    for (int field = 1; field <= 5; ++field) PrintRow(DisplayNormal, field);
    focusButton_ = 0;
    focusField_ = 1;
    PrintRow(DisplayHighlighted, 1);
  }
  bool IsOpen() const { return handle_ != 0; }
  void Close() { toolkit::CloseWindow(handle_); }

 protected:
  int HelpTopic() override { return help_topic::Scan; }

  void PrintRow(int mode, int field) override {
    const CommonDataRecord& work = State().CommonDataEdit;
    const int interval = Data().CommonData.ScanIntervalTimer;
    if (field < 1 || field > 5) return;
    DrawFieldLabel(mode, FieldLabelPage::Scan, field);
    switch (field) {
      case 1:
        DrawFieldValue(mode, FieldValueKind::BusyHome, 2, 37, 8, work.ScanRevert);
        break;
      case 2:
        DrawDelay(mode, 3, 37, work.RxScanResumeDelay);
        PrintAt(3, 46, work.RxScanResumeDelay != 0 ? "sec." : "    ");
        break;
      case 3:
        DrawFieldValue(mode, FieldValueKind::BusyHome, 4, 37, 8, work.TxScanRevert);
        break;
      case 4:
        DrawDelay(mode, 5, 37, work.TxScanResumeDelay);
        PrintAt(5, 46, work.TxScanResumeDelay != 0 ? "sec." : "    ");
        break;
      default:
        DrawFieldValue(mode, FieldValueKind::ScanInterval, 6, 37, 7, interval);
        PrintAt(6, 46, interval != 0 ? "sec." : "     ");
        break;
    }
  }

  void StepRow(int field, int event) override {
    CommonDataRecord& work = State().CommonDataEdit;
    const bool space = event == Ev(DialogEventCode::Space);
    switch (field) {
      case 1:
        if (!space) return;
        StepFieldValue(event, work.ScanRevert, 0, 1, 1);
        break;
      case 3:
        if (!space) return;
        StepFieldValue(event, work.TxScanRevert, 0, 1, 1);
        break;
      case 2:
      case 4:
        if (space) return;
        StepFieldValue(event, field == 2 ? work.RxScanResumeDelay : work.TxScanResumeDelay, 0, 255, 1);
        break;
      default:
        if (space) return;
        // The scan interval has no work copy: it changes as it is stepped.
        StepFieldValue(event, Data().CommonData.ScanIntervalTimer, 0, 6, 1);
        break;
    }
    PrintRow(DisplayHighlighted, field);
  }

  void Store() override {
    CommonDataRecord& common = Data().CommonData;
    const CommonDataRecord& work = State().CommonDataEdit;
    common.RxScanResumeDelay = work.RxScanResumeDelay;
    common.TxScanResumeDelay = work.TxScanResumeDelay;
    common.TxScanRevert = work.TxScanRevert;
    common.ScanRevert = work.ScanRevert;
  }

 private:
  int handle_ = 0;
};

template <typename Screen>
void RunScreen() {
  Screen screen;
  screen.Open();
  if (!screen.IsOpen()) return;
  screen.Run();
  screen.Close();
}

}  // namespace

void EditCommonData() { RunScreen<CommonDataScreen>(); }
void EditDtmfData() { RunScreen<DtmfScreen>(); }
void EditScanData() { RunScreen<ScanScreen>(); }

int IsInvalidDtmfString() {
  std::string& text = State().Kbd;
  text = TrimBlanks(text);
  for (const char c : text) {
    const bool digit = c >= '0' && c <= '9';
    if (!digit && c != ' ' && c != '*' && c != '#' && c != 'P' && c != 'p') return 1;
  }
  return 0;
}

}  // namespace mz
