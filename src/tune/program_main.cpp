#include <cstdlib>

#include "platform/terminal_console.h"
#include "tune/tune_main.h"

int main() {
  // The tuning program has no use for a mouse: the terminal keeps its own
  // (selection, scrolling) while it runs.
  ::setenv("RADIO_NOMOUSE", "1", 1);
  // Killed or hung up in the middle of an item, the program still unwinds
  // through the item's clean-up, which unkeys the transmitter.
  platform::UnwindOnStopSignals(true);
  return platform::RunInTerminal("410tune", [] { return tune::TuneMain(); });
}
