#pragma once
// The group editor of CONVENTIONAL systems: tag, FCC channel, simplex, the
// RX and TX tones, tone lock-out, squelch tail elimination and the ANI
// transmit sequence of one group at a time.

namespace mz {

// Edits the groups of Data().CurrentSystem from Data().CurrentGroup on
// (help topic 15).
void EditConventionalGroups();

}  // namespace mz
