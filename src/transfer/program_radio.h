#pragma once
// Programming: the whole configuration of the shared data written into a
// connected MZ417T, block by block, each block acknowledged by the radio.

namespace mz {

// Checks the radio's model, offers the read protection, then writes the
// memory image with progress in a wait box; ESC between blocks aborts, a
// communication failure asks whether to give up or start again. Expects the
// transfer port open with its input empty; closes it itself on success and
// in its error trap. Every outcome is shown to the user.
void ProgramRadio();

}  // namespace mz
