#pragma once
// The advanced features of the current system, one sub-screen per system
// kind, opened from the "Advanced Features" row of its system editor. Each
// stores its values straight into Data().Systems[CurrentSystem] on OK (the
// system editor's Cancel still undoes them); Cancel and Esc store nothing.
// Focus pair: State().FocusOnButton / State().FocusIndex.

namespace mz {

// Group Memory, Monitor and the Disconnect Code (with the Phone Connect
// digits that follow from it). A Monitor above 1 is set to 1 in the record
// when the screen opens.
void EditConvAdvanced();
// Group Memory, Busy LockOut, 5 Channel Restriction, Phone Interconnect,
// Floating System and Group, Quick Access, Busy Scan Hold.
void EditMotorolaAdvanced();
// Group Memory, Talk Around Key, Disconnect Code, Floating System and Group,
// Busy Call Back, Auto TX on Floating System, Block Decode Time, and the
// Data Rate row that Ctrl-F10 shows. A Data Rate outside 1-41 is set to 21
// in the record when the screen opens.
void EditLtrAdvanced();

}  // namespace mz
