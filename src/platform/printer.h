#pragma once
// LPT1 and the BIOS printer status (interrupt 17h, function 02h). RADIO_LPT1
// names a file or device to append to, or "|command" to pipe the print-out
// into (default "|lp").

#include <cstdint>
#include <string_view>

#include "platform/dos_error.h"

namespace platform {

// Status bits as the BIOS returns them.
namespace printer_status {
inline constexpr std::uint8_t TimeOut = 0x01;
inline constexpr std::uint8_t IoError = 0x08;
inline constexpr std::uint8_t Selected = 0x10;
inline constexpr std::uint8_t OutOfPaper = 0x20;
inline constexpr std::uint8_t Acknowledge = 0x40;
inline constexpr std::uint8_t NotBusy = 0x80;
}  // namespace printer_status

// Ready is NotBusy | Selected; a target that can't be opened or written gives
// IoError | TimeOut.
std::uint8_t PrinterStatus();

// Opens LPT1 for a print-out, sends text (LPRINT; it opens the printer itself
// when no print-out is open), and ends the print-out (for a pipe, the command
// then runs to its end). Failures come back as DosError::PrinterFault /
// DeviceIoError / DeviceUnavailable; after one, every LPrint of the print-out
// fails and PrinterStatus reports IoError | TimeOut, also once more after
// the print-out has ended. The command of "|command" is run by /bin/sh with its output
// discarded (a spooler's messages would land on the screen).
DosError OpenPrinter();
DosError LPrint(std::string_view text);
DosError ClosePrinter();

}  // namespace platform
