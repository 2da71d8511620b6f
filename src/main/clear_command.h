#pragma once
// Data, Clear (F3): empties the configuration in memory after a confirmation.

namespace mz {

// Asks "Delete all systems ?"; on OK leaves no systems, no groups, 110 free
// memories, the common data at its Clear values and no serial number,
// password or message, and redraws the title box without them. Any other
// answer changes nothing.
void DeleteAllSystems();

}  // namespace mz
