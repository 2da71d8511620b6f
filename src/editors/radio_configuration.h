#pragma once
// The radio's memory layout: 110 memories for the systems (CONVENTIONAL 1,
// Trunking MOTOROLA 2, Trunking LTR 4) and their groups (1 each). The Radio
// Configuration screen lays it out at once; the other operations keep it
// consistent when the system and group editors add or delete one at a time.
// All of them change Data() at once and update the status line.

namespace mz {

// The Radio Configuration screen (Data menu). OK rebuilds Systems, Groups,
// NumSystems, SystemGroupRange and FreeMemory from the table; GroupsBackup
// then holds the groups as they were. Cancel and Esc change nothing.
void EditRadioConfiguration();

// CountFreeMemory and RebuildGroupRanges (main/group_layout.h) on Data():
// NumGroups and FreeMemory counted, and SystemGroupRange rebuilt from the
// owner fields first; both return FreeMemory.
int CountFreeMemory();
int RebuildGroupRanges();

// Slot p of the group table made free: the groups from p on move up one slot
// (the last slot must be free), p is cleared. And the reverse: the groups
// behind p move down one slot over it, the last slot is cleared. Neither
// rebuilds the ranges.
void OpenGroupSlot(int p);
void CloseGroupSlot(int p);

// A new system after the last (it becomes CurrentSystem, tagged "SYSn", and
// keeps the type its slot holds); charges the unsaved system being edited
// (CurrentSystem > NumSystems, type EditSystemType) and the cost of the new
// system's type. Sets EditAgain. 1 when added, 0 when refused (with its box).
int AddSystem();
// A new group behind the current system's last group, or for a system
// without groups (a range by the range rule of main/group_layout.h that
// holds none) in its place in system order; it becomes CurrentGroup, tagged
// "GRPn". 1 when added, 0 when refused ("Out Of Memory", or a beep for a
// broken group range).
int AddGroup();
// Deletes group slot group of CurrentSystem unless it is the system's only
// group (or not one of its groups, or the system has none); group (and
// CurrentGroup) come back as the slot to show next, and FocusIndex as 1.
void DeleteGroup(int& group);
// Deletes system system with its groups; the later systems move down one
// number. Sets EditAgain. False (after a beep, nothing changed) when the
// system's group range is broken.
bool DeleteSystem(int system);

}  // namespace mz
