// The copy and go-to dialogs of the group editors and the stepping between
// the groups of a system. The dialogs keep their own focus pair, so the
// group editor's focus is as it was when they return.

#include "editors/group_copy.h"

#include <string>

#include "editors/editor_framework.h"
#include "editors/radio_configuration.h"
#include "main/group_layout.h"
#include "main/message_boxes.h"
#include "main/number_text.h"
#include "main/shared_data.h"
#include "platform/speaker.h"
#include "toolkit/alert_box.h"
#include "toolkit/controls.h"
#include "toolkit/dialog.h"
#include "toolkit/windows.h"

namespace mz {
namespace {

using toolkit::DialogEventCode;

// The first and last slot of the current system's groups; 0 and 0 when its
// range holds none.
int FirstGroup() { return StoredGroupRange(Data(), Data().CurrentSystem).FirstSlot(); }
int LastGroup() { return StoredGroupRange(Data(), Data().CurrentSystem).LastSlot(); }

// The number of groups of the current system as the dialogs count them
// (a system without stored groups counts the one being shown).
int SystemGroupCount() { return LastGroup() - FirstGroup() + 1; }

// The slot of group number k of the current system; a system without stored
// groups has its first group in the slot shown.
int GroupSlot(int k) { return FirstGroup() != 0 ? FirstGroup() + k - 1 : Data().CurrentGroup; }

int OpenDialogWindow(int row1, int col1, int row2, int col2) {
  const int handle = toolkit::GetFreeWindowHandle();
  if (handle != 0) toolkit::OpenWindow(handle, row1, col1, row2, col2, 0, 7, 0, 7, 15, 0, 0, 0, 1, 1, "");
  return handle;
}

// "Copy from GROUP" / "to GROUP".
class CopyDialog {
 public:
  int Run() {
    window_ = OpenDialogWindow(8, 18, 15, 58);
    if (window_ == 0) return CopyCancelled;
    toolkit::DrawWindowSeparator(7);
    PrintAt(2, 10, "Copy from GROUP", 2);
    PrintAt(5, 15, "to   GROUP", 2);
    toolkit::DrawBoxInWindow(1, 34, 3, 38);
    toolkit::DrawBoxInWindow(4, 34, 6, 38);
    toolkit::OpenEditField(1, " ", 2, 35, 0, 0, 3, 3);
    toolkit::OpenEditField(2, " ", 5, 35, 0, 0, 3, 3);
    toolkit::OpenButton(1, toolkit::ButtonDefault, "OK", 8, 10, 0, 0, 1);
    toolkit::OpenButton(2, toolkit::ButtonNormal, "Cancel", 8, 21, 0, 0, 1);
    // The number just after the last group is allowed as a target: copying
    // there adds a group.
    count_ = SystemGroupCount() + 1;
    State().GroupFrom = 0;
    State().GroupTo = 0;
    shownGroup_ = Data().CurrentGroup;

    while (!done_) {
      toolkit::RunDialog(button_, field_, field_ != 0 ? 1 : 0, 0);
      HandleEvent(toolkit::GetDialogEvent(toolkit::EventCodeSelector));
    }
    toolkit::CloseWindow(window_);
    return result_;
  }

 private:
  // The number in field f: accepted numbers 1..count go to GroupFrom
  // (field 1) or GroupTo (field 2).
  bool CheckField(int f) {
    const std::string text = TypedFieldText(f);
    if (text.empty()) {
      RefuseWithBox("Must assign a valid Group number|that is indicated in Radio Configuration|", 17, 28, 21, 72);
      return false;
    }
    const int v = TypedNumber(text);
    if (v < 1 || v > count_) {
      toolkit::ShowAlertBox(4, text + "th Group must be within the| range [1.." + NumberTextTrimmed(count_) + "]", 8,
                            20, 12, 60, "Cancel", "", "");
      return false;
    }
    (f == 1 ? State().GroupFrom : State().GroupTo) = v;
    return true;
  }

  void FocusField(int f) {
    button_ = 0;
    field_ = f;
  }

  void HandleEvent(int event) {
    switch (static_cast<DialogEventCode>(event)) {
      case DialogEventCode::EditFieldClicked: {
        const int clicked = toolkit::GetDialogEvent(toolkit::EventEditField);
        button_ = 0;
        if (field_ != 0 && !CheckField(field_)) return;
        field_ = clicked;
        break;
      }
      case DialogEventCode::Escape:
        Finish(CopyCancelled);
        break;
      case DialogEventCode::Enter:
        if (field_ == 0) {
          Press(FindPressedButton(2));
          break;
        }
        if (!CheckField(field_)) return;
        ShowFieldValue(field_, field_ == 1 ? 2 : 5, 35);
        if (field_ == 1) {
          FocusField(2);
        } else {
          FindPressedButton(2);
          toolkit::SetButtonState(1, toolkit::ButtonDefault);
          field_ = 0;
          button_ = 1;
        }
        break;
      case DialogEventCode::ControlChosen: {
        const int button = toolkit::GetDialogEvent(toolkit::EventControl);
        FindPressedButton(2);
        Press(button);
        break;
      }
      case DialogEventCode::Tab:
        if (field_ != 0 && !CheckField(field_)) return;
        FocusNextButton(field_, button_, 2, 1, 1);
        break;
      case DialogEventCode::Up:
      case DialogEventCode::Down:
        if (field_ == 0 || !CheckField(field_)) return;
        FocusField(field_ == 1 ? 2 : 1);
        break;
      default:
        break;
    }
  }

  void Press(int button) {
    if (button == 2) {
      Finish(CopyCancelled);
      return;
    }
    OkStep();
    if (!done_ && (button == 1 || button == 2)) toolkit::SetButtonState(button, toolkit::ButtonDefault);
  }

  void OkStep() {
    ProgrammingData& data = Data();
    for (int f = 1; f <= 2; ++f) {
      FocusField(f);
      if (!CheckField(f)) return;
    }
    const int from = State().GroupFrom;
    const int to = State().GroupTo;
    if (from == count_) {
      RefuseWithBox("Group" + NumberText(from) + " is blank", 17, 50, 21, 72, "Cancel");
      FocusField(1);
      return;
    }
    const int sourceSlot = GroupSlot(from);
    const int targetSlot = sourceSlot - from + to;

    int available = data.FreeMemory;
    if (data.NumSystems < data.CurrentSystem) available -= SystemCost(State().EditSystemType());
    if (available - 1 < 0) {
      ShowMessageByCode(4, 0);
      return;
    }
    if (to == count_ && !AddTargetGroup()) return;

    data.CurrentGroup = shownGroup_;
    State().GroupTo = targetSlot;
    State().GroupFrom = sourceSlot;
    if (targetSlot == data.CurrentGroup) {
      Finish(CopyToShown);
    } else if (sourceSlot == data.CurrentGroup) {
      Finish(CopyFromShown);
    } else {
      Finish(CopyBetweenOthers);
    }
  }

  // A new group behind the system's last group, the copy's target. The
  // group shown stays CurrentGroup whatever happens, so that the editor
  // stores it where it came from.
  bool AddTargetGroup() {
    ProgrammingData& data = Data();
    // A system whose only group is still being shown has no slot in its
    // range yet; the new group must come behind that group's slot, so the
    // slot is given to the system first (and handed back if no group can be
    // added).
    const bool claimShown = FirstGroup() == 0 && MaxGroups >= shownGroup_ && shownGroup_ >= 1 &&
                            data.Groups[shownGroup_].Owner == 0;
    if (claimShown) {
      data.Groups[shownGroup_].Owner = data.CurrentSystem;
      RebuildGroupRanges();
    }
    int last = LastGroup();
    if (last == 0) last = FirstGroup();
    data.CurrentGroup = last != 0 ? last : 1;
    const int added = AddGroup();
    data.CurrentGroup = shownGroup_;
    if (added == 0 && claimShown) {
      data.Groups[shownGroup_].Owner = 0;
      RebuildGroupRanges();
      ShowStatusNumbers();
    }
    return added != 0;
  }

  void Finish(int result) {
    result_ = result;
    done_ = true;
  }

  int window_ = 0;
  int count_ = 0;
  int shownGroup_ = 0;
  int button_ = 0;
  int field_ = 1;
  int result_ = CopyCancelled;
  bool done_ = false;
};

// "Go to GROUP".
class GoToDialog {
 public:
  int Run() {
    window_ = OpenDialogWindow(8, 25, 13, 55);
    if (window_ == 0) return GoToCancelled;
    toolkit::DrawWindowSeparator(5);
    PrintAt(2, 5, "Go to GROUP", 2);
    toolkit::DrawBoxInWindow(1, 20, 3, 24);
    toolkit::OpenEditField(Field, " ", 2, 21, 0, 0, 3, 3);
    toolkit::OpenButton(1, toolkit::ButtonDefault, "OK", 6, 6, 0, 0, 1);
    toolkit::OpenButton(2, toolkit::ButtonNormal, "Cancel", 6, 18, 0, 0, 1);
    State().GroupFrom = 0;
    count_ = SystemGroupCount();

    while (!done_) {
      toolkit::RunDialog(button_, field_, field_ != 0 ? 1 : 0, 0);
      HandleEvent(toolkit::GetDialogEvent(toolkit::EventCodeSelector));
    }
    toolkit::CloseWindow(window_);
    return result_;
  }

 private:
  static constexpr int Field = 20;

  bool CheckField() {
    const int v = TypedNumber(TypedFieldText(Field));
    if (v < 1 || v > count_) {
      ShowMessageByCode(3, count_);
      return false;
    }
    State().GroupFrom = v;
    return true;
  }

  void HandleEvent(int event) {
    switch (static_cast<DialogEventCode>(event)) {
      case DialogEventCode::EditFieldClicked:
        if (field_ != 0 && !CheckField()) return;
        button_ = 0;
        field_ = Field;
        break;
      case DialogEventCode::Escape:
        Finish(GoToCancelled);
        break;
      case DialogEventCode::Enter:
        Press(FindPressedButton(2));
        break;
      case DialogEventCode::ControlChosen: {
        const int button = toolkit::GetDialogEvent(toolkit::EventControl);
        FindPressedButton(2);
        Press(button);
        break;
      }
      case DialogEventCode::Tab:
        if (field_ != 0 && !CheckField()) return;
        FocusNextButton(field_, button_, 2, 1, Field);
        break;
      default:
        break;
    }
  }

  void Press(int button) {
    if (button == 2) {
      Finish(GoToCancelled);
      return;
    }
    // OK takes the number in the field, wherever the focus is: Tab has
    // checked it on the way to the buttons, so it is checked again here.
    if (CheckField()) {
      State().GroupFrom = GroupSlot(State().GroupFrom);
      Finish(GoToChosen);
      return;
    }
    if (button == 1) toolkit::SetButtonState(button, toolkit::ButtonDefault);
  }

  void Finish(int result) {
    result_ = result;
    done_ = true;
  }

  int window_ = 0;
  int count_ = 0;
  int button_ = 0;
  int field_ = Field;
  int result_ = GoToCancelled;
  bool done_ = false;
};

}  // namespace

int CopyGroupDialog() { return CopyDialog().Run(); }

int GoToGroupDialog() { return GoToDialog().Run(); }

void StepCurrentGroup(int direction) {
  ProgrammingData& data = Data();
  int group = data.CurrentGroup + (direction == 0 ? -1 : 1);
  if (FirstGroup() > group) {
    group = LastGroup();
  } else if (LastGroup() < group) {
    group = FirstGroup();
  }
  if (group < 1) group = 1;
  data.CurrentGroup = group;
  State().FocusIndex = 1;
}

}  // namespace mz
