#pragma once
// What every programming-data editor shares: the field labels of all sixteen
// editor screens, the ways of showing a stored integer as text, stepping with
// wrap-around, the fixed button rows and header line of the system and group
// editors, and EditorScreen, the one dialog loop the editors run on.
//
// Every editor is a modal window with one field per row (row number = edit
// field handle = label field number) and a row of push buttons. Editors work
// on work copies (State().SystemEdit, GroupEdit, CommonDataEdit, AniCodeEdit,
// RadioConfigTable) and store them into Data() only when OK is accepted.
// Coordinates are window-relative (inner area, from 1) throughout.

#include <optional>
#include <string>
#include <string_view>

#include "toolkit/dialog.h"

namespace mz {

// The screen whose labels DrawFieldLabel prints.
enum class FieldLabelPage : int {
  CommonData = 1,
  Scan = 2,
  DtmfAni = 3,
  ConvSystem = 4,
  MotorolaSystem = 5,
  MotorolaAdvanced = 6,
  ControlChannels = 7,    // CH 01 - CH 10
  LtrSystem = 8,
  LtrAdvanced = 9,
  RepeaterChannels = 10,  // CH 01 - CH 20
  ConvGroup = 11,         // fields 9/10 read "RX Tone"/"TX Tone" or "DCS Code" by State().GroupEdit
  MotorolaGroup = 12,
  LtrGroup = 13,
  TxTimeout = 14,
  ConvAdvanced = 15,
  RadioConfiguration = 16,  // fields s and s + 10 share the label "System" + number of s
};

// How DrawFieldValue turns a stored integer into text (see FieldValueText).
enum class FieldValueKind : int {
  Number = 1,           // number text + one blank: " 12 "
  Nothing = 2,          // prints nothing (just the clearing blanks)
  ConnectTone = 3,      // 0-7: ToneSubsetTexts(value + 1)
  LetterCode = 4,       // 0: three blanks; 1-14: LetterCodeTexts(value)
  EnableDisable = 5,    // 0 " DISABLE ", other " ENABLE "
  BusyHome = 6,         // 0 " BUSY ", other " HOME "
  ToneType = 7,         // 0-3: " NO TONE ", " CTCSS ", " DCS ", " DCS INVERT "
  SystemType = 8,       // 0-2: SystemTypeNames(value + 1)
  CtcssTone = 9,        // 1-58: CtcssToneTexts(value)
  DcsCode = 10,         // 1-104: DcsCodeTexts(value) + three blanks
  None = 11,            // " NONE " whatever the value
  HalfSeconds = 12,     // 0-255 halves: 3 -> " 1.5 ", 0 -> " 0.0 "
  AniMode = 13,         // 0-3: AniModeTexts(value + 1)
  AniTiming = 14,       // 0-8: AniTimingTexts(value + 1)
  DataRate = 15,        // 1-41: value - 21 signed: " -20 " .. " 0 " .. " +20 "
  DispatchNetwork = 16, // 0 " DISPATCH ", other " NETWORK "
  Blank = 17,           // prints nothing
  Continuous = 18,      // " CONTINUOUS " whatever the value
  ScanInterval = 19,    // 0 " DISABLE ", 1-6 " 10 " .. " 60 "
};

// Display modes of DrawFieldLabel and DrawFieldValue.
inline constexpr int DisplayNormal = 1;
inline constexpr int DisplayHighlighted = 2;

// Help topics (ContextCode values) of the editor screens.
namespace help_topic {
inline constexpr int CommonData = 3;
inline constexpr int TxTimeout = 4;
inline constexpr int DtmfAni = 5;
inline constexpr int Scan = 6;
inline constexpr int MotorolaAdvanced = 8;
inline constexpr int ConvLtrAdvanced = 9;
inline constexpr int ControlChannels = 10;
inline constexpr int RepeaterChannels = 11;
inline constexpr int SystemEditors = 12;
inline constexpr int ConvGroups = 15;
inline constexpr int MotorolaLtrGroups = 16;
}  // namespace help_topic

// ---- Labels ---------------------------------------------------------------

// Where a field's label stands and what it reads. text is empty for a field
// without a label (the position is still set); printMode is PrintInWindow's.
struct FieldLabelPlace {
  int row = 0, col = 0;
  int printMode = 1;
  std::string text;
};
// The label table of all sixteen pages; nothing for a page or field outside
// the table's positions.
std::optional<FieldLabelPlace> FieldLabelAt(int page, int field);

// Prints field's label of page at its place in the current window, normal
// (mode 1) or highlighted (mode 2: the window's text colours exchanged). A
// field without a label only sets the print position. Mouse pointer hidden.
void DrawFieldLabel(int mode, int page, int field);
inline void DrawFieldLabel(int mode, FieldLabelPage page, int field) {
  DrawFieldLabel(mode, static_cast<int>(page), field);
}

// ---- Values ---------------------------------------------------------------

// The text of value in kind; "" where the kind's table has no text for it.
std::string FieldValueText(int kind, int value);
inline std::string FieldValueText(FieldValueKind kind, int value) {
  return FieldValueText(static_cast<int>(kind), value);
}

// Clears width + 2 cells at (row, col) of the current window, then prints
// the value's text there, normal or highlighted. Mouse pointer hidden.
void DrawFieldValue(int mode, int kind, int row, int col, int width, int value);
inline void DrawFieldValue(int mode, FieldValueKind kind, int row, int col, int width, int value) {
  DrawFieldValue(mode, static_cast<int>(kind), row, col, width, value);
}

// Steps value by a dialog event with wrap-around: Up, Left and "-" subtract
// step (below min gives max); Down, Right, Space and "+" add it (above max
// gives min); any other event leaves it. Also moves a focus index over the
// rows (min 1, max rows, step 1).
void StepFieldValue(int event, int& value, int min, int max, int step);
inline void StepFieldValue(toolkit::DialogEventCode event, int& value, int min, int max, int step) {
  StepFieldValue(static_cast<int>(event), value, min, max, step);
}

// Prints the text of edit field handle at (row, col) in print mode 1, in the
// window's normal colours: a typed field shown plain once the focus leaves it.
void ShowFieldValue(int handle, int row, int col);

// ---- Buttons and header -----------------------------------------------------

// Sets button to FindPressedButton(9) for a group editor (editorKind not 0)
// or FindPressedButton(8) for a system editor (editorKind 0), then to the
// button that key (a dialog event) stands for: Home, End (group only), PgUp,
// PgDn, Insert, F1, F3. Other keys keep FindPressedButton's answer.
void KeyToFieldIndex(int editorKind, int key, int& button);

// Push buttons 1 "OK" (state 2), 2 "Cancel", 3 "F1: Help" on window row row.
void PlaceEditorButtons(int row, int colOK, int colCancel, int colHelp);
// The eight buttons of the system editors: OK, Cancel, F1: Help, F3: Delete,
// Insert: Add on row; PageUp: Previous Sys, PageDown: Next Sys, Home: Group
// Info on row + 2.
void OpenSystemEditorButtons(int row);
// The nine buttons of the group editors: OK, Cancel, F1: Help, F3: Delete,
// Insert: Add, End: Copy on row; PageUp: Previous Grp, PageDown: Next Grp,
// Home: Goto Grp on row + 2.
void OpenGroupEditorButtons(int row);
inline constexpr int SystemEditorButtons = 8;
inline constexpr int GroupEditorButtons = 9;

// The header text: " System n : <type> " (headerKind 0, on the frame line,
// row 0) or " Group n Of System s " (headerKind not 0, row 1).
std::string GroupHeaderText(int headerKind);
// Prints GroupHeaderText centred in the current window (column
// (76 - length) / 2, halves to even).
void ShowGroupHeader(int headerKind);

// ---- Small screen helpers ---------------------------------------------------

// Opens a modal editor window at a free handle (text and frame 0 on 7,
// highlight 15, single border, nothing else), draws the separator and prints
// title at (0, titleCol). Returns the handle (0 when none was free).
int OpenEditorWindow(int row1, int col1, int row2, int col2, int separatorRow, std::string_view title,
                     int titleCol);
// PrintInWindow(mode, text) at (row, col) of the current window.
void PrintAt(int row, int col, std::string_view text, int mode = 1);
// A holder field for a stepped or toggled row: one blank, visible and maximum
// length length, window colours.
void OpenHolderField(int handle, int row, int col, int length);
// The " EDIT " mark of a row that opens a sub-screen (length 6).
void OpenEditMark(int handle, int row, int col);
// A typed field holding text, visible and maximum length length.
void OpenTypedField(int handle, std::string_view text, int row, int col, int length);
// A refused entry: beep, then the one-button box ShowAlertBox(4, text,
// row1, col1, row2, col2, caption, "", "").
void RefuseWithBox(std::string_view text, int row1, int col1, int row2, int col2, std::string_view caption = "OK");
// The text of a typed field, trimmed of blanks at both ends.
std::string TypedFieldText(int handle);
// The value of a typed number text (blank-trimmed): its number, rounded.
int TypedNumber(std::string_view text);

// ---- The dialog loop --------------------------------------------------------

// The loop every editor runs: RunDialog on the focused row or button, the
// event taken and acted on as the screens share it. A screen derives from
// it, says how to print, check and step its rows and what its buttons do,
// and overrides HandleEvent for the keys that are its own (calling
// EditorScreen::HandleEvent for the rest).
//
// focusButton/focusField are the screen's focus pair (SysFocusOnButton /
// SysFocusIndex or FocusOnButton / FocusIndex); exactly one is nonzero.
class EditorScreen {
 public:
  EditorScreen(int& focusButton, int& focusField, int rows, int buttons)
      : focusButton_(focusButton), focusField_(focusField), rows_(rows), buttons_(buttons) {}
  virtual ~EditorScreen() = default;
  EditorScreen(const EditorScreen&) = delete;
  EditorScreen& operator=(const EditorScreen&) = delete;

  // Loops until the leave flag is set.
  void Run();

 protected:
  // Input kind of a field row for RunDialog (6 for stepped/toggled rows).
  virtual int RowInputKind(int /*field*/) { return 6; }
  // Decimal position for RunDialog (input kind 3 only).
  virtual int RowDecimalPos(int /*field*/) { return 0; }
  // Prints a row's label and value in mode 1 or 2. A typed row in mode 2
  // needs only its label (RunDialog shows the field inverse). Also called
  // with the handle of an extra field (an " EDIT " mark) that was clicked:
  // print nothing then.
  virtual void PrintRow(int mode, int field) = 0;
  // The row's check on leaving it; a failure has beeped and shown its box.
  virtual bool CheckRow(int /*field*/) { return true; }
  // Space, "+" or "-" on a field row (already known to have the focus).
  virtual void StepRow(int /*field*/, int /*event*/) {}
  // The press of button b (1-based). Return true when the screen ends.
  // Default: 1 OK runs CheckRow on the focused row and then OkRules, and on
  // success Store; 2 Cancel ends; 3 shows help topic HelpTopic() if > 0.
  virtual bool ButtonAction(int button);
  virtual bool OkRules() { return true; }
  virtual void Store() {}
  virtual int HelpTopic() { return 0; }
  // One event with the focus as it stands; the default is the shared table.
  virtual void HandleEvent(int event);

  // Leaving the focused row: CheckRow, then on success PrintRow(1). Returns
  // whether it was accepted (the focus stays where it was if not).
  bool LeaveRow();
  // Press button b: reset the highlighted button (FindPressedButton), print
  // the focused row normal, ButtonAction; when the screen goes on, b goes
  // back to state 2, the focus to field 1 if a button had it, and the
  // focused row is printed highlighted. b outside 1..buttons does nothing.
  void PressButton(int button);
  // Gives field the focus (focus button 0) and prints it highlighted.
  void FocusRow(int field);

  int& focusButton_;
  int& focusField_;
  int rows_;
  int buttons_;
  bool leave_ = false;
};

}  // namespace mz
