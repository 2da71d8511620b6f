#pragma once
// LPT1 and the BIOS printer status (interrupt 17h, function 02h). RADIO_LPT1
// names a file or device to append to, or "|command" to pipe the print-out
// into (default "|lp").

#include <chrono>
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
// when no print-out is open), and ends the print-out. Failures come back as
// DosError::PrinterFault / DeviceIoError / DeviceUnavailable; after one, every
// LPrint of the print-out fails and PrinterStatus reports IoError | TimeOut,
// also once more after the print-out has ended. The command of "|command" is
// run by /bin/sh in a process group of its own, with every signal at its
// default and its output discarded (a spooler's messages would land on the
// screen); the shell judges the command line, so one it can't run ends with
// a failure status. While a print-out is open SIGPIPE is ignored (a write
// into a reader that has gone fails instead); the program's own disposition
// is back at its end.
//
// A printer that takes nothing for the time limit (10 s) has failed. At the
// end of the print-out a command gets the same time to finish, while Esc is
// read from the keyboard (other keys are dropped); one that has not ended by
// then, or that Esc abandons, has failed (PrinterFault), as it has when the
// command ends with a failure status. After a failed write the print-out has
// failed already: its command is not waited for. At the end of every
// print-out into a command, whatever is left of its process group is ended
// (TERM, then KILL) before the command is reaped. A command still running
// when the program ends (by exit, a signal or the terminal's hang-up) is
// ended with its group on the way out. The screen is flushed before every
// wait for the printer or the command.
DosError OpenPrinter();
DosError LPrint(std::string_view text);
DosError ClosePrinter();

// For tests: the time limit above (the default when zero or negative).
void SetPrinterTimeLimit(std::chrono::milliseconds limit);

}  // namespace platform
