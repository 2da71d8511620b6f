#include <cstdlib>

#include "platform/terminal_console.h"
#include "tune/tune_main.h"

int main() {
  // The tuning program has no use for a mouse: the terminal keeps its own
  // (selection, scrolling) while it runs.
  ::setenv("RADIO_NOMOUSE", "1", 1);
  return platform::RunInTerminal("410tune", [] { return tune::TuneMain(); });
}
