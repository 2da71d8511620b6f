#pragma once
// The controls of a window (push buttons, check boxes, option buttons,
// invisible click areas, scroll bars) and its edit fields, each named by a
// small handle that the caller chooses. They belong to the window that was
// current when they were opened and are looked up only among the current
// window's, so every dialog numbers its buttons and fields afresh. Positions
// are relative to the window's inner area, from 1.

#include <string>
#include <string_view>

#include "platform/one_based.h"

namespace toolkit {

inline constexpr int MaxControls = 50;
inline constexpr int MaxEditFields = 20;
inline constexpr int CaptionLength = 30;
inline constexpr int EditTextLength = 255;

enum class ControlKind : int {
  PushButton = 1,
  CheckBox = 2,
  OptionButton = 3,
  Area = 4,          // reports the press, with the cell within it
  ReleaseArea = 5,   // reports the release
  VerticalScrollBar = 6,
  HorizontalScrollBar = 7,
};

// Push button states.
inline constexpr int ButtonNormal = 1, ButtonDefault = 2, ButtonPressed = 3;

struct ControlRecord {
  int Handle = -1;  // -1 in a free entry
  int Window = -1;
  std::string Caption = std::string(CaptionLength, ' ');
  // Push button 1 normal, 2 default, 3 pressed; check/option 1 off, 2 on;
  // scroll bar the thumb position, 1 to the bar's length.
  int State = 0;
  int Spare = 0;
  int Row1 = 0, Col1 = 0, Row2 = 0, Col2 = 0;
  int Kind = 0;
};

struct EditFieldRecord {
  int Handle = 0;  // 0 in a free entry
  int Window = 0;
  std::string Text = std::string(EditTextLength, ' ');  // the value ends at the first code 0
  int Fore = 0, Back = 0;
  int Row = 0, Col = 0;
  int VisibleLength = 0;
  int MaxLength = 0;
};

// Entries 1..count are in use, in the order of opening.
using ControlTable = platform::Table<ControlRecord, MaxControls>;
using EditFieldTable = platform::Table<EditFieldRecord, MaxEditFields>;
ControlTable& Controls();
int ControlCount();
EditFieldTable& EditFields();
int EditFieldCount();
// Empties both tables (part of InitWindows).
void ClearControlTables();

void OpenButton(int handle, int state, std::string_view caption, int row1, int col1, int row2, int col2, int kind);
void CloseButton(int handle);  // 0: all of the current window's, last opened first
int GetButtonState(int handle);  // 0 if not found
void SetButtonState(int handle, int state);
void DrawButton(int handle);
void ToggleButton(int handle);
int FindButtonSlot(int handle);     // table entry in the current window, 0 if none
int FindEditFieldSlot(int handle);  // likewise

// fore and back both 0 take the window's frame colours.
void OpenEditField(int handle, std::string_view text, int row, int col, int fore, int back, int visibleLength,
                   int maxLength);
void CloseEditField(int handle);  // 0: all of the current window's, last opened first
// The text up to its first code 0 (all 255 characters if none); "" if not found.
std::string GetEditFieldText(int handle);

}  // namespace toolkit
