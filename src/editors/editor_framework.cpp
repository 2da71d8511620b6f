// The pieces every editor screen is made of, and the dialog loop they share.

#include "editors/editor_framework.h"

#include <charconv>
#include <cmath>

#include "main/group_layout.h"
#include "main/help_texts.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

// Exchanges the current window's text colours for a highlighted print and
// puts them back afterwards.
class Highlighted {
 public:
  // In normal mode or without a current window active_ stays false and the destructor changes
  // nothing. Otherwise the colours go back to whichever window is current then, so the same window
  // has to stay current for the object's lifetime.
  explicit Highlighted(int mode) {
    const toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
    if (mode != DisplayHighlighted || w == nullptr) return;
    active_ = true;
    fore_ = w->TextFore;
    back_ = w->TextBack;
    toolkit::SetWindowTextColor(back_, fore_);
  }
  ~Highlighted() {
    if (active_) toolkit::SetWindowTextColor(fore_, back_);
  }
  Highlighted(const Highlighted&) = delete;
  Highlighted& operator=(const Highlighted&) = delete;

 private:
  bool active_ = false;
  int fore_ = 0, back_ = 0;
};

// Half seconds: the value halved with one decimal. The text is made from
// value * 0.5 + 0.1 in single precision, cut after the first decimal digit
// and that digit turned into 0 or 5, so that the 0.1 added against rounding
// never shows and every stored value reads .0 or .5.
std::string HalfSecondsText(int value) {
  const float x = static_cast<float>(value) * 0.5f + 0.1f;
  std::array<char, 64> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), x, std::chars_format::fixed);
  std::string digits(buffer.data(), result.ptr);
  std::string text;
  if (!digits.empty() && digits.front() == '-') {
    text = "-";
    digits.erase(0, 1);
  } else {
    text = " ";
  }
  // Drops the zero of "0.6" or "0.1"; for a text with a blank in front it is put back below, so 0
  // reads " 0.0 " and 1 reads " 0.5 ".
  if (digits.size() > 1 && digits.front() == '0' && digits[1] == '.') digits.erase(0, 1);
  text += digits;
  const auto point = text.find('.');
  char after = '0';
  if (point != std::string::npos) {
    if (point + 1 < text.size()) after = text[point + 1];
    text.resize(point + 1);
  }
  if (text == " .") text = " 0.";
  // With the 0.1 added, the digit is near 1 for an even value and near 6 for an odd one, and '3'
  // parts them: 3 gives 1.6 and reads " 1.5 ", 4 gives 2.1 and reads " 2.0 ".
  text += after > '3' ? "5 " : "0 ";
  return text;
}

// " -20 " ... " 0 " ... " +20 " for 1-41.
std::string SignedOffsetText(int value) {
  const int offset = value - 21;
  // std::to_string brings the minus sign itself, so only a plus has to be added.
  return (offset > 0 ? " +" : " ") + std::to_string(offset) + " ";
}

// Checks the index before the table is touched. Values counted from 0 come in as value + 1: system
// type 0 reads entry 1, while 3 asks for entry 4, past the last, and gives an empty text.
template <typename TableT>
std::string Entry(const TableT& table, int index, int first, int last) {
  if (index < first || index > last) return {};
  return table[index].str();
}

}  // namespace

// The blanks around a text belong to it and become part of the highlighted bar. A kind with no
// case, or a value outside a checked range, gives an empty text, which DrawFieldValue shows as a
// cleared field.
std::string FieldValueText(int kind, int value) {
  switch (static_cast<FieldValueKind>(kind)) {
    case FieldValueKind::Number:
      return NumberText(value) + " ";
    case FieldValueKind::Nothing:
    case FieldValueKind::Blank:
      return {};
    case FieldValueKind::ConnectTone:
      return Entry(ToneSubsetTexts, value + 1, 1, 8);
    case FieldValueKind::LetterCode:
      // Three blanks and not an empty text: DrawFieldValue prints nothing for an empty one, and
      // code 0 would then have no highlighted bar.
      if (value == 0) return "   ";
      return Entry(LetterCodeTexts, value, 1, 14);
    case FieldValueKind::EnableDisable:
      return value == 0 ? " DISABLE " : " ENABLE ";
    case FieldValueKind::BusyHome:
      return value == 0 ? " BUSY " : " HOME ";
    case FieldValueKind::ToneType:
      switch (value) {
        case 0: return " NO TONE ";
        case 1: return " CTCSS ";
        case 2: return " DCS ";
        case 3: return " DCS INVERT ";
        default: return {};
      }
    case FieldValueKind::SystemType:
      return Entry(SystemTypeNames, value + 1, 1, 3);
    case FieldValueKind::CtcssTone:
      return Entry(CtcssToneTexts, value, 1, 58);
    case FieldValueKind::DcsCode:
      if (value < 1 || value > 104) return {};
      // DrawFieldValue clears only 3 + 2 = 5 cells for a DCS code; the added blanks carry on over
      // the end of a CTCSS text shown there before.
      return DcsCodeTexts[value].str() + "   ";
    case FieldValueKind::None:
      return " NONE ";
    case FieldValueKind::HalfSeconds:
      return HalfSecondsText(value);
    case FieldValueKind::AniMode:
      return Entry(AniModeTexts, value + 1, 1, 4);
    case FieldValueKind::AniTiming:
      return Entry(AniTimingTexts, value + 1, 1, 9);
    case FieldValueKind::DataRate:
      if (value < 1 || value > 41) return {};
      return SignedOffsetText(value);
    case FieldValueKind::DispatchNetwork:
      return value == 0 ? " DISPATCH " : " NETWORK ";
    case FieldValueKind::Continuous:
      return " CONTINUOUS ";
    case FieldValueKind::ScanInterval:
      if (value == 0) return " DISABLE ";
      if (value >= 1 && value <= 6) return " " + std::to_string(value * 10) + " ";
      return {};
  }
  return {};
}

void DrawFieldLabel(int mode, int page, int field) {
  toolkit::MouseHidden hidden;
  const Highlighted colours(mode);
  // A field may have no label on the page; the early return still puts the colours back through
  // the destructor of Highlighted.
  const std::optional<FieldLabelPlace> place = FieldLabelAt(page, field);
  if (!place) return;
  toolkit::SetWindowCursor(place->row, place->col);
  if (!place->text.empty()) toolkit::PrintInWindow(place->printMode, place->text);
}

void DrawFieldValue(int mode, int kind, int row, int col, int width, int value) {
  toolkit::MouseHidden hidden;
  toolkit::SetWindowCursor(row, col);
  // The 2 makes room for the blank on each side: width 7 clears nine cells, just enough for "
  // DISABLE ". The lower limit of 0 keeps a negative width from turning into a huge unsigned
  // length.
  toolkit::PrintInWindow(2, std::string(static_cast<std::size_t>(std::max(width + 2, 0)), ' '));
  toolkit::SetWindowCursor(row, col);
  // Set up only after the clearing, so the bar is as long as the text: " ENABLE " highlights eight
  // of the nine cells cleared.
  const Highlighted colours(mode);
  const std::string text = FieldValueText(kind, value);
  if (!text.empty()) toolkit::PrintInWindow(2, text);
}

// Serves stored values and row numbers alike, which is why Up counts downwards: rows further up
// have lower numbers. A step past one end lands exactly on the other, whatever the step: in a
// range of 0 to 3, Minus on 0 gives 3.
void StepFieldValue(int event, int& value, int min, int max, int step) {
  switch (static_cast<DialogEventCode>(event)) {
    case DialogEventCode::Up:
    case DialogEventCode::Left:
    case DialogEventCode::Minus:
      value -= step;
      if (value < min) value = max;
      break;
    case DialogEventCode::Down:
    case DialogEventCode::Right:
    case DialogEventCode::Space:
    case DialogEventCode::Plus:
      value += step;
      if (value > max) value = min;
      break;
    default:
      break;
  }
}

void ShowFieldValue(int handle, int row, int col) {
  const std::string text = toolkit::GetEditFieldText(handle);
  toolkit::MouseHidden hidden;
  toolkit::SetWindowCursor(row, col);
  toolkit::PrintInWindow(1, text);
}

void KeyToFieldIndex(int editorKind, int key, int& button) {
  const bool group = editorKind != 0;
  // The answer for a key without a case below is the button found pressed. End on the system
  // screen also keeps it, as that screen has no copy button.
  button = FindPressedButton(group ? GroupEditorButtons : SystemEditorButtons);
  switch (static_cast<DialogEventCode>(key)) {
    // These numbers are positions in the two caption tables further down. The group screen has
    // "End: Copy" as button 6, which moves PageUp, PageDown and Home from 6, 7 and 8 to 7, 8 and
    // 9.
    case DialogEventCode::Home: button = group ? 9 : 8; break;
    case DialogEventCode::End:
      if (group) button = 6;
      break;
    case DialogEventCode::PgUp: button = group ? 7 : 6; break;
    case DialogEventCode::PgDn: button = group ? 8 : 7; break;
    case DialogEventCode::Insert: button = 5; break;
    case DialogEventCode::F1: button = 3; break;
    case DialogEventCode::F3: button = 4; break;
    default: break;
  }
}

// The handles are fixed because EditorScreen::ButtonAction goes by them: 1 stores, 2 leaves, 3
// shows the help.
void PlaceEditorButtons(int row, int colOK, int colCancel, int colHelp) {
  toolkit::OpenButton(1, toolkit::ButtonDefault, "OK", row, colOK, 0, 0, 1);
  toolkit::OpenButton(2, toolkit::ButtonNormal, "Cancel", row, colCancel, 0, 0, 1);
  toolkit::OpenButton(3, toolkit::ButtonNormal, "F1: Help", row, colHelp, 0, 0, 1);
}

namespace {
struct ButtonPlace {
  const char* caption;
  int rowOffset;
  int col;
};
template <std::size_t N>
void OpenButtonRow(int row, const std::array<ButtonPlace, N>& buttons) {
  for (std::size_t i = 0; i < N; ++i) {
    // The place in the table decides the button number, so reordering the captions would also
    // change what KeyToFieldIndex and the button actions mean. The first entry becomes the default
    // button.
    const int handle = static_cast<int>(i) + 1;
    toolkit::OpenButton(handle, handle == 1 ? toolkit::ButtonDefault : toolkit::ButtonNormal, buttons[i].caption,
                        row + buttons[i].rowOffset, buttons[i].col, 0, 0, 1);
  }
}
}  // namespace

void OpenSystemEditorButtons(int row) {
  // The constant sets the array size: an entry too many does not compile, but one too few would
  // leave a null caption that is still opened as a button.
  static constexpr std::array<ButtonPlace, SystemEditorButtons> buttons = {{
      {"OK", 0, 5},
      {"Cancel", 0, 14},
      {"F1: Help", 0, 27},
      {"F3: Delete", 0, 42},
      {"Insert: Add", 0, 59},
      {"PageUp: Previous Sys", 2, 3},
      {"PageDown: Next Sys", 2, 31},
      {"Home: Group Info", 2, 57},
  }};
  OpenButtonRow(row, buttons);
}

void OpenGroupEditorButtons(int row) {
  static constexpr std::array<ButtonPlace, GroupEditorButtons> buttons = {{
      {"OK", 0, 2},
      {"Cancel", 0, 9},
      {"F1: Help", 0, 20},
      {"F3: Delete", 0, 33},
      {"Insert: Add", 0, 48},
      {"End: Copy", 0, 64},
      {"PageUp: Previous Grp", 2, 4},
      {"PageDown: Next Grp", 2, 32},
      {"Home: Goto Grp", 2, 58},
  }};
  OpenButtonRow(row, buttons);
}

std::string GroupHeaderText(int headerKind) {
  const ProgrammingData& data = Data();
  const int system = data.CurrentSystem;
  if (headerKind != 0) {
    const int first = StoredGroupRange(data, system).FirstSlot();
    // Turns the slot into a number counted within the system: with the first group in slot 12,
    // slot 14 is group 3. A system without groups, or a current slot just before its first, shows
    // as group 1.
    int n = first == 0 ? 1 : data.CurrentGroup - first + 1;
    if (n == 0) n = 1;
    return " Group" + NumberText(n) + " Of System" + NumberText(system) + " ";
  }
  std::string text = " System" + NumberText(system);
  switch (State().EditSystemType()) {
    case SystemTypeConventional: text += " : CONVENTIONAL "; break;
    case SystemTypeMotorola: text += " : Trunking MOTOROLA "; break;
    case SystemTypeLtr: text += " : Trunking LTR "; break;
    default: break;
  }
  return text;
}

void ShowGroupHeader(int headerKind) {
  const std::string text = GroupHeaderText(headerKind);
  // (76 - length) / 2 to the nearest integer, a half to the even neighbour.
  const int twice = 76 - static_cast<int>(text.size());
  // Division cuts toward zero, so an odd difference has lost a half, and an odd column then moves
  // one further from zero. A text of 21 characters gives 55 / 2 = 27 and becomes 28; one of 19
  // gives 57 / 2 = 28 and stays.
  int col = twice / 2;
  if (twice % 2 != 0 && col % 2 != 0) col += twice > 0 ? 1 : -1;
  toolkit::MouseHidden hidden;
  toolkit::SetWindowCursor(headerKind == 0 ? 0 : 1, col);
  toolkit::PrintInWindow(1, text);
}

int OpenEditorWindow(int row1, int col1, int row2, int col2, int separatorRow, std::string_view title,
                     int titleCol) {
  const int handle = toolkit::GetFreeWindowHandle();
  // With no free handle nothing is opened or drawn; callers have to test for 0 before they place
  // fields.
  if (handle == 0) return 0;
  toolkit::OpenWindow(handle, row1, col1, row2, col2, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  toolkit::DrawWindowSeparator(separatorRow);
  PrintAt(0, titleCol, title);
  return handle;
}

void PrintAt(int row, int col, std::string_view text, int mode) {
  toolkit::MouseHidden hidden;
  toolkit::SetWindowCursor(row, col);
  toolkit::PrintInWindow(mode, text);
}

// The field gives a row a handle for focus and clicks and holds just a blank. The visible value is
// drawn over it with DrawFieldValue, so it has to be printed after this call.
void OpenHolderField(int handle, int row, int col, int length) {
  toolkit::OpenEditField(handle, " ", row, col, 0, 0, length, length);
}

void OpenEditMark(int handle, int row, int col) { toolkit::OpenEditField(handle, " EDIT ", row, col, 0, 0, 6, 6); }

void OpenTypedField(int handle, std::string_view text, int row, int col, int length) {
  toolkit::OpenEditField(handle, text, row, col, 0, 0, length, length);
}

void RefuseWithBox(std::string_view text, int row1, int col1, int row2, int col2, std::string_view caption) {
  platform::Beep();
  toolkit::ShowAlertBox(4, text, row1, col1, row2, col2, caption, "", "");
}

std::string TypedFieldText(int handle) { return TrimBlanks(toolkit::GetEditFieldText(handle)); }

int TypedNumber(std::string_view text) { return TextValue(text); }

// ---- EditorScreen -------------------------------------------------------------

void EditorScreen::Run() {
  leave_ = false;
  while (!leave_) {
    // Asked again on each turn, as the last event may have moved the focus to a row with another
    // kind of input. Both stay 0 while a button has the focus.
    int kind = 0;
    int decimals = 0;
    if (focusField_ != 0) {
      kind = RowInputKind(focusField_);
      decimals = RowDecimalPos(focusField_);
    }
    toolkit::RunDialog(focusButton_, focusField_, kind, decimals);
    HandleEvent(toolkit::GetDialogEvent(toolkit::EventCodeSelector));
  }
}

// On false the focus must stay where it is, so callers return at once and the row keeps its
// highlight. The check comes before the print because it may change the value to be shown.
bool EditorScreen::LeaveRow() {
  if (focusField_ == 0) return true;
  if (!CheckRow(focusField_)) return false;
  PrintRow(DisplayNormal, focusField_);
  return true;
}

// Does not check the row being left; callers run LeaveRow first where that is needed.
void EditorScreen::FocusRow(int field) {
  focusButton_ = 0;
  focusField_ = field;
  PrintRow(DisplayHighlighted, field);
}

void EditorScreen::PressButton(int button) {
  if (button < 1 || button > buttons_) return;
  FindPressedButton(buttons_);
  if (focusField_ != 0) PrintRow(DisplayNormal, focusField_);
  if (ButtonAction(button)) {
    leave_ = true;
    return;
  }
  toolkit::SetButtonState(button, toolkit::ButtonDefault);
  // The screen stays open. When the focus was on a button it goes to the first row, so the print
  // below has a real field to highlight.
  if (focusField_ == 0) {
    focusButton_ = 0;
    focusField_ = 1;
  }
  PrintRow(DisplayHighlighted, focusField_);
}

bool EditorScreen::ButtonAction(int button) {
  switch (button) {
    case 1:
      // The focused row has not been checked yet when OK comes by key or mouse. Row check, OkRules
      // and Store run in this order, so a refusal by either of the first two stores nothing.
      if (focusField_ != 0 && !CheckRow(focusField_)) return false;
      if (!OkRules()) return false;
      Store();
      return true;
    case 2:
      return true;
    case 3:
      if (HelpTopic() > 0) {
        State().ContextCode = HelpTopic();
        ShowHelpFile();
      }
      return false;
    default:
      return false;
  }
}

void EditorScreen::HandleEvent(int event) {
  switch (static_cast<DialogEventCode>(event)) {
    case DialogEventCode::EditFieldClicked: {
      // The clicked field is taken before the row's check, which may run an
      // alert box of its own and so replace the event data.
      const int clicked = toolkit::GetDialogEvent(toolkit::EventEditField);
      if (!LeaveRow()) return;
      FocusRow(clicked);
      break;
    }
    case DialogEventCode::Escape:
      // Leaves like Cancel: the row is not checked and Store is not called.
      leave_ = true;
      break;
    case DialogEventCode::Enter:
      if (focusField_ == 0) {
        PressButton(FindPressedButton(buttons_));
        break;
      }
      if (!LeaveRow()) return;
      // Enter on the last row moves on to OK, so a second Enter confirms the screen.
      if (focusField_ >= rows_) {
        toolkit::SetButtonState(1, toolkit::ButtonDefault);
        focusField_ = 0;
        focusButton_ = 1;
      } else {
        FocusRow(focusField_ + 1);
      }
      break;
    case DialogEventCode::ControlChosen: {
      const int button = toolkit::GetDialogEvent(toolkit::EventControl);
      // The row is not checked here but under OK in ButtonAction, so Cancel and Help still work
      // while a row holds input that would be refused.
      PressButton(button);
      break;
    }
    case DialogEventCode::F1:
      PressButton(3);
      break;
    case DialogEventCode::Tab:
      if (focusField_ != 0) {
        if (!LeaveRow()) return;
        FocusNextButton(focusField_, focusButton_, buttons_, 1, 1);
      } else {
        FocusNextButton(focusField_, focusButton_, buttons_, 1, 1);
        // Tabbing on through the buttons can lead back to a row, which then needs its highlight
        // again.
        if (focusField_ != 0) PrintRow(DisplayHighlighted, focusField_);
      }
      break;
    case DialogEventCode::Up:
    case DialogEventCode::Down:
      if (focusField_ == 0) break;
      if (!LeaveRow()) return;
      {
        int field = focusField_;
        StepFieldValue(event, field, 1, rows_, 1);
        FocusRow(field);
      }
      break;
    case DialogEventCode::Space:
    case DialogEventCode::Plus:
    case DialogEventCode::Minus:
      if (focusField_ != 0) StepRow(focusField_, event);
      break;
    default:
      break;
  }
}

}  // namespace mz
