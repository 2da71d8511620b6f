/*
 * Checks the screen renderer by feeding the bytes it returns to a small terminal emulator and
 * comparing the resulting cells, colours and cursor with the frame. Renderer and emulator both
 * keep state from one call to the next, so a test has to feed what Render returns to the same
 * terminal in order, or the two fall out of step. Most tests fill a Frame by hand; the mouse tests
 * capture one from the screen and mouse driver, which need a HeadlessConsole to exist first.
 */
#include "platform/screen_renderer.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/cp437.h"
#include "platform/mouse_driver.h"

namespace platform {
namespace {

// Just enough of a terminal to read the renderer's output back: cursor
// moves, SGR, clear, cursor visibility and UTF-8 text, autowrap off.
class VirtualTerminal {
 public:
  struct Cell {
    char32_t glyph = ' ';
    std::set<int> sgr;  // the SGR numbers in force when it was written
  };

  // Keeps no partial input between calls, so a sequence or a UTF-8 character must be complete
  // within one string. A failed ASSERT returns from here and drops the rest of the bytes.
  void Feed(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
      const unsigned char b = static_cast<unsigned char>(bytes[i]);
      if (b == 0x1b) {
        ASSERT_LT(i + 1, bytes.size());
        ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences are expected";
        // The first byte from 40h to 7Eh ends the sequence: ESC [12;40H gives the parameters
        // "12;40" and the final H.
        std::size_t j = i + 2;
        while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7e)) ++j;
        ASSERT_LT(j, bytes.size());
        Csi(bytes.substr(i + 2, j - i - 2), bytes[j]);
        i = j + 1;
        continue;
      }
      ASSERT_GE(b, 0x20) << "no control characters in the output";
      char32_t cp = b;
      std::size_t len = 1;
      if (b >= 0xF0) { cp = b & 0x07; len = 4; }
      else if (b >= 0xE0) { cp = b & 0x0F; len = 3; }
      else if (b >= 0xC0) { cp = b & 0x1F; len = 2; }
      // Each following byte adds six bits: E2 94 82 starts as 2, becomes 94h, then 2502h, which is
      // │.
      for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
      i += len;
      ASSERT_TRUE(row_ >= 1 && row_ <= ScreenRows && col_ >= 1 && col_ <= ScreenCols) << row_ << "," << col_;
      cells_[(row_ - 1) * ScreenCols + col_ - 1] = {cp, sgr_};
      ++written_;
      // The cursor stays in the last column, so output that relied on wrapping would overwrite
      // that cell and fail the comparison.
      if (col_ < ScreenCols) ++col_;
    }
  }

  // Rows and columns count from 1, as in the cursor sequences, so (1, 1) is index 0.
  const Cell& at(int row, int col) const { return cells_[(row - 1) * ScreenCols + col - 1]; }
  // Counts glyphs received, not distinct cells: a cell drawn twice counts twice, and a clear
  // counts nothing.
  int written() const { return written_; }
  void ResetCount() { written_ = 0; }
  bool cursorVisible() const { return cursorVisible_; }
  int row() const { return row_; }
  int col() const { return col_; }

 private:
  void Csi(const std::string& params, char final) {
    std::vector<int> numbers;
    std::string body = params;
    const bool isPrivate = !body.empty() && body[0] == '?';
    if (isPrivate) body.erase(0, 1);
    int value = 0;
    bool any = false;
    for (char ch : body) {
      if (ch == ';') {
        numbers.push_back(any ? value : 0);
        value = 0;
        any = false;
      } else {
        value = value * 10 + (ch - '0');
        any = true;
      }
    }
    // The last parameter has no semicolon after it. An empty one counts as 0, so numbers has at
    // least one entry and numbers[0] is valid below.
    numbers.push_back(any ? value : 0);
    if (isPrivate) {
      // Other private modes are accepted and ignored.
      if (numbers[0] == 25) cursorVisible_ = final == 'h';
      return;
    }
    switch (final) {
      case 'H':
        // A missing or zero coordinate means 1, so a bare ESC [H goes to the top left.
        row_ = numbers.size() > 0 && numbers[0] ? numbers[0] : 1;
        col_ = numbers.size() > 1 && numbers[1] ? numbers[1] : 1;
        break;
      case 'J':
        // Clears the whole screen whatever the parameter, and leaves the cursor and the SGR
        // numbers in force alone.
        for (auto& c : cells_) c = {};
        break;
      case 'm':
        for (int n : numbers) {
          // Numbers pile up until a 0: 34 followed by 31 leaves both in the set. Tests that
          // compare whole sets therefore need a reset before each change of colours.
          if (n == 0) sgr_.clear(); else sgr_.insert(n);
        }
        break;
      default: FAIL() << "unexpected CSI final " << final;
    }
  }

  std::array<Cell, ScreenRows * ScreenCols> cells_{};
  std::set<int> sgr_;
  int row_ = 1, col_ = 1;
  bool cursorVisible_ = true;
  int written_ = 0;
};

Frame BlankFrame() {
  Frame frame;
  frame.cells.fill(Cell{' ', 0x07});
  return frame;
}

TEST(ScreenRenderer, DrawsEveryCellThenOnlyWhatChanged) {
  // The fixed seed gives the same cells on every run, so a failure can be repeated.
  std::mt19937 random(7);
  Frame frame = BlankFrame();
  for (auto& cell : frame.cells) {
    cell = {static_cast<std::uint8_t>(random() % 256), static_cast<std::uint8_t>(random() % 256)};
  }
  ScreenRenderer renderer;
  VirtualTerminal term;
  term.Feed(renderer.Render(frame));
  for (int r = 1; r <= ScreenRows; ++r) {
    for (int c = 1; c <= ScreenCols; ++c) {
      const Cell cell = frame.at(r, c);
      const char32_t glyph = cell.character == 0 ? U' ' : Cp437ToUnicode(cell.character);
      ASSERT_EQ(term.at(r, c).glyph, glyph) << r << "," << c;
      // Bits 0 to 3 are the foreground, with 8 as bright, bits 4 to 6 the background and bit 7
      // blinking. 1Eh is foreground 14 and background 1, expected as SGR 93 and 44.
      const int fore = cell.attribute & 15, back = (cell.attribute >> 4) & 7;
      // The PC has blue in bit 0 and red in bit 2, ANSI the other way round, so 1 maps to 4 and 4
      // to 1.
      static constexpr int Ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
      const auto& sgr = term.at(r, c).sgr;
      ASSERT_TRUE(sgr.count((fore & 8 ? 90 : 30) + Ansi[fore & 7])) << r << "," << c;
      ASSERT_TRUE(sgr.count(40 + Ansi[back])) << r << "," << c;
      ASSERT_EQ(sgr.count(5) == 1, (cell.attribute & 0x80) != 0) << r << "," << c;
    }
  }

  // Nothing changed: nothing is sent.
  EXPECT_EQ(renderer.Render(frame), "");

  // One cell changed: that cell alone, in a few bytes.
  frame.at(12, 40) = {'X', 0x1E};
  term.ResetCount();
  const std::string diff = renderer.Render(frame);
  term.Feed(diff);
  EXPECT_EQ(term.written(), 1);
  EXPECT_EQ(term.at(12, 40).glyph, U'X');
  EXPECT_LT(diff.size(), 40u) << ::testing::PrintToString(diff);

  // After an invalidation (resume, resize) the whole screen again.
  renderer.Invalidate();
  // The frame is the one just drawn, so only the invalidation can cause output here.
  term.ResetCount();
  term.Feed(renderer.Render(frame));
  EXPECT_EQ(term.written(), ScreenRows * ScreenCols);
}

TEST(ScreenRenderer, CodePage437BecomesUnicode) {
  Frame frame = BlankFrame();
  // 10h, 11h and 18h to 1Bh are control codes as bytes, and Feed rejects them raw; they have to
  // arrive as arrow glyphs.
  const std::string box = "\xC9\xCD\xBB\xBA\xC8\xBC\xDA\xC4\xBF\xB3\xB0\xB1\xB2\xDB\x10\x11\x18\x19\x1A\x1B\xFE";
  for (std::size_t i = 0; i < box.size(); ++i) frame.at(1, 1 + static_cast<int>(i)).character = static_cast<std::uint8_t>(box[i]);
  ScreenRenderer renderer;
  VirtualTerminal term;
  term.Feed(renderer.Render(frame));
  std::u32string row;
  for (std::size_t i = 0; i < box.size(); ++i) row += term.at(1, 1 + static_cast<int>(i)).glyph;
  EXPECT_EQ(row, U"╔═╗║╚╝┌─┐│░▒▓█►◄↑↓→←■");
  EXPECT_EQ(Cp437TextToUtf8("\x82\xE1\x9C"), "éß£");
  std::set<char32_t> distinct;
  // Character 0, which the renderer draws as a blank, is left out, leaving 255 values.
  for (int i = 1; i < 256; ++i) distinct.insert(Cp437ToUnicode(static_cast<std::uint8_t>(i)));
  EXPECT_EQ(distinct.size(), 255u);  // every character its own glyph
}

TEST(ScreenRenderer, MonochromeAttributesAsTheAdapterShowsThem) {
  // SGR 1 is bold, 4 underline, 5 blink and 7 reverse. Where visible is false, a space is expected
  // in place of the letter.
  const struct {
    std::uint8_t attribute;
    std::set<int> sgr;
    bool visible;
  } cases[] = {
      {0x07, {}, true},          {0x0F, {1}, true},        {0x01, {4}, true},
      {0x09, {1, 4}, true},      {0x70, {7}, true},        {0x00, {}, false},
      {0x08, {}, false},         {0x87, {5}, true},        {0xF0, {5, 7}, true},
      {0x1F, {1}, true},  // colours beyond the adapter's are normal text
  };
  Frame frame = BlankFrame();
  frame.mode = VideoMode::Mono;
  for (std::size_t i = 0; i < std::size(cases); ++i) frame.at(2, 1 + static_cast<int>(i)) = {'A', cases[i].attribute};
  ScreenRenderer renderer;
  VirtualTerminal term;
  term.Feed(renderer.Render(frame));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& cell = term.at(2, 1 + static_cast<int>(i));
    // Comparing the whole set also catches colour numbers and attributes left over from the
    // neighbouring case.
    EXPECT_EQ(cell.sgr, cases[i].sgr) << "attribute " << int(cases[i].attribute);
    EXPECT_EQ(cell.glyph, cases[i].visible ? U'A' : U' ') << "attribute " << int(cases[i].attribute);
  }
}

TEST(ScreenRenderer, MousePointerIsAnInvertedCellOutsideVideoMemory) {
  HeadlessConsole console;  // with a mouse
  PutCell(5, 10, {'P', 0x1F});
  console.PushMouse(1, 1, false);  // the terminal has reported the mouse
  // The first register holds the function number, and calls may return results in the same array,
  // so it is filled anew each time.
  MouseRegisters regs{3, 0, 0, 0};
  MouseInterrupt(regs);
  regs = {0, 0, 0, 0};
  MouseInterrupt(regs);  // reset
  // Positions are in pixels from 0, eight to a cell: column 10 is 72 and row 5 is 32.
  regs = {4, 0, 9 * 8, 4 * 8};
  MouseInterrupt(regs);  // to row 5, column 10
  regs = {1, 0, 0, 0};
  MouseInterrupt(regs);  // show
  Frame frame = Frame::Capture();
  ASSERT_TRUE(frame.pointerVisible);
  EXPECT_EQ(GetCell(5, 10), (Cell{'P', 0x1F}));  // video memory untouched

  ScreenRenderer renderer;
  VirtualTerminal term;
  term.Feed(renderer.Render(frame));
  // The driver's text pointer XORs the colour bits with 77h: white on blue
  // (1Fh) shows as dark grey on brown (68h).
  EXPECT_EQ(term.at(5, 10).sgr, (std::set<int>{90, 43}));
  EXPECT_EQ(term.at(5, 10).glyph, U'P');

  // No cell of the frame changes, so the renderer has to compare cells as shown, pointer included.
  frame.pointerCol = 11;
  term.ResetCount();
  term.Feed(renderer.Render(frame));
  EXPECT_EQ(term.written(), 2);  // the old cell back, the new one inverted
  // 1Fh again: bright white is 90 + 7, blue background 40 + 4.
  EXPECT_EQ(term.at(5, 10).sgr, (std::set<int>{97, 44}));
}

TEST(ScreenRenderer, NoPointerUntilTheTerminalHasReportedTheMouse) {
  HeadlessConsole console;  // with a mouse
  MouseRegisters regs{0, 0, 0, 0};
  MouseInterrupt(regs);  // reset
  regs = {1, 0, 0, 0};
  MouseInterrupt(regs);  // show
  regs = {3, 0, 0, 0};
  MouseInterrupt(regs);  // nothing reported yet
  EXPECT_TRUE(MousePointerVisible());  // the driver's count says shown
  EXPECT_FALSE(Frame::Capture().pointerVisible);

  // A report of the mouse moving, no button down, puts the pointer there;
  // the next moves it along.
  console.PushMouse(7, 20, false);
  console.PushMouse(8, 21, false);
  // Each call of function 3 takes one queued report, so the two positions show up one after the
  // other.
  for (const auto& [row, col] : {std::pair{7, 20}, std::pair{8, 21}}) {
    regs = {3, 0, 0, 0};
    MouseInterrupt(regs);
    const Frame frame = Frame::Capture();
    EXPECT_TRUE(frame.pointerVisible);
    EXPECT_EQ(frame.pointerRow, row);
    EXPECT_EQ(frame.pointerCol, col);
  }
  // A reset keeps what the terminal has shown; a hide still hides.
  regs = {0, 0, 0, 0};
  MouseInterrupt(regs);
  regs = {1, 0, 0, 0};
  MouseInterrupt(regs);
  EXPECT_TRUE(Frame::Capture().pointerVisible);
  regs = {2, 0, 0, 0};
  MouseInterrupt(regs);
  EXPECT_FALSE(Frame::Capture().pointerVisible);
}

TEST(ScreenRenderer, TerminalCursorFollowsTheTextCursor) {
  Frame frame = BlankFrame();
  frame.cursorRow = 7;
  frame.cursorCol = 33;
  ScreenRenderer renderer;
  VirtualTerminal term;
  term.Feed(renderer.Render(frame));
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_EQ(term.row(), 7);
  EXPECT_EQ(term.col(), 33);
  frame.cursorVisible = false;
  term.Feed(renderer.Render(frame));
  EXPECT_FALSE(term.cursorVisible());
  // Drawing this cell takes the terminal's cursor to the top left, so the renderer must move it
  // back as well as show it.
  frame.at(1, 1).character = 'Z';
  frame.cursorVisible = true;
  term.Feed(renderer.Render(frame));
  EXPECT_TRUE(term.cursorVisible());
  EXPECT_EQ(term.row(), 7);
  EXPECT_EQ(term.col(), 33);
}

}  // namespace
}  // namespace platform
