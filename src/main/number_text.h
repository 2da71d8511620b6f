#pragma once
// Numbers as text, the one form the whole program uses: a blank (or a minus
// sign for a negative value) followed by the digits. Messages, labels, the
// "SYS"/"GRP" tags and the status line all take it; where a text must start
// with the digit, the leading blank is removed. The fixed-length text helpers
// come with this header, since the two are used together everywhere.

#include <string>
#include <string_view>

#include "main/fixed_text.h"

namespace mz {

// " 12" for 12, " 0" for 0, "-3" for -3.
std::string NumberText(int value);
// NumberText without its leading blank: "12", "0", "-3".
std::string NumberTextTrimmed(int value);

// The decimal value of a text as the program reads a typed or stored number:
// blanks anywhere are skipped, then an optional sign and the digits up to the
// first other character; 0 when there are no digits. Very long digit runs
// stop growing at 999999999 instead of overflowing.
int TextValue(std::string_view text);

}  // namespace mz
