#pragma once
// The two print-outs on LPT1: the configuration (File, Print, F5), with an
// optional title, the common data and every system with its groups, paged at
// 56 lines; and the FCC code list (Data, Print FCC code on printer), the 720
// channels on eight pages. The texts are built from the data alone, so what
// the printer receives can be checked without one; the printer sees each line
// ended by CR LF, a form feed being a line of its own.

#include <string>
#include <string_view>
#include <vector>

#include "main/shared_data.h"

namespace mz {

// kind 1 the configuration, any other value the FCC code list. A printer
// fault is reported once ("Printer fault") and leaves ErrorFlag 1; Esc
// between the sections ends the print without a message.
void PrintConfiguration(int kind);

// The PRINTOUT TITLE dialog: 0 after OK with the typed title (without
// surrounding blanks, " " when none was typed); 1 after Cancel or Esc, the
// title then " ".
int AskPrintoutTitle(std::string& title);

// The lines of each print-out, without their line ends; a form feed is the
// line "\f". title " " prints none.
std::vector<std::string> ConfigurationPrintOut(const ProgrammingData& data, std::string_view title);
std::vector<std::string> FccCodeList();

// The bytes the printer receives for these lines.
std::string PrinterBytes(const std::vector<std::string>& lines);

// Text pieces of the print-outs.
// Half-units with one decimal: " 3.5" + unit for 7, " 0.0" + unit for 0.
std::string HalfStepText(int value, std::string_view unit);
// text without surrounding blanks, with "0" in front up to width (0 = as is).
std::string PaddedDigits(std::string_view text, int width);
// A channel code as three digits ("005"), three blanks for 0.
std::string ChannelCodeText(int code);

}  // namespace mz
