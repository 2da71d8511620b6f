// A small interactive program for the end-to-end test of the terminal layer
// (tests/e2e/platform_smoke_test.sh runs it in tmux). It is disabled in the
// unit test run: it needs a real terminal and someone typing.
//
// It draws a frame, then lists every key, Alt change and mouse button change
// on its own numbered line ("3: 0;59"), until "q" ends it.

#include <gtest/gtest.h>

#include <string>

#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "platform/terminal_console.h"

namespace platform {
namespace {

std::string DescribeKey(const std::string& key) {
  if (key.size() == 2 && key[0] == '\0') return "0;" + std::to_string(static_cast<unsigned char>(key[1]));
  const auto ch = static_cast<unsigned char>(key[0]);
  if (ch > 32 && ch < 127) return key;
  return "#" + std::to_string(ch);
}

int Probe() {
  SetColor(15, 1);
  ClearScreen();
  Locate(1, 1);
  PrintText("\xC9\xCD\xCD\xCD\xCD\xCD\xBB");
  Locate(2, 1);
  PrintText("\xBA PROBE\xBA");
  Locate(3, 1);
  PrintText("\xC8\xCD\xCD\xCD\xCD\xCD\xBC");
  MouseRegisters regs{0, 0, 0, 0};
  MouseInterrupt(regs);
  regs = {1, 0, 0, 0};
  MouseInterrupt(regs);
  int line = 0;
  auto log = [&](const std::string& text) {
    ++line;
    Locate(5 + (line - 1) % 20, 1);
    PrintText(std::to_string(line) + ": " + text + "          ");
  };
  bool alt = false;
  int buttons = 0;
  for (;;) {
    const std::string key = ReadKey();
    const bool altNow = (ShiftState() & AltShiftBit) != 0;
    if (altNow != alt) {
      alt = altNow;
      log(alt ? "ALT+" : "ALT-");
    }
    regs = {3, 0, 0, 0};
    MouseInterrupt(regs);
    if (regs[1] != buttons) {
      buttons = regs[1];
      log("MOUSE " + std::to_string(regs[3] / 8 + 1) + "," + std::to_string(regs[2] / 8 + 1) + " " +
          std::to_string(buttons));
    }
    if (key.empty()) continue;
    if (key == "q") return 0;
    log(DescribeKey(key));
  }
}

TEST(DISABLED_TerminalProbe, ListsKeysUntilQ) { EXPECT_EQ(RunInTerminal("probe", Probe), 0); }

}  // namespace
}  // namespace platform
