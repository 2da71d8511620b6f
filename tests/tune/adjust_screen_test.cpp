/*
 * Draws the adjustment screen on a headless console and checks the resulting cells: the bar, the
 * percentage, the prompts and the frame. Each test sets SEL and STEP before drawing, then reads
 * characters and attributes back from the shared screen.
 */
#include "tune/adjust_screen.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/screen.h"
#include "platform/serial_port.h"

namespace tune {
namespace {

struct ScreenFixture {
  platform::HeadlessConsole console{false};
  platform::SerialPort port;  // never opened: the screen sends nothing
  AdjustLink link{port};
  TuneState state{link};
  ScreenFixture() { state.colors = Colors::ForMonitor(true); }

  // The columns of row 13 between 6 and 75 shown inverse (the bar).
  std::string BarCells() {
    // Gives one character per column, 70 in all, with # where the attribute is 0x71.
    std::string cells;
    for (int col = 6; col <= 75; ++col) cells += platform::GetCell(13, col).attribute == 0x71 ? '#' : '.';
    return cells;
  }
};

TEST(AdjustScreen, BarFollowsTheValueBothWays) {
  ScreenFixture f;
  f.state.SEL = 2;
  f.state.STEP = 1;
  DrawAdjustScreen(f.state);
  DrawBar(f.state, 0, 15);
  EXPECT_EQ(f.BarCells(), std::string(70, '.'));
  // An empty bar leaves BARPOS at 5, one column left of the first bar cell; a full one leaves it
  // at 75, the last cell.
  EXPECT_EQ(f.state.BARPOS, 5);
  DrawBar(f.state, 15, 15);
  EXPECT_EQ(f.BarCells(), std::string(70, '#'));
  EXPECT_EQ(f.state.BARPOS, 75);
  // Going down from a full bar shows that the 56 cells beyond the new end are cleared again.
  DrawBar(f.state, 3, 15);  // 3 * 70 \ 15 = 14
  EXPECT_EQ(f.BarCells(), std::string(14, '#') + std::string(56, '.'));
  EXPECT_EQ(platform::GetCell(14, 20).character, 177);
}

TEST(AdjustScreen, PercentAndPrompts) {
  ScreenFixture f;
  f.state.SEL = 6;
  f.state.STEP = 3;
  DrawAdjustScreen(f.state);
  // One of three gives 33, the fraction dropped.
  ShowPercent(f.state, 1, 3);
  EXPECT_EQ(platform::ScreenRowText(18).substr(33, 13), std::string("\xb3") + "    33%    \xb3");
  // In the PC character set \x1b and \x1a are the left and right arrows.
  EXPECT_EQ(platform::ScreenRowText(21).substr(9, 60), "Press \x1b or \x1a key to decrease or increase the tone deviation ");
  EXPECT_EQ(platform::ScreenRowText(22).substr(9, 60), "Press ENTER to save current setting and go back to main menu");
  EXPECT_EQ(platform::ScreenRowText(23).substr(9, 64), "Press ESC to go back to main menu without saving current setting");
  // The sixteenth character of this row is the E of ENTER.
  EXPECT_EQ(platform::GetCell(22, 16).attribute, 0x1F);
  EXPECT_EQ(platform::ScreenRowText(11).substr(2, 76), "\xda" + std::string(74, '\xc4') + "\xbf");
}

}  // namespace
}  // namespace tune
