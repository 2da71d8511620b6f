// Commands whose modules are not in the program yet: each does nothing, so
// its menu item does nothing. A module that brings one of these commands
// removes its definition from this file.

#include "main/commands.h"

namespace mz {

// Editors.

}  // namespace mz
