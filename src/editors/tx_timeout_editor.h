#pragma once
// The TX time-out timer of the current system (any kind): on or off, its
// time in half minutes (1-255, shown 0.5 to 127.5 "min.") and TX Inhibit.
// Stores into Data().Systems[CurrentSystem] on OK; Cancel and Esc store
// nothing. Focus pair: State().FocusOnButton / State().FocusIndex.

namespace mz {

void EditTxTimeOut();

}  // namespace mz
