#pragma once
// The group editor of Trunking LTR systems: tag, home channel, TX ID, up to
// three RX IDs, the block-decode ID range and the group type of one group at
// a time.

namespace mz {

// Edits the groups of Data().CurrentSystem from Data().CurrentGroup on
// (help topic 16). A system whose Interconnect ID (State().SystemEdit) is
// set when the editor opens keeps one Home Channel for all its groups.
void EditLtrGroups();

}  // namespace mz
