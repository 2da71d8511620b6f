#pragma once
// The system editors: one modal screen per system kind (CONVENTIONAL,
// Trunking MOTOROLA, Trunking LTR) on Data().Systems[CurrentSystem], run by
// the dispatcher's system-editor loop (RunSystemEditorLoop). Their entry
// points, EditConvSystem, EditMotorolaSystem and EditLtrSystem, are the
// dispatcher's hooks in main/commands.h.
//
// Each works on State().SystemEdit and stores it on OK, Insert, PageUp and
// PageDown. Cancel (and Esc) puts back State().SystemScratch and
// Data().GroupsBackup, the undo copies the dispatcher took before the pass,
// so it also undoes what the sub-screens and group editors stored and a type
// change made just before. An editor that wants to be run again (type
// change, delete, add, step) sets State().EditAgain, and for a type change
// State().KeepScratch, and leaves CurrentSystem on the system to show next.

#include "main/commands.h"

namespace mz {

// Moves CurrentSystem to the previous (direction 0) or next (any other
// value) system with wrap-around, counting the system just stored first when
// it was new (the editor has checked that its memories are left);
// CurrentGroup goes to that system's first group (the first free slot when
// it has none) and EditAgain is set.
void StepSystem(int direction);

// Opens the group editor of the kind being edited (State().EditSystemType)
// on the current system's groups, after closing the system editor's edit
// fields and printing its type and tag where they stood. Returns 0 when the
// group editor ran, 5 when it was refused for lack of memory ("Out Of
// Memory"): a new system's own cost and the first group of a system without
// groups must fit.
int OpenGroupInformation();

}  // namespace mz
