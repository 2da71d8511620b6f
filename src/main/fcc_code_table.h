#pragma once
// The table of the radio's 720 channels: for each channel index its FCC code,
// its receive frequency and its transmit frequency 45 MHz lower. The browser
// shows it on the screen page by page; the FCC code list of the print-outs
// prints the same texts.

#include <string>

namespace mz {

// The three digits of a code: the last three characters of "00" and its
// digits ("005" for 5, "123" for 123).
std::string FccCodeDigits(int code);

// The frequencies of channel index 1-720: two blanks, the receive frequency,
// two blanks, the transmit frequency, each MHz as a number text with four
// decimals ("   851.0125   806.0125" for index 1).
std::string FccFrequencyText(int index);

// What one cell of the table shows (25 characters): the code of channel index
// x and its frequencies ("001   851.0125   806.0125" for index 1).
std::string FccCellText(int index);

// Data, Display FCC code on monitor: the browser, opened at the start of the
// table. Leaves the highlighted cell's code digits in Kbd after OK and ""
// after Esc.
void ShowFccCodeTable();

}  // namespace mz
