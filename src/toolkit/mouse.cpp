/*
 * Each pointer operation hands a service number and three arguments to CallMouseDriver, which
 * passes them on as 16-bit words. The first call settles whether a driver answers, and that
 * result, kept in one shared static, silences later calls until ForgetMouseDriver clears it. Cell
 * positions are turned into driver units, eight to a cell, on the way in and back into cells on
 * the way out.
 */
#include "toolkit/mouse.h"

#include <cmath>

#include "platform/mouse_driver.h"

namespace toolkit {
namespace {

struct DriverFlags {
  bool tested = false;
  bool present = false;
};

DriverFlags& Flags() {
  static DriverFlags flags;
  return flags;
}

std::int16_t Word(int value) { return static_cast<std::int16_t>(value); }

}  // namespace

void ForgetMouseDriver() { Flags() = DriverFlags{}; }

bool MouseDriverPresent() { return Flags().present; }

void CallMouseDriver(int& func, int& w2, int& w3, int& w4) {
  DriverFlags& flags = Flags();
  const bool first = !flags.tested;
  if (first) {
    // Set before the vector test, so a missing driver is looked for only once.
    flags.tested = true;
    // An empty interrupt vector, or one that points at a bare return, means
    // there is no driver to call.
    if (!platform::MouseVectorInstalled()) return;
  } else if (!flags.present) {
    return;
  }
  platform::MouseRegisters regs{Word(func), Word(w2), Word(w3), Word(w4)};
  platform::MouseInterrupt(regs);
  func = regs[0];
  w2 = regs[1];
  w3 = regs[2];
  w4 = regs[3];
  // The first call tells whether a usable driver answered.
  if (first) flags.present = func != 0;
}

void ResetMouse() {
  int f = 0, a = 0, b = 0, c = 0;
  CallMouseDriver(f, a, b, c);
}

void ShowMousePointer() {
  int f = 1, a = 0, b = 0, c = 0;
  CallMouseDriver(f, a, b, c);
}

void HideMousePointer() {
  int f = 2, a = 0, b = 0, c = 0;
  CallMouseDriver(f, a, b, c);
}

void ReadMouse(int& row, int& col, int& leftDown, int& rightDown) {
  int f = 3, buttons = 0, x = 0, y = 0;
  CallMouseDriver(f, buttons, x, y);
  leftDown = (buttons & 1) ? -1 : 0;
  rightDown = (buttons & 2) ? -1 : 0;
  if (!Flags().present) return;
  // Eight units make a cell and cells count from 1: x = 632 gives column 80.
  row = static_cast<int>(std::lround(y / 8.0 + 1));
  col = static_cast<int>(std::lround(x / 8.0 + 1));
}

void SetMouseArea(int row1, int col1, int row2, int col2) {
  int f = 7, a = 0, lo = (col1 - 1) * 8, hi = (col2 - 1) * 8;
  CallMouseDriver(f, a, lo, hi);
  // The driver's results replace the arguments, so all four are set again.
  f = 8;
  a = 0;
  lo = (row1 - 1) * 8;
  hi = (row2 - 1) * 8;
  CallMouseDriver(f, a, lo, hi);
}

}  // namespace toolkit
