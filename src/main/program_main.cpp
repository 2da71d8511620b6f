// mz417t: the programming software of the MZ417T radio, in a terminal.

#include <cstdio>
#include <string>

#include "main/main_program.h"
#include "platform/cp437.h"
#include "platform/screen.h"
#include "platform/terminal_console.h"

namespace {

// The rows above the cursor as plain text. DOS left the exit screen standing
// with the prompt below it; the terminal leaves the program's own screen when
// the session ends, so the exit screen is written once more on the shell's.
std::string ExitScreenText() {
  std::string text;
  for (int row = 1; row < platform::CursorRow(); ++row) {
    std::string line = platform::ScreenRowText(row);
    line.erase(line.find_last_not_of(' ') + 1);
    text += platform::Cp437TextToUtf8(line);
    text += '\n';
  }
  return text;
}

}  // namespace

int main() {
  std::string exitScreen;
  const int result = platform::RunInTerminal("mz417t", [&exitScreen] {
    mz::MainProgram();
    exitScreen = ExitScreenText();
    return 0;
  });
  if (result == 0) std::fputs(exitScreen.c_str(), stdout);
  return result;
}
