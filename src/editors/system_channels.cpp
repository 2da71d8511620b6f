// The control channels of a MOTOROLA system and the repeater channels of an
// LTR system: FCC channel codes in a grid of five rows, with the F4 code
// checker and, for repeaters, the Interconnect and Network marks.

#include "editors/system_channels.h"

#include <string>

#include "editors/editor_framework.h"
#include "editors/fcc_checker.h"
#include "main/fcc_code.h"
#include "main/fixed_text.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

// Marks are bits added to a channel's flags word, whose lowest bit (1) CheckRow sets for a channel
// that has a code. A code with both marks therefore holds 1 + 2 + 4 = 7.
constexpr int InterconnectMark = 2;
constexpr int NetworkMark = 4;
constexpr int CodeLength = 3;

// What differs between the two screens. channels is the number of edit fields, and repeater also
// decides the column spacing, the Tab order and whether flags are loaded, drawn and stored.
struct ChannelLayout {
  bool repeater;
  int channels;
  FieldLabelPage page;
  int row1, col1, row2, col2;
  int separatorRow;
  const char* heading;
  int headingCol;
  int buttonRow, okCol, cancelCol, helpCol;
  int helpTopic;
  const char* refusal;
};

const ChannelLayout ControlLayout = {
    .repeater = false,
    .channels = 10,
    .page = FieldLabelPage::ControlChannels,
    .row1 = 7, .col1 = 30, .row2 = 20, .col2 = 70,
    .separatorRow = 13,
    .heading = "Please enter the Control FCC code for:",
    .headingCol = 2,
    .buttonRow = 14, .okCol = 5, .cancelCol = 15, .helpCol = 29,
    .helpTopic = help_topic::ControlChannels,
    .refusal = "Invalid Control Channel,|Control ID range: 1-602,604-830",
};
const ChannelLayout RepeaterLayout = {
    .repeater = true,
    .channels = 20,
    .page = FieldLabelPage::RepeaterChannels,
    .row1 = 6, .col1 = 8, .row2 = 21, .col2 = 78,
    .separatorRow = 15,
    .heading = "Please enter the Repeater FCC code for:",
    .headingCol = 16,
    .buttonRow = 16, .okCol = 16, .cancelCol = 31, .helpCol = 50,
    .helpTopic = help_topic::RepeaterChannels,
    .refusal = "Invalid Repeater ID,|Repeater ID range: 1-602,604-830",
};

// A code as its field shows it: three digits with zeros in front, one blank
// for a blank channel.
std::string CodeText(int code) {
  // Zero stands for a blank channel, so it must not be padded: 7 becomes "007", but 0 becomes a
  // single blank.
  if (code == 0) return " ";
  std::string digits = NumberTextTrimmed(code);
  if (digits.size() < CodeLength) digits.insert(0, CodeLength - digits.size(), '0');
  return digits;
}

// "CH 01" ... "CH 20": the channel number in two digits.
std::string ChannelName(int channel) {
  std::string number = std::to_string(channel);
  if (number.size() < 2) number.insert(0, 1, '0');
  return "CH " + number;
}

// One screen for both lists. Edit copies the record into the work lists and opens the fields from
// them, CheckRow writes each typed code back there, and Store copies the lists to the record.
// Until Store runs, the record keeps its old channels.
class ChannelScreen final : public EditorScreen {
 public:
  explicit ChannelScreen(const ChannelLayout& layout)
      : EditorScreen(State().FocusOnButton, State().FocusIndex, layout.channels, 3), layout_(layout) {}

  void Edit();

 private:
  // Fields are numbered from 1 down columns of five. Field 7 is second in the second column: row 4
  // + 6 % 5 = 5, and column 27 for repeaters or 29 for control channels.
  int FieldRow(int f) const { return 4 + (f - 1) % 5; }
  int FieldCol(int f) const {
    const int column = (f - 1) / 5;
    return layout_.repeater ? 10 + 17 * column : 11 + 18 * column;
  }
  // References into the work copy, so an assignment through Code or Flags changes
  // State().SystemEdit at once. The index is the field number, starting at 1.
  int& Code(int f) { return State().SystemEdit.SystemChannels[f]; }
  int& Flags(int f) { return State().SystemEdit.SystemChannelFlags[f]; }

  int RowInputKind(int) override { return 1; }
  void PrintRow(int mode, int field) override;
  bool CheckRow(int field) override;
  void Store() override;
  int HelpTopic() override { return layout_.helpTopic; }
  void HandleEvent(int event) override;

  void PrintFixedTexts();
  void PrintKeyName(int row, int col, const char* name);
  void DrawMark(int f);
  int NextInTabOrder(int f) const;  // 0: on to the buttons
  void CheckFccCodeKey();
  void ToggleMark(int mark);

  // Held by reference, so the layout must outlive the screen; the two constant layouts do.
  const ChannelLayout& layout_;
  bool interconnectAllowed_ = false;
};

void ChannelScreen::Edit() {
  ProgrammingData& d = Data();
  const SystemRecord& record = d.Systems[d.CurrentSystem];
  SystemRecord& scratch = State().SystemEdit;
  // Flags are copied for repeaters only; the control screen neither loads nor stores them.
  for (int f = 1; f <= rows_; ++f) {
    scratch.SystemChannels[f] = record.SystemChannels[f];
    if (layout_.repeater) scratch.SystemChannelFlags[f] = record.SystemChannelFlags[f];
  }

  const int handle = toolkit::GetFreeWindowHandle();
  if (handle == 0) return;
  toolkit::OpenWindow(handle, layout_.row1, layout_.col1, layout_.row2, layout_.col2, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1,
                      "");
  toolkit::DrawWindowSeparator(layout_.separatorRow);
  PrintFixedTexts();
  for (int f = 1; f <= rows_; ++f) OpenTypedField(f, CodeText(Code(f)), FieldRow(f), FieldCol(f), CodeLength);
  if (layout_.repeater) {
    for (int f = 1; f <= rows_; ++f) DrawMark(f);
    // The ID comes from the work copy, so one not yet stored in the record counts too. Blank, "0",
    // "00" and "000" all mean there is no ID.
    const std::string id = scratch.InterconnectId().Trimmed();
    interconnectAllowed_ = !(id.empty() || id == "0" || id == "00" || id == "000");
  }
  PlaceEditorButtons(layout_.buttonRow, layout_.okCol, layout_.cancelCol, layout_.helpCol);
  focusButton_ = 0;
  focusField_ = 1;
  DrawFieldLabel(DisplayHighlighted, layout_.page, 1);
  Run();
  toolkit::CloseWindow(handle);
}

void ChannelScreen::PrintFixedTexts() {
  PrintAt(2, layout_.headingCol, layout_.heading);
  if (!layout_.repeater) {
    // One string names two channels, r and r + 5, because both stand on window row r + 3, the row
    // FieldRow gives for either.
    for (int r = 1; r <= 5; ++r) {
      PrintAt(r + 3, 3, ChannelName(r) + " :           " + ChannelName(r + 5) + " :");
    }
    PrintAt(11, 5, "[  ] : Check the FCC code");
    PrintKeyName(11, 6, "F4");
    return;
  }
  for (int f = 1; f <= rows_; ++f) PrintAt(FieldRow(f), 3 + 17 * ((f - 1) / 5), ChannelName(f) + ":");
  PrintAt(11, 13, "[  ]    : Check the FCC code");
  PrintAt(12, 13, "[  ]    : Interconnect Enabled/Disabled");
  PrintAt(13, 13, "[  ]    : Network Enabled/Disabled");
  PrintKeyName(11, 14, "F4");
  PrintKeyName(12, 14, "F6");
  PrintKeyName(13, 14, "F7");
}

// The colour belongs to the window, not to the single print, so the old pair is saved first and
// put back after. Otherwise all later text in this window would take the key colour.
void ChannelScreen::PrintKeyName(int row, int col, const char* name) {
  const toolkit::WindowRecord* w = toolkit::CurrentWindowRecord();
  if (w == nullptr) return;
  const int fore = w->TextFore, back = w->TextBack;
  if (State().ColorMonitor != 0) {
    toolkit::SetWindowTextColor(4, 7);
  } else {
    toolkit::SetWindowTextColor(15, 0);
  }
  PrintAt(row, col, name);
  toolkit::SetWindowTextColor(fore, back);
}

// The five places behind the code are blanked first, since a mark can shrink from "(IN)" to "(I)"
// or vanish. Flags of 0 (blank channel) or 1 (code without marks) print nothing more.
void ChannelScreen::DrawMark(int f) {
  const int col = FieldCol(f) + CodeLength;
  PrintAt(FieldRow(f), col, "     ");
  const int flags = Flags(f);
  if (flags <= 1) return;
  std::string mark = "(";
  if ((flags & InterconnectMark) != 0) mark += "I";
  if ((flags & NetworkMark) != 0) mark += "N";
  PrintAt(FieldRow(f), col, mark + ")");
}

void ChannelScreen::PrintRow(int mode, int field) {
  if (field < 1 || field > rows_) return;
  DrawFieldLabel(mode, layout_.page, field);
  if (mode == DisplayNormal) ShowFieldValue(field, FieldRow(field), FieldCol(field));
}

bool ChannelScreen::CheckRow(int field) {
  if (field < 1 || field > rows_) return true;
  const std::string text = TrimLeft(toolkit::GetEditFieldText(field));
  bool accepted = true;
  // An emptied field is valid and means a blank channel, so it never reaches the range check.
  if (text.empty()) {
    Code(field) = 0;
  } else {
    // A refused code stays in the list: it is checked again when the field
    // is left, and the field keeps the focus until then.
    Code(field) = TypedNumber(text);
    accepted = FccCodeIsValid(Code(field));
    if (!accepted) RefuseWithBox(layout_.refusal, 9, 27, 12, 78);
  }
  if (layout_.repeater) {
    // Clearing a code drops its marks, while changing one keeps them: flags 3 stay 3 for a new
    // code and become 0 for a blank. This is done for a refused code too, but the mark is redrawn
    // only once the code is accepted.
    Flags(field) = Code(field) == 0 ? 0 : Flags(field) | 1;
    if (accepted) DrawMark(field);
  }
  return accepted;
}

void ChannelScreen::Store() {
  ProgrammingData& d = Data();
  SystemRecord& record = d.Systems[d.CurrentSystem];
  for (int f = 1; f <= rows_; ++f) {
    if (layout_.repeater) {
      // Catches a blank channel whose flags came that way from the record and whose field was
      // never checked, so no mark is stored without a code.
      if (Code(f) == 0) Flags(f) = 0;
      record.SystemChannelFlags[f] = Flags(f);
    }
    record.SystemChannels[f] = Code(f);
  }
}

// Control channels go 1, 6, 2, 7 and so on to 5, 10, then the buttons. Repeaters go 1, 6, 11, 16,
// then 2, and end with 5, 10, 15, 20.
int ChannelScreen::NextInTabOrder(int f) const {
  // Down the columns' first rows, then their second rows, and so on.
  if (!layout_.repeater) {
    if (f <= 5) return f + 5;
    if (f <= 9) return f - 4;
    return 0;
  }
  if (f == 16) return 2;
  if (f >= 17 && f <= 19) return f - 14;
  if (f == 20) return 0;
  return f + 5;
}

void ChannelScreen::CheckFccCodeKey() {
  // The checker needs a place in the toolkit's field table, which the
  // twenty repeater fields fill: field 1 makes room while it runs and
  // stays readable as plain text.
  const std::string saved = toolkit::GetEditFieldText(1);
  toolkit::CloseEditField(1);
  PrintAt(FieldRow(1), FieldCol(1), saved);
  CheckFccCode();
  // Field 1 is reopened before the found code is placed, so that if it has the focus itself, the
  // code replaces the old text and not the other way round.
  OpenTypedField(1, saved.empty() ? " " : saved, FieldRow(1), FieldCol(1), CodeLength);
  const std::string& found = State().Kbd;
  // With the focus on a button there is no field to fill, and the result is dropped. A short
  // result is padded, "45" to "045". It enters the work list only when CheckRow next reads the
  // field.
  if (!found.empty() && focusField_ > 0) {
    std::string code = found;
    if (code.size() < CodeLength) code.insert(0, CodeLength - code.size(), '0');
    OpenTypedField(focusField_, code, FieldRow(focusField_), FieldCol(focusField_), CodeLength);
  }
}

void ChannelScreen::ToggleMark(int mark) {
  const int f = focusField_;
  // CheckRow runs first because Code still holds the value from before the latest typing. A
  // refused or blank code can't take a mark.
  if (!CheckRow(f) || Code(f) == 0) return;
  if (mark == InterconnectMark && !interconnectAllowed_) {
    RefuseWithBox("Please enter Interconnect ID before|marking any interconnect channel", 9, 35, 13, 78);
  } else {
    // The exclusive or flips one mark and leaves the other bits alone: flags 1 become 3 with
    // Interconnect, 7 with Network added, and 5 when Interconnect is taken off again.
    Flags(f) ^= mark;
  }
  DrawMark(f);
}

// Cases that return are finished here; those that break go on to the shared handler, as Enter and
// Tab do when a button has the focus.
void ChannelScreen::HandleEvent(int event) {
  const bool onField = focusField_ >= 1 && focusField_ <= rows_;
  switch (static_cast<DialogEventCode>(event)) {
    case DialogEventCode::Enter:
      if (!onField) break;
      if (!LeaveRow()) return;
      // Enter walks the fields in number order, unlike Tab, and goes from the last one to the
      // first button. Field 0 then means that no field has the focus.
      if (focusField_ == rows_) {
        FindPressedButton(3);
        toolkit::SetButtonState(1, toolkit::ButtonDefault);
        focusButton_ = 1;
        focusField_ = 0;
      } else {
        FocusRow(focusField_ + 1);
      }
      return;
    case DialogEventCode::Tab:
      if (!onField) break;
      if (!LeaveRow()) return;
      if (const int next = NextInTabOrder(focusField_); next != 0) {
        FocusRow(next);
      } else {
        FocusNextButton(focusField_, focusButton_, 3, 1, 1);
      }
      return;
    case DialogEventCode::F4:
      CheckFccCodeKey();
      return;
    case DialogEventCode::F6:
      // On the control screen F6 and F7 are swallowed, not passed on to the shared handler.
      if (layout_.repeater && onField) ToggleMark(InterconnectMark);
      return;
    case DialogEventCode::F7:
      if (layout_.repeater && onField) ToggleMark(NetworkMark);
      return;
    default:
      break;
  }
  EditorScreen::HandleEvent(event);
}

void RunChannels(const ChannelLayout& layout) {
  ChannelScreen screen(layout);
  screen.Edit();
}

}  // namespace

void EditControlChannels() { RunChannels(ControlLayout); }
void EditRepeaterChannels() { RunChannels(RepeaterLayout); }

}  // namespace mz
