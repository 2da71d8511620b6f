#pragma once
// Copying, going to and stepping between the groups of the current system
// (Data().CurrentSystem), whose groups are numbered 1, 2, ... in slot order.

namespace mz {

// Results of CopyGroupDialog.
inline constexpr int CopyBetweenOthers = 0;  // neither slot is the group shown
inline constexpr int CopyToShown = 1;        // the target is Data().CurrentGroup
inline constexpr int CopyFromShown = 2;      // the source is Data().CurrentGroup
inline constexpr int CopyCancelled = 5;

// The "Copy from GROUP" / "to GROUP" dialog. On a go-ahead State().GroupFrom
// and State().GroupTo hold the source and target slots; a target one past
// the system's last group adds a group first (AddGroup). CurrentGroup is
// left as it was. The caller performs the copy.
int CopyGroupDialog();

// Results of GoToGroupDialog.
inline constexpr int GoToChosen = 0;  // State().GroupFrom holds the slot to show
inline constexpr int GoToCancelled = 2;

// The "Go to GROUP" dialog.
int GoToGroupDialog();

// Moves Data().CurrentGroup to the previous (direction 0) or next (any other
// value) group of the current system, with wrap-around; FocusIndex = 1.
void StepCurrentGroup(int direction);

}  // namespace mz
