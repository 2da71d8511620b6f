#pragma once
// The group editors: the groups of one system are edited one at a time in
// the editor of the system's kind, opened from the system editors' "Group
// Information" row (or Home). Each editor works on State().GroupEdit, shows
// the group slot Data().CurrentGroup of system Data().CurrentSystem, and
// stores the group shown into Data().Groups on OK and before a step, an add
// or a copy from it. Both ways out rebuild the group ranges and update the
// status line; CurrentGroup is left at the group shown last.
//
// Focus pair: State().FocusOnButton / State().FocusIndex.

namespace mz {

// CONVENTIONAL systems (help topic 15).
void EditConventionalGroups();
// Trunking LTR systems (help topic 16).
void EditLtrGroups();
// Trunking MOTOROLA systems (help topic 16).
void EditMotorolaGroups();

}  // namespace mz
