// The frame the three group editors share: the loading of a group with the
// defaults of the group before it, the header, the nine buttons and their
// actions, and the dialog loop around the kind's own fields.

#include "editors/group_editor.h"

#include <algorithm>

#include "editors/fcc_checker.h"
#include "editors/group_copy.h"
#include "editors/radio_configuration.h"
#include "main/group_layout.h"
#include "main/help_texts.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace mz {

using toolkit::DialogEventCode;

// The field count goes to the base and is also kept here, because EnterTarget and UpDownTarget use
// it as their upper bound. The help topic and the button row are only kept until ButtonAction and
// Edit need them.
GroupEditorScreen::GroupEditorScreen(int fields, FieldLabelPage page, int helpTopic, int buttonRow)
    : EditorScreen(State().FocusOnButton, State().FocusIndex, fields, GroupEditorButtons),
      fields_(fields),
      page_(page),
      helpTopic_(helpTopic),
      buttonRow_(buttonRow) {}

void GroupEditorScreen::Edit() {
  // Only a slot of the table can be shown (the system editor makes sure a
  // slot is free for a system's first group).
  if (!platform::Table<GroupRecord, MaxGroups>::Contains(Data().CurrentGroup)) return;
  // The window has to exist before labels, fields and buttons are drawn; a handle of 0 ends the
  // editor before the work copy is touched.
  const int window = OpenFrame();
  if (window == 0) return;
  // Set before LoadGroup, which highlights a row only when focusField_ is above 0.
  focusField_ = 1;
  LoadGroup();
  OpenGroupEditorButtons(buttonRow_);
  Run();
  toolkit::CloseWindow(window);
}

int GroupEditorScreen::OpenGroupWindow(int row1, int col1, int row2, int col2, int separatorRow) {
  const int window = toolkit::GetFreeWindowHandle();
  if (window == 0) return 0;
  toolkit::OpenWindow(window, row1, col1, row2, col2, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  toolkit::DrawWindowSeparator(separatorRow);
  return window;
}

int GroupEditorScreen::GroupNumber() {
  const ProgrammingData& data = Data();
  // Slots count from 1, so a first slot of 0 means the system has no stored groups. With a first
  // slot of 12 and CurrentGroup at 14, the group shown is number 14 - 12 + 1 = 3.
  const int first = StoredGroupRange(data, data.CurrentSystem).FirstSlot();
  if (first == 0) return 1;
  return data.CurrentGroup - first + 1;
}

void GroupEditorScreen::LoadGroup() {
  ProgrammingData& data = Data();
  // A slot outside the table can only come from damaged data; the editor
  // shows the nearest one rather than stop.
  data.CurrentGroup = std::clamp(data.CurrentGroup, 1, MaxGroups);
  const int n = GroupNumber();
  GroupRecord& edit = State().GroupEdit;
  // This is a copy: edits stay in GroupEdit until StoreShown writes them back, and loading another
  // group overwrites whatever was not stored.
  edit = data.Groups[data.CurrentGroup];
  if (edit.GroupTag.Trimmed().empty()) edit.GroupTag = "GRP" + NumberText(n);
  LoadKindFields(n);
  // The header is centred, so a shorter one (group 1 after group 100) would
  // leave a letter of the last one standing beside it.
  PrintAt(1, 1, std::string(76, ' '));
  ShowGroupHeader(1);
  OpenFields();
  // OpenFields prints the rows in normal mode, so the highlight has to come after it. With
  // focusField_ at 0 no row is highlighted.
  if (focusField_ > 0) {
    focusButton_ = 0;
    PrintRow(DisplayHighlighted, focusField_);
  }
}

void GroupEditorScreen::PrintF4Hint(int row, int col) {
  PrintAt(row, col, "[  ] : Check the FCC code");
  if (State().ColorMonitor != 0) {
    toolkit::SetWindowTextColor(4, 7);
  } else {
    toolkit::SetWindowTextColor(15, 0);
  }
  // Overprints the two blanks between the brackets, hence col + 1. The colours are put back
  // afterwards so that later text does not take on those of the key name.
  PrintAt(row, col + 1, "F4");
  toolkit::SetWindowTextColor(0, 7);
}

void GroupEditorScreen::CheckFccCodeInto(int codeField, int row, int col, int tagCol) {
  // The typed tag may not be in GroupEdit yet, because CheckRow copies it only when the field is
  // checked. It is therefore read from the edit field before that closes, and printed so that it
  // stays visible.
  const std::string tag = toolkit::GetEditFieldText(1);
  toolkit::CloseEditField(1);
  PrintAt(3, tagCol, tag);
  CheckFccCode();
  OpenTypedField(1, tag, 3, tagCol, 8);
  const std::string& code = State().Kbd;
  // Without a code, or with the focus on another field, the code field keeps its text. Otherwise
  // it is closed and opened again with the new code, which reaches GroupEdit when the row is next
  // checked.
  if (!code.empty() && focusField_ == codeField) {
    toolkit::CloseEditField(codeField);
    OpenTypedField(codeField, code, row, col, 3);
  }
}

std::string GroupEditorScreen::FieldText(std::string_view text) {
  const std::string trimmed = TrimRight(text);
  return trimmed.empty() ? std::string(" ") : trimmed;
}

std::string GroupEditorScreen::NumberFieldText(int value) {
  return value == 0 ? std::string(" ") : NumberTextTrimmed(value);
}

bool GroupEditorScreen::LeaveField() {
  if (focusField_ == 0) return true;
  // The check comes before the normal print, so a refused field keeps its highlight and the focus.
  if (!CheckRow(focusField_)) return false;
  PrintRow(DisplayNormal, focusField_);
  return true;
}

int GroupEditorScreen::UpDownTarget(int f, int event) {
  // f is this method's own copy, so stepping it leaves focusField_ alone until HandleEvent passes
  // the result to FocusRow.
  StepFieldValue(event, f, 1, fields_, 1);
  return f;
}

void GroupEditorScreen::HandleEvent(int event) {
  switch (static_cast<DialogEventCode>(event)) {
    case DialogEventCode::EditFieldClicked: {
      // Taken before the check, whose box would replace the event data.
      const int clicked = toolkit::GetDialogEvent(toolkit::EventEditField);
      focusButton_ = 0;
      if (!LeaveField()) return;
      FocusRow(clicked);
      break;
    }
    case DialogEventCode::Escape:
      Press(2);
      break;
    case DialogEventCode::Enter: {
      if (focusField_ == 0) {
        Press(FindPressedButton(GroupEditorButtons));
        break;
      }
      if (!LeaveField()) return;
      // By default the focus goes down one row at a time: with nine fields, 8 leads to 9, and 9
      // gives 0, which moves the focus to button 1.
      const int next = EnterTarget(focusField_);
      if (next == 0) {
        FindPressedButton(GroupEditorButtons);
        toolkit::SetButtonState(1, toolkit::ButtonDefault);
        focusField_ = 0;
        focusButton_ = 1;
      } else {
        FocusRow(next);
      }
      break;
    }
    case DialogEventCode::ControlChosen: {
      const int button = toolkit::GetDialogEvent(toolkit::EventControl);
      FindPressedButton(GroupEditorButtons);
      Press(button);
      break;
    }
    case DialogEventCode::Home:
    case DialogEventCode::End:
    case DialogEventCode::PgUp:
    case DialogEventCode::PgDn:
    case DialogEventCode::Insert:
    case DialogEventCode::F1:
    case DialogEventCode::F3: {
      // Press ignores 0, so a key that sets no button number does nothing.
      int button = 0;
      KeyToFieldIndex(1, event, button);
      Press(button);
      break;
    }
    case DialogEventCode::Tab:
      if (!LeaveField()) return;
      FocusNextButton(focusField_, focusButton_, GroupEditorButtons, 1, 1);
      if (focusField_ != 0) PrintRow(DisplayHighlighted, focusField_);
      break;
    case DialogEventCode::Up:
    case DialogEventCode::Down:
      if (focusField_ == 0) break;
      if (!LeaveField()) return;
      FocusRow(UpDownTarget(focusField_, event));
      break;
    default:
      KindEvent(event);
      break;
  }
}

void GroupEditorScreen::Press(int button) {
  if (button < 1 || button > GroupEditorButtons) return;
  // The highlight goes before the action runs, since the action may load another group or move
  // focusField_.
  if (focusField_ != 0) PrintRow(DisplayNormal, focusField_);
  if (ButtonAction(button)) {
    leave_ = true;
    return;
  }
  toolkit::SetButtonState(button, toolkit::ButtonDefault);
  // The editor stays open, so a field must have the focus again: the one the action chose or left,
  // or row 1 when a button had it.
  if (focusField_ == 0) focusField_ = 1;
  focusButton_ = 0;
  PrintRow(DisplayHighlighted, focusField_);
}

void GroupEditorScreen::StoreShown() {
  ProgrammingData& data = Data();
  GroupRecord& group = data.Groups[data.CurrentGroup];
  const GroupRecord& edit = State().GroupEdit;
  // Writing the owner is what makes a newly filled slot part of this system. OK, Add and the two
  // steps rebuild the group ranges right afterwards to take it in.
  group.Owner = data.CurrentSystem;
  group.GroupTag = edit.GroupTag;
  StoreKindFields(group);
}

bool GroupEditorScreen::CheckAndStore() {
  // StoreCheck does more than test: it runs CheckRow, which moves typed text from the edit field
  // into GroupEdit. Storing first would miss the last entry.
  if (!StoreCheck()) return false;
  StoreShown();
  return true;
}

bool GroupEditorScreen::ButtonAction(int button) {
  ProgrammingData& data = Data();
  ProgramState& state = State();
  switch (button) {
    case 1:  // OK
      if (!CheckAndStore()) return false;
      RebuildGroupRanges();
      ShowStatusNumbers();
      return true;
    case 2:  // Cancel, Esc
      // Cancel drops only the work copy of the group shown; groups stored by earlier steps, adds
      // or copies stay in the table.
      RebuildGroupRanges();
      ShowStatusNumbers();
      return true;
    case 3:  // F1: Help
      state.ContextCode = helpTopic_;
      ShowHelpFile();
      return false;
    case 4: {  // F3: Delete
      if (ShowMessageByCode(10, 0) != 1) return false;
      const int shown = data.CurrentGroup;
      // Read before DeleteGroup, because deleting a system's only group would make it look as if
      // none had been stored.
      const bool stored = StoredGroupRange(data, data.CurrentSystem).HasGroups();
      int group = shown;
      DeleteGroup(group);
      // A system without stored groups has nothing to delete; the group
      // shown (not yet stored) stays, rather than a slot of another system.
      if (!stored) data.CurrentGroup = shown;
      LoadGroup();
      return false;
    }
    case 5:  // Insert: Add
      if (!CheckAndStore()) return false;
      RebuildGroupRanges();
      ShowStatusNumbers();
      {
        const int added = AddGroup();
        focusField_ = 1;
        // Any result but 1 leaves the group shown in place, with the focus on its first field.
        if (added == 1) LoadGroup();
      }
      return false;
    case 6: {  // End: Copy
      const int result = CopyGroupDialog();
      const auto copy = [&data, &state] {
        // Both slots must lie within 1 to MaxGroups, otherwise nothing is copied. The whole record
        // is taken, tag included.
        if (MaxGroups >= state.GroupTo && state.GroupTo >= 1 && MaxGroups >= state.GroupFrom && state.GroupFrom >= 1)
          data.Groups[state.GroupTo] = data.Groups[state.GroupFrom];
      };
      switch (result) {
        case CopyBetweenOthers:
          copy();
          break;
        case CopyToShown:
          copy();
          // The target is on screen, so it is loaded again; otherwise the old work copy would
          // overwrite the copied group at the next store.
          focusField_ = 1;
          LoadGroup();
          break;
        case CopyFromShown:
          // The work copy may be newer than the slot, so it is stored first. A refused check skips
          // the copy.
          if (CheckAndStore()) copy();
          break;
        default:
          break;
      }
      return false;
    }
    case 7:  // PageUp: Previous Grp
    case 8:  // PageDown: Next Grp
      if (!CheckAndStore()) return false;
      // Rebuilt before the step, so that a group stored for the first time counts among the
      // system's groups.
      RebuildGroupRanges();
      ShowStatusNumbers();
      StepCurrentGroup(button == 7 ? 0 : 1);
      focusField_ = 1;
      LoadGroup();
      return false;
    case 9:  // Home: Goto Grp
      if (!StoreCheck()) return false;
      if (GoToGroupDialog() == GoToChosen) {
        data.CurrentGroup = state.GroupFrom;
        focusField_ = 1;
        LoadGroup();
      }
      return false;
    default:
      return false;
  }
}

}  // namespace mz
