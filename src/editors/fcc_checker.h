#pragma once
// The FCC code checker: a small dialog, opened with F4 from the channel
// screens and the CONVENTIONAL and MOTOROLA group editors, that turns a
// frequency typed in MHz into its FCC channel code.

#include <string_view>

namespace mz {

// The outcome of one frequency: the code (0 when invalid), whether the entry
// was a transmit frequency (45 MHz below its receive frequency) and whether
// it lay on the 25 kHz raster and needs the system's Border Offset.
struct FccCheck {
  bool invalid = true;
  int code = 0;
  bool transmit = false;
  bool border = false;
};

// The frequency rule on an entry text "MMM.FFFF" (three digits of MHz, the
// point, four digits of 100 Hz).
FccCheck CheckFrequencyText(std::string_view text);

// Runs the dialog in its own modal window. On return State().Kbd holds the
// digits of the last code found, or "" when there is none to hand back (no
// check, an invalid last check, or a border-offset frequency).
void CheckFccCode();

}  // namespace mz
