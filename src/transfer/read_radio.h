#pragma once
// Reading: the programming of a connected MZ417T back into the shared data,
// with the radio's serial number.

namespace mz {

// Lets the read protection decide first (nothing at all happens while
// PasswordLockout is set), then reads the serial block and the memory image
// block by block with progress in a wait box; ESC between blocks aborts, a
// failure offers to start again. The blocks are decoded into a copy of the
// data that replaces the shared data only when the whole Read succeeded, so
// a failed or aborted Read leaves the configuration (and the serial number)
// as it was. Expects the transfer port open with its input empty; closes it
// in its error trap. Every outcome is shown to the user.
void ReadRadio();

}  // namespace mz
