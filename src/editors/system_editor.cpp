// The screen the three system editors share, with the system steps, the
// type change and the way into the group editors.

#include "editors/system_editor.h"

#include <algorithm>
#include <string>

#include "editors/conventional_group_editor.h"
#include "editors/ltr_group_editor.h"
#include "editors/motorola_group_editor.h"
#include "editors/radio_configuration.h"
#include "editors/system_editor_screen.h"
#include "editors/tx_timeout_editor.h"
#include "main/group_layout.h"
#include "main/help_texts.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

constexpr int TagField = 2;
constexpr int FieldTextCol = 49;

bool Is(int event, DialogEventCode code) { return event == toolkit::EventNumber(code); }

// The name of a system type; "" for a type outside the table.
std::string TypeName(int type) {
  if (type < 0 || type > 2) return {};
  return SystemTypeNames[type + 1].str();
}

// The first free group slot: CurrentGroup of a system without groups until
// its group editor opens the slot for its first group.
int FirstFreeSlot() { return std::clamp(Data().NumGroups + 1, 1, MaxGroups); }

bool Counted() { return Data().NumSystems >= Data().CurrentSystem; }

// Storing a system that is not counted yet counts one more system, number
// NumSystems + 1: the one being edited, of the editor's type, or one of
// its own type between, when the edited system stands further up (a file
// whose last groups belong to a system above NumSystems opens there, as
// the data check before Program does). Its groups are counted already; the
// system's own memories must be left, as Add System asks, or nothing is
// counted: "Out Of Memory".
bool OneMoreSystemFits() {
  const ProgrammingData& d = Data();
  if (Counted()) return true;
  const int next = d.NumSystems + 1;
  const int type = next == d.CurrentSystem ? State().EditSystemType() : d.Systems[next].SystemType;
  if (CountFreeMemory() - SystemCost(type) >= 0) return true;
  ShowMessageByCode(4, 0);
  return false;
}

// The slot for the first group of system s, which has none: behind the last
// group of the systems before it, so that the runs stay in system order
// whatever order the systems get their groups in. A group there moves up one
// slot with all behind it (their ranges follow); opened tells whether they
// did. 0 when no slot is left behind them.
int OpenFirstGroupSlot(int s, bool& opened) {
  ProgrammingData& d = Data();
  opened = false;
  const int p = FirstGroupSlotOf(d, s);
  if (p > MaxGroups) return 0;
  if (d.Groups[p].Owner == 0) return p;
  if (d.Groups[MaxGroups].Owner != 0) return 0;
  OpenGroupSlot(p);
  opened = true;
  RebuildGroupRanges();
  return p;
}

// Gives back a slot OpenFirstGroupSlot opened: the groups behind it move
// down again.
void GiveBackGroupSlot(int p) {
  CloseGroupSlot(p);
  RebuildGroupRanges();
  ShowStatusNumbers();
}

}  // namespace

void StepSystem(int direction) {
  ProgrammingData& d = Data();
  if (!Counted()) d.NumSystems += 1;
  RebuildGroupRanges();
  ShowStatusNumbers();
  d.CurrentSystem += direction == 0 ? -1 : 1;
  if (d.CurrentSystem > d.NumSystems) d.CurrentSystem = 1;
  if (d.CurrentSystem < 1) d.CurrentSystem = d.NumSystems;
  const int first = StoredGroupRange(d, d.CurrentSystem).FirstSlot();
  d.CurrentGroup = first != 0 ? first : FirstFreeSlot();
  State().EditAgain = 1;
}

int OpenGroupInformation() {
  ProgrammingData& d = Data();
  ProgramState& st = State();
  const int s = d.CurrentSystem;
  // A system whose range holds no slot (0 and 0, or the first group above
  // the last as a Read leaves a system without groups) has no groups: its
  // first group is opened in its place, never taken from another system.
  const int first = StoredGroupRange(d, s).FirstSlot();
  int need = d.FreeMemory;
  if (!Counted()) need -= SystemCost(st.EditSystemType());
  if (first == 0) need -= 1;
  if (need < 0) {
    ShowMessageByCode(4, 0);
    return 5;
  }
  bool opened = false;
  if (first != 0) {
    d.CurrentGroup = first;
  } else if (const int p = OpenFirstGroupSlot(s, opened); p != 0) {
    d.CurrentGroup = p;
  } else {
    ShowMessageByCode(4, 0);
    return 5;
  }
  const int firstSlot = d.CurrentGroup;
  // The group editors need the room in the toolkit's field table; the type
  // and tag stay readable under them.
  toolkit::CloseEditField(0);
  PrintAt(2, 48, TypeName(st.EditSystemType()));
  PrintAt(3, 49, st.EditSystemTag().view());
  switch (st.EditSystemType()) {
    case SystemTypeConventional:
      EditConventionalGroups();
      break;
    case SystemTypeMotorola:
      EditMotorolaGroups();
      break;
    default:
      EditLtrGroups();
      break;
  }
  // A first group that was not stored leaves no empty slot between the runs.
  if (opened && d.Groups[firstSlot].Owner == 0) GiveBackGroupSlot(firstSlot);
  return 0;
}

SystemEditor::SystemEditor(const SystemEditorLayout& layout)
    : EditorScreen(State().SysFocusOnButton, State().SysFocusIndex, static_cast<int>(layout.rows.size()),
                   SystemEditorButtons),
      layout_(layout) {}

void SystemEditor::Edit() {
  const ProgrammingData& d = Data();
  ProgramState& st = State();
  const SystemRecord& record = d.Systems[d.CurrentSystem];
  st.EditSystemType() = record.SystemType;
  st.EditSystemTag() = record.SystemTag.IsBlank() ? "SYS" + NumberText(d.CurrentSystem) : record.SystemTag.str();
  LoadWorkCopy(record);

  const int handle = toolkit::GetFreeWindowHandle();
  if (handle == 0) return;
  toolkit::OpenWindow(handle, 5, 2, layout_.lastWindowRow, 78, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  toolkit::DrawWindowSeparator(layout_.separatorRow);
  ShowGroupHeader(0);
  for (int f = 1; f <= rows_; ++f) {
    const SystemRow& row = RowOf(f);
    DrawFieldLabel(DisplayNormal, layout_.page, f);
    if (row.hint != nullptr) PrintAt(f + 1, row.hintCol, row.hint);
    if (row.unit != nullptr) PrintAt(f + 1, row.unitCol, row.unit);
  }
  focusField_ = 1;
  OpenRows();
  OpenSystemEditorButtons(layout_.buttonRow);
  Run();
  toolkit::CloseWindow(handle);
}

void SystemEditor::TakeTag() {
  std::string text = TypedFieldText(TagField);
  if (text.empty()) text = " ";
  State().EditSystemTag() = text;
}

int SystemEditor::RowInputKind(int field) {
  if (field < 1 || field > rows_) return 6;
  return RowOf(field).inputKind;
}

void SystemEditor::PrintValue(int mode, int field) {
  if (field < 1 || field > rows_) return;
  const SystemRow& row = RowOf(field);
  switch (row.kind) {
    case SystemRowKind::Type:
    case SystemRowKind::Toggle:
    case SystemRowKind::Stepped:
      DrawFieldValue(mode, row.valueKind, field + 1, row.valueCol, row.valueWidth, State().SystemEdit.*row.value);
      break;
    case SystemRowKind::Tag:
    case SystemRowKind::Typed:
      // Highlighted, the field shows itself while it is edited.
      if (mode == DisplayNormal) ShowFieldValue(row.handle, field + 1, row.fieldCol);
      break;
    case SystemRowKind::SubScreen:
      break;
  }
}

void SystemEditor::PrintRow(int mode, int field) {
  // A clicked "EDIT" field stands for no row of its own: its label place is
  // set and nothing is printed.
  DrawFieldLabel(mode, layout_.page, field);
  PrintValue(mode, field);
}

void SystemEditor::OpenRows() {
  for (int f = 1; f <= rows_; ++f) {
    const SystemRow& row = RowOf(f);
    switch (row.kind) {
      case SystemRowKind::Type:
      case SystemRowKind::Toggle:
      case SystemRowKind::Stepped:
        OpenHolderField(row.handle, f + 1, row.fieldCol, row.fieldLength);
        break;
      case SystemRowKind::Tag: {
        std::string tag = State().EditSystemTag().Trimmed();
        if (tag.empty()) tag = " ";
        OpenTypedField(row.handle, tag, f + 1, row.fieldCol, row.fieldLength);
        break;
      }
      case SystemRowKind::Typed:
        OpenTypedField(row.handle, TypedRowText(f), f + 1, row.fieldCol, row.fieldLength);
        break;
      case SystemRowKind::SubScreen:
        OpenTypedField(row.handle, "EDIT", f + 1, FieldTextCol, 6);
        break;
    }
  }
  const int focused = focusField_;
  for (int f = 1; f <= rows_; ++f) PrintValue(DisplayNormal, f);
  focusField_ = focused;
  if (focusField_ > 0) {
    focusButton_ = 0;
    DrawFieldLabel(DisplayHighlighted, layout_.page, focusField_);
    PrintValue(DisplayHighlighted, focusField_);
  }
}

bool SystemEditor::CheckRow(int field) {
  if (field < 1 || field > rows_) return true;
  switch (RowOf(field).kind) {
    case SystemRowKind::Tag:
      TakeTag();
      return true;
    case SystemRowKind::Typed: {
      std::string text = TypedFieldText(RowOf(field).handle);
      if (text.empty()) text = " ";
      return CheckTypedRow(field, text);
    }
    default:
      return true;
  }
}

void SystemEditor::StepRow(int field, int event) {
  if (field < 1 || field > rows_) return;
  const SystemRow& row = RowOf(field);
  const bool plusMinus = Is(event, DialogEventCode::Plus) || Is(event, DialogEventCode::Minus);
  switch (row.kind) {
    case SystemRowKind::Type:
      if (plusMinus) ChangeType(event);
      break;
    case SystemRowKind::Toggle:
      if (Is(event, DialogEventCode::Space)) {
        StepFieldValue(toolkit::DialogEventCode::Space, State().SystemEdit.*row.value, 0, 1, 1);
        PrintValue(DisplayHighlighted, field);
      }
      break;
    case SystemRowKind::Stepped:
      if (plusMinus) {
        StepFieldValue(event, State().SystemEdit.*row.value, row.min, row.max, 1);
        PrintValue(DisplayHighlighted, field);
      }
      break;
    default:
      break;
  }
}

void SystemEditor::ChangeType(int event) {
  ProgrammingData& d = Data();
  ProgramState& st = State();
  const int old = st.EditSystemType();
  int next = old;
  StepFieldValue(event, next, 0, 2, 1);
  // A higher type costs more memories: the difference for a counted system,
  // the whole cost for one that is not counted yet.
  const int extra = SystemCost(next) - (Counted() ? SystemCost(old) : 0);
  if (next > old && d.FreeMemory - extra < 0) {
    ShowMessageByCode(4, 0);
    return;
  }
  st.EditSystemType() = next;
  st.KeepScratch = 1;
  ResetSystemRecord(d.CurrentSystem);
  d.Systems[d.CurrentSystem].SystemType = next;
  st.EditAgain = 1;
  RebuildGroupRanges();
  ShowStatusNumbers();
  leave_ = true;
}

int SystemEditor::RowOfEditHandle(int handle) const {
  for (int f = 1; f <= rows_; ++f) {
    if (RowOf(f).kind == SystemRowKind::SubScreen && RowOf(f).handle == handle) return f;
  }
  return 0;
}

void SystemEditor::OpenSubScreen(SystemSubScreen sub) {
  ProgramState& st = State();
  if (sub == SystemSubScreen::TxTimeout) {
    EditTxTimeOut();
    return;
  }
  if (sub == SystemSubScreen::Advanced && !layout_.trunking) {
    layout_.advanced();
    return;
  }
  if (!CheckRow(focusField_)) return;
  if (sub == SystemSubScreen::Groups) {
    if (!layout_.trunking) TakeTag();
    if (OpenGroupInformation() == 0) OpenRows();
    return;
  }
  void (*screen)() = sub == SystemSubScreen::Advanced ? layout_.advanced : layout_.channels;
  if (screen == nullptr) return;
  for (int f = 1; f <= rows_; ++f) toolkit::CloseEditField(RowOf(f).handle);
  if (sub == SystemSubScreen::Advanced && layout_.typeUnderAdvanced) {
    PrintAt(2, 48, TypeName(st.EditSystemType()));
    PrintAt(3, 49, st.EditSystemTag().view());
  }
  screen();
  OpenRows();
}

bool SystemEditor::OkRules() {
  if (!layout_.trunking) return true;
  if (!CheckRow(focusField_)) return false;
  return KindOkRules();
}

void SystemEditor::Store() {
  // Without OK rules nothing has read the tag row yet.
  if (!layout_.trunking) TakeTag();
  ProgrammingData& d = Data();
  SystemRecord& record = d.Systems[d.CurrentSystem];
  record.SystemType = State().EditSystemType();
  record.SystemTag = State().EditSystemTag();
  StoreWorkCopy(record);
}

bool SystemEditor::ButtonAction(int button) {
  ProgrammingData& d = Data();
  ProgramState& st = State();
  switch (button) {
    case 1:
      if (!OkRules() || !OneMoreSystemFits()) return false;
      Store();
      if (!Counted()) d.NumSystems += 1;
      RebuildGroupRanges();
      ShowStatusNumbers();
      return true;
    case 2:
      d.Systems[d.CurrentSystem] = st.SystemScratch;
      d.Groups = d.GroupsBackup;
      RebuildGroupRanges();
      ShowStatusNumbers();
      return true;
    case 3:
      st.ContextCode = help_topic::SystemEditors;
      ShowHelpFile();
      return false;
    case 4:
      if (ShowMessageByCode(6, 0) != 1) return false;
      if (!DeleteSystem(d.CurrentSystem)) return false;
      if (d.NumSystems < d.CurrentSystem && d.NumSystems > 0) d.CurrentSystem = d.NumSystems;
      return true;
    case 5:
      if (!OkRules()) return false;
      Store();
      return AddSystem() == 1;
    case 6:
    case 7:
      if (!OkRules() || !OneMoreSystemFits()) return false;
      Store();
      StepSystem(button == 6 ? 0 : 1);
      return true;
    case 8:
      OpenSubScreen(SystemSubScreen::Groups);
      return false;
    default:
      return false;
  }
}

void SystemEditor::HandleEvent(int event) {
  switch (static_cast<DialogEventCode>(event)) {
    case DialogEventCode::EditFieldClicked: {
      // Taken before the row's check, whose alert box would replace it.
      const int clicked = toolkit::GetDialogEvent(toolkit::EventEditField);
      focusButton_ = 0;
      if (focusField_ != 0) {
        if (!CheckRow(focusField_)) return;
        PrintRow(DisplayNormal, focusField_);
      }
      focusField_ = clicked;
      PrintRow(DisplayHighlighted, clicked);
      if (const int row = RowOfEditHandle(clicked); row != 0) {
        OpenSubScreen(RowOf(row).sub);
        focusField_ = row;
        DrawFieldLabel(DisplayHighlighted, layout_.page, row);
      }
      break;
    }
    case DialogEventCode::Escape:
      PressButton(2);
      break;
    case DialogEventCode::Home:
    case DialogEventCode::Insert:
    case DialogEventCode::PgUp:
    case DialogEventCode::PgDn:
    case DialogEventCode::F1:
    case DialogEventCode::F3: {
      int button = 0;
      KeyToFieldIndex(0, event, button);
      PressButton(button);
      break;
    }
    case DialogEventCode::Right:
      if (focusField_ >= 1 && focusField_ <= rows_ && RowOf(focusField_).kind == SystemRowKind::SubScreen) {
        OpenSubScreen(RowOf(focusField_).sub);
      }
      break;
    default:
      EditorScreen::HandleEvent(event);
      break;
  }
}

}  // namespace mz
