#pragma once
// The radio-wide settings on three screens: COMMON DATA (from the Data
// menu) and its sub-screens DTMF / ANI and SCAN ENABLE. COMMON DATA stores
// on its own OK; the sub-screens store on theirs, straight into the common
// data, so a later Cancel of COMMON DATA does not undo them. SCAN ENABLE
// changes ScanIntervalTimer the moment it is stepped.

namespace mz {

void EditCommonData();
void EditDtmfData();
void EditScanData();

// Trims blanks at both ends of State().Kbd (in place) and returns 1 when a
// character is not a DTMF digit (0-9, blank, "*", "#", "P", "p"), else 0.
int IsInvalidDtmfString();

}  // namespace mz
