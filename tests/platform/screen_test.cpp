/*
 * Checks printing at the right edge and Alt key replay on a HeadlessConsole.
 */
#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"

namespace platform {
namespace {

TEST(Screen, PrintTextWritesCellsInTheSelectedColour) {
  HeadlessConsole console;
  // From column 78 only three letters fit; d must not wrap to row 4.
  Locate(3, 78);
  SetColor(14, 1);
  PrintText("abcd");
  EXPECT_EQ(GetCell(3, 78), (Cell{'a', 0x1E}));
  EXPECT_EQ(GetCell(3, 80), (Cell{'c', 0x1E}));
  EXPECT_EQ(GetCell(4, 1), (Cell{' ', 0x07}));
}

TEST(Keyboard, AltCombinationIsReplayedAsDosSawIt) {
  HeadlessConsole console;
  console.PushAltKey('f');
  // Alt going down, the key and Alt going up take one read each.
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(ShiftState() & AltShiftBit, AltShiftBit);
  EXPECT_EQ(ReadKey(), ExtendedKey(33));
  EXPECT_EQ(ShiftState() & AltShiftBit, AltShiftBit);
  EXPECT_EQ(ReadKey(), "");
  EXPECT_EQ(ShiftState() & AltShiftBit, 0);
}

}  // namespace
}  // namespace platform
