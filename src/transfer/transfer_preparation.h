#pragma once
// The steps before the serial port is opened: the checks that keep a
// configuration the radio can't take from being programmed (its memories,
// then its systems and groups), and the instructions for switching the radio
// on in programming mode.

namespace mz {

// Checks systems, then groups, then systems without groups, and reports the
// first failure with an alert: DataCheckFailed 1 with CurrentSystem (and
// CurrentGroup for a group) on the faulty entry; DataCheckFailed untouched
// (0) when all is well. The data itself does not change.
void CheckDataBeforeProgram();

// Whether the radio's 110 memories hold the image of the data; when they
// don't, "Out Of Memory" is shown and false returned. Program asks it with
// the data check, before the instructions, and again before it sends.
bool CheckMemoriesBeforeProgram();

// How to put the radio into programming mode; 1 when the user chose OK.
int ShowTransferInstructions();

}  // namespace mz
