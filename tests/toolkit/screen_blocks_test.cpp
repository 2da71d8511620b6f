/*
 * Checks the screen block, frame, scroll, Alt key and mouse routines against a scripted headless
 * console, by reading back cells, cursor and pointer state. The screen tests start from a
 * patterned screen, act on it, then compare single cells or whole rows. The key and mouse tests
 * build their own console, because one of them needs it without a mouse driver. Screen, video mode
 * and driver state are reached through free functions, so each mouse test forgets the driver
 * before it resets the mouse.
 */
#include "toolkit/screen_blocks.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "toolkit/mouse.h"

namespace toolkit {
namespace {

using platform::Cell;
using platform::GetCell;

class ScreenBlocks : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetMouseDriver();
    // A screen where every cell differs, so misplaced copies show.
    for (int r = 1; r <= 25; ++r)
      for (int c = 1; c <= 80; ++c)
        platform::PutCell(r, c, {static_cast<std::uint8_t>('A' + (r + c) % 26), static_cast<std::uint8_t>(r * 3 + c)});
  }
  // Constructed before SetUp runs, so the cells written there already have a console behind them.
  platform::HeadlessConsole console;
};

TEST_F(ScreenBlocks, SaveAndRestoreKeepEveryCell) {
  std::string block;
  SaveScreenBlock(5, 10, 7, 19, block);
  // Three rows of ten cells at two bytes each make 60, plus two header bytes and two trailing
  // spaces. The header holds the column and row spans less one: 19 - 10 = 9 and 7 - 5 = 2.
  ASSERT_EQ(block.size(), 64u);
  EXPECT_EQ(block[0], 9);
  EXPECT_EQ(block[1], 2);
  EXPECT_EQ(block.substr(62), "  ");
  const auto before = platform::ScreenText();
  const Cell corner = GetCell(7, 19);
  platform::SetColor(0, 7);
  platform::ClearScreen();
  RestoreScreenBlock(5, 10, block);
  EXPECT_EQ(GetCell(7, 19), corner);
  // ScreenRowText counts rows from 1 while the saved vector counts from 0, so row 6 is before[5].
  EXPECT_EQ(platform::ScreenRowText(6).substr(9, 10), before[5].substr(9, 10));
  EXPECT_EQ(GetCell(6, 20), (Cell{' ', 0x70}));  // nothing outside the block
  EXPECT_EQ(GetCell(6, 9), (Cell{' ', 0x70}));
}

TEST_F(ScreenBlocks, OutOfRangeCornersDoNothing) {
  for (auto [r1, c1, r2, c2] : {std::array{0, 1, 5, 5}, {1, 0, 5, 5}, {1, 1, 26, 5}, {1, 1, 5, 81}}) {
    std::string block = "untouched";
    SaveScreenBlock(r1, c1, r2, c2, block);
    EXPECT_EQ(block, "untouched");
  }
  std::string block;
  SaveScreenBlock(1, 1, 2, 2, block);
  platform::ClearScreen();
  for (auto [r, c] : {std::pair{0, 5}, {26, 5}, {5, 0}, {5, 81}}) RestoreScreenBlock(r, c, block);
  EXPECT_EQ(platform::ScreenText()[0], std::string(80, ' '));
}

TEST_F(ScreenBlocks, MonochromeAdapterUsesItsSegment) {
  platform::SetVideoMode(platform::VideoMode::Mono);
  SelectVideoSegment();
  std::string block;
  SaveScreenBlock(2, 2, 2, 3, block);
  // Cell data starts at index 2, after the two header bytes, with the character ahead of its
  // attribute.
  EXPECT_EQ(block[2], static_cast<char>(GetCell(2, 2).character));
  EXPECT_EQ(platform::VideoSegment(), platform::MonoSegment);
}

TEST_F(ScreenBlocks, FrameDrawsEdgesAndKeepsInsideWithoutFill) {
  const Cell inside = GetCell(6, 12);
  DrawFrame(5, 10, 8, 20, 15, 1, "12345", 0);  // too short: the single-line frame
  EXPECT_EQ(GetCell(5, 10), (Cell{0xDA, 0x1F}));
  EXPECT_EQ(GetCell(5, 15), (Cell{0xC4, 0x1F}));
  EXPECT_EQ(GetCell(8, 20), (Cell{0xD9, 0x1F}));
  EXPECT_EQ(GetCell(6, 20), (Cell{0xB3, 0x1F}));
  EXPECT_EQ(GetCell(6, 12), inside);
  // The cursor is left on the first cell inside the frame, one row and one column in from the
  // corner.
  EXPECT_EQ(platform::CursorRow(), 6);
  EXPECT_EQ(platform::CursorCol(), 11);
  // With nine characters, the fourth, fifth and sixth give the left edge, fill and right edge of a
  // middle row: D, nine E's, F across columns 10 to 20.
  DrawFrame(5, 10, 8, 20, 0, 7, "ABCDEFGHI", 1);
  EXPECT_EQ(platform::ScreenRowText(6).substr(9, 11), "DEEEEEEEEEF");
}

TEST_F(ScreenBlocks, TooSmallOrMenuRowFramesAreNotDrawn) {
  const auto before = platform::ScreenText();
  DrawFrame(5, 10, 6, 20, 0, 7, SingleFrame, 1);  // two rows
  DrawFrame(5, 10, 9, 11, 0, 7, SingleFrame, 1);  // two columns
  DrawFrame(1, 10, 9, 20, 0, 7, SingleFrame, 1);  // on the menu bar
  EXPECT_EQ(platform::ScreenText(), before);
}

TEST_F(ScreenBlocks, ScrollClearsWithBackgroundOnly) {
  // The corners may come in either order, and a line count of 0 clears the whole area.
  ScrollScreenArea(12, 60, 3, 20, 0, 7);
  EXPECT_EQ(GetCell(3, 20), (Cell{' ', 0x70}));
  EXPECT_EQ(GetCell(12, 60), (Cell{' ', 0x70}));
  EXPECT_NE(GetCell(13, 60), (Cell{' ', 0x70}));
  EXPECT_NE(GetCell(3, 61), (Cell{' ', 0x70}));
  // Only the low three bits of the background count: 9 & 7 = 1, which gives attribute 0x10.
  ScrollScreenArea(3, 20, 4, 21, 0, 9);
  EXPECT_EQ(GetCell(3, 20).attribute, 0x10);
  const Cell below = GetCell(11, 30);
  // A count of 1 moves the area up one line, so row 11 lands in row 10.
  ScrollScreenArea(10, 30, 11, 30, 1, 0);
  EXPECT_EQ(GetCell(10, 30), below);
}

TEST(ShiftKeys, AltBitAndAltCharacters) {
  platform::HeadlessConsole console;
  EXPECT_EQ(IsShiftKeyDown(3), 0);
  console.PushAlt(true);
  platform::ReadKey();
  // A held key reads as -1, not 1; bit 3 is Alt, and a bit number of 8 gives 0.
  EXPECT_EQ(IsShiftKeyDown(3), -1);
  EXPECT_EQ(IsShiftKeyDown(8), 0);
  EXPECT_EQ(AltKeyToChar(platform::ExtendedKey(30)), "A");
  EXPECT_EQ(AltKeyToChar(platform::ExtendedKey(129)), "0");
  EXPECT_EQ(AltKeyToChar(platform::ExtendedKey(131)), "=");
  // Scan code 59 is F1, which has no character.
  EXPECT_EQ(AltKeyToChar(platform::ExtendedKey(59)), "");
}

TEST(Mouse, NoDriverMeansNothingHappens) {
  platform::HeadlessConsole console(false);
  ForgetMouseDriver();
  ResetMouse();
  EXPECT_FALSE(MouseDriverPresent());
  // Nonzero starting values show that the buttons are cleared while the row keeps what the caller
  // passed in.
  int row = 7, col = 9, left = 1, right = 1;
  console.PushMouse(3, 3, true);
  ReadMouse(row, col, left, right);
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, 0);
  EXPECT_EQ(row, 7);
}

TEST(Mouse, PositionLimitsAndNestedHides) {
  platform::HeadlessConsole console;
  ForgetMouseDriver();
  ResetMouse();
  ASSERT_TRUE(MouseDriverPresent());
  // Function 4 places the pointer in pixels, eight to a cell: 24 / 8 + 1 = column 4, 16 / 8 + 1 =
  // row 3.
  int f = 4, a = 0, x = 24, y = 16;
  CallMouseDriver(f, a, x, y);
  int row = 0, col = 0, left = 0, right = 0;
  ReadMouse(row, col, left, right);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 4);

  SetMouseArea(3, 10, 20, 70);
  f = 4, x = 0, y = 0;
  CallMouseDriver(f, a, x, y);
  ReadMouse(row, col, left, right);
  EXPECT_EQ(row, 3);
  EXPECT_EQ(col, 10);
  f = 4, x = 1000, y = 1000;
  CallMouseDriver(f, a, x, y);
  ReadMouse(row, col, left, right);
  EXPECT_EQ(row, 20);  // 152 / 8 + 1
  EXPECT_EQ(col, 70);  // 552 / 8 + 1

  ShowMousePointer();
  EXPECT_TRUE(platform::MousePointerVisible());
  // Hides are counted, so two of them need two shows before the pointer appears again.
  HideMousePointer();
  HideMousePointer();
  ShowMousePointer();
  EXPECT_FALSE(platform::MousePointerVisible());
  ShowMousePointer();
  EXPECT_TRUE(platform::MousePointerVisible());

  console.PushMouse(5, 12, true, true);
  ReadMouse(row, col, left, right);
  EXPECT_EQ(left, -1);
  EXPECT_EQ(right, -1);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(col, 12);
}

}  // namespace
}  // namespace toolkit
