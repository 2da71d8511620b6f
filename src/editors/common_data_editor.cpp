#include "editors/common_data_editor.h"

namespace mz {

void EditDtmfData() {}
void EditScanData() {}
int IsInvalidDtmfString() { return 0; }

}  // namespace mz
