#pragma once
// The group editor of Trunking MOTOROLA systems: tag, fleet number, size
// code, unit number, subfleet and failsoft channel of one group at a time,
// with the rules that tie fleet, unit and subfleet to the size code.

#include <array>
#include <string_view>

namespace mz {

// Edits the groups of Data().CurrentSystem from Data().CurrentGroup on
// (help topic 16).
void EditMotorolaGroups();

// The three digit values of a fleet or unit number text (or of a subfleet,
// in the last): the blank-trimmed text read right-aligned, a missing digit
// counting 0 (as does any character that is not a hexadecimal digit).
std::array<int, 3> MotorolaDigits(std::string_view text);

// Whether fleet digits, unit digits or a subfleet digit pass the rule of a
// size code (0-14; 0 and codes without a rule pass everything).
bool FleetRulePasses(int sizeCode, const std::array<int, 3>& digits);
bool UnitRulePasses(int sizeCode, const std::array<int, 3>& digits);
bool SubfleetRulePasses(int sizeCode, int digit);

}  // namespace mz
