#pragma once
// The channel lists of a trunking system, typed as FCC channel codes: the
// ten control channels of a Trunking MOTOROLA system and the twenty
// repeater channels of a Trunking LTR system with their Interconnect and
// Network marks. Both edit Data().Systems[CurrentSystem].SystemChannels
// (and SystemChannelFlags) through the scratch lists of State().SystemEdit
// and store them on OK; Cancel and Esc store nothing. F4 opens the FCC code
// checker and puts the code it found into the focused field.
// Focus pair: State().FocusOnButton / State().FocusIndex.

namespace mz {

void EditControlChannels();
// Reads the Interconnect ID from State().SystemEdit (the LTR system
// editor's work copy) once, when it opens: without one, channels can't be
// marked for interconnect.
void EditRepeaterChannels();

}  // namespace mz
