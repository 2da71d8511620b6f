#pragma once
// The one input loop of every dialog. RunDialog reads the keyboard and the
// mouse for the current window until something happens that the dialog must
// decide on, leaves an event pending and returns; while an edit field has the
// focus it edits the field itself, filtered by the input kind. It never moves
// the focus: the caller does, and calls RunDialog again. GetDialogEvent hands
// over the pending event and its data.

namespace toolkit {

enum class DialogEventCode : int {
  None = 0,
  ControlChosen = 1,     // data: control; area row/column; scroll position
  EditFieldClicked = 2,  // data: edit field
  OtherWindow = 3,       // data: window (only when the current window is not modal)
  CornerBox = 4,
  Resized = 5,
  Enter = 6,
  Tab = 7,
  ShiftTab = 8,
  Escape = 9,
  Up = 10,
  Down = 11,
  Left = 12,
  Right = 13,
  Space = 14,
  Moved = 15,
  Home = 16,
  End = 17,
  PgUp = 18,
  PgDn = 19,
  Menu = 20,  // a menu choice is pending (only when not modal)
  Plus = 21,
  Minus = 22,
  Insert = 23,
  F1 = 30, F2 = 31, F3 = 32, F4 = 33, F5 = 34, F6 = 35, F7 = 36, F8 = 37, F9 = 38, F10 = 39,
  CtrlF10 = 40,
  CtrlP = 41,
  CtrlS = 42,
};

// The character filter of the focused edit field.
enum class InputKind : int {
  None = 0,         // accepts nothing
  Digits = 1,       // overwrite
  Hex = 2,          // overwrite, upper-cased
  FixedPoint = 3,   // digits around a fixed decimal point, overwrite
  Text = 4,         // insert
  TextNoPoint = 5,  // as Text without "."
  FocusOnly = 6,    // no typing; Left/Right/Space/+/- become events
  Name = 7,         // digits, letters, blank and "*", insert
};

// Selectors of GetDialogEvent.
inline constexpr int EventCodeSelector = 0, EventControl = 1, EventEditField = 2, EventWindow = 3,
                     EventAreaRow = 17, EventAreaCol = 18, EventScrollPosition = 19;

// startEditField > 0 focuses that edit field; else startButton > 0 that
// control; else nothing has the focus. decimalPos is for InputKind 3 only.
void RunDialog(int startButton, int startEditField, int inputKind, int decimalPos);
inline void RunDialog(int startButton, int startEditField, InputKind kind, int decimalPos) {
  RunDialog(startButton, startEditField, static_cast<int>(kind), decimalPos);
}

// Selector 0 takes the pending event: the data move to the taken set and the
// code is returned (it stays pending). 1 control, 2 edit field, 3 window,
// 17 area row, 18 area column, 19 scroll position; anything else 0.
int GetDialogEvent(int selector);

constexpr int EventNumber(DialogEventCode code) { return static_cast<int>(code); }
inline DialogEventCode TakeDialogEvent() { return static_cast<DialogEventCode>(GetDialogEvent(EventCodeSelector)); }

}  // namespace toolkit
