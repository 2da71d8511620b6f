#include "editors/fcc_checker.h"

#include "main/shared_data.h"

namespace mz {

FccCheck CheckFrequencyText(std::string_view) { return {}; }
void CheckFccCode() { State().Kbd.clear(); }

}  // namespace mz
