#include "editors/group_editor.h"

namespace mz {

void EditConventionalGroups() {}
void EditLtrGroups() {}
void EditMotorolaGroups() {}

}  // namespace mz
