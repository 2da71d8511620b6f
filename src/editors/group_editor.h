#pragma once
// The group editors: the groups of one system are edited one at a time in
// the editor of the system's kind, opened from the system editors' "Group
// Information" row (or Home) with Data().CurrentSystem and
// Data().CurrentGroup set. Each editor works on State().GroupEdit, stores
// the group shown into Data().Groups on OK and before a step, an add or a
// copy from it, and can step to the previous or next group, go to a group by
// its number, add, delete and copy groups. Both ways out rebuild the group
// ranges and update the status line; CurrentGroup is left at the group shown
// last. Focus pair: State().FocusOnButton / State().FocusIndex.
//
// GroupEditorScreen is the frame the three share: the loading of a group,
// the header, the nine buttons and their actions, and the dialog loop.

#include <string>

#include "editors/conventional_group_editor.h"
#include "editors/editor_framework.h"
#include "editors/ltr_group_editor.h"
#include "editors/motorola_group_editor.h"
#include "main/shared_data.h"

namespace mz {

class GroupEditorScreen : public EditorScreen {
 public:
  // Opens the window, loads the group shown, runs the dialog loop until OK,
  // Cancel or Esc, and closes the window.
  void Edit();

 protected:
  // fields rows on label page page; the buttons open on buttonRow.
  GroupEditorScreen(int fields, FieldLabelPage page, int helpTopic, int buttonRow);

  // ---- What each kind says -------------------------------------------------
  // Window and its fixed texts: labels, hints. Returns the window handle.
  virtual int OpenFrame() = 0;
  // GroupEdit holds the group shown with its tag; take the kind's defaults
  // (from the slot before it where the kind says so).
  virtual void LoadKindFields(int n) = 0;
  // Opens the edit fields of the group loaded and prints every row in mode 1.
  virtual void OpenFields() = 0;
  // The store check; a failure has shown its box.
  virtual bool StoreCheck() = 0;
  // The kind's fields of GroupEdit into the slot (owner and tag are done).
  virtual void StoreKindFields(GroupRecord& group) = 0;
  // Leaving the focused field: its check and, when accepted, the field
  // printed normal. The MOTOROLA editor lets the focus move on anyway.
  virtual bool LeaveField();
  // Where Enter goes from field f; 0 for the "OK" button.
  virtual int EnterTarget(int f) { return f < fields_ ? f + 1 : 0; }
  // Where Up (event 10) or Down (11) goes from field f.
  virtual int UpDownTarget(int f, int event);
  // The kind's own events (Space, +, -, Left, Right, F4, Ctrl-S).
  virtual void KindEvent(int /*event*/) {}

  // ---- Shared pieces -------------------------------------------------------
  // A modal window with the editors' colours and an empty title, and its
  // separator line; the handle, or 0 when none is free.
  static int OpenGroupWindow(int row1, int col1, int row2, int col2, int separatorRow);
  // The position of the group shown in its system (1 when it has no groups).
  static int GroupNumber();
  // Loads Groups(CurrentGroup) into GroupEdit and shows it; the field
  // FocusIndex (when set) gets the focus.
  void LoadGroup();
  // The "[  ] : Check the FCC code" hint with "F4" in its brackets.
  static void PrintF4Hint(int row, int col);
  // F4: runs the FCC code checker; its code goes into field codeField
  // (at row, col, length 3) when that field has the focus. The tag field
  // (row 3, column tagCol) is put aside meanwhile.
  void CheckFccCodeInto(int codeField, int row, int col, int tagCol);
  // A text field's text as its edit field shows it: trailing blanks
  // removed, one blank when empty.
  static std::string FieldText(std::string_view text);
  // The digits of a number, or one blank for 0.
  static std::string NumberFieldText(int value);

  bool CheckRow(int field) override = 0;
  void PrintRow(int mode, int field) override = 0;
  void HandleEvent(int event) override;
  bool ButtonAction(int button) override;
  int HelpTopic() override { return helpTopic_; }

  int fields_;
  FieldLabelPage page_;

 private:
  // The button press of the group editors: the focused field un-highlighted,
  // the action, and unless the editor ends the button back in state 2 and
  // the focus on a field.
  void Press(int button);
  // The store check and the store of the group shown.
  bool CheckAndStore();
  void StoreShown();

  int helpTopic_;
  int buttonRow_;
};

}  // namespace mz
