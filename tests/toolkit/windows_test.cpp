/*
 * Opens, prints into, reorders and closes text windows on a headless console and checks the result
 * cell by cell. The fixture fills the screen with a pattern and keeps a copy, so that a test can
 * tell which cells a window changed and whether closing it gave back what lay below. Rows and
 * columns count from 1, and the corners passed to Open are those of the inner area, with the frame
 * one cell further out. Printing, separators and boxes act on the current window, so the order of
 * the calls decides where they land.
 */
#include "toolkit/windows.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "screen_snapshot.h"
#include "toolkit/controls.h"
#include "toolkit/mouse.h"

namespace toolkit {
namespace {

using platform::Cell;
using platform::GetCell;
using testing::AllCells;
using testing::Attr;
using testing::Cells;

// Attributes hold the background in the high digit and the foreground in the low one: 0x70 is
// black on light grey, 0x7F bright white on the same grey.
constexpr std::uint8_t Shadow = 0x08, Body = 0x70, Title = 0x7F;

// A window as the program opens them: black on light grey, title bright
// white, modal, single-line frame.
void Open(int handle, int row1, int col1, int row2, int col2, std::string_view title = "") {
  // After the corners come the text's foreground and background, then the frame's foreground and
  // background, then the title's foreground; the 1 before the title picks the single-line frame.
  // The title has no background of its own and takes the frame's, hence 0x7F.
  OpenWindow(handle, row1, col1, row2, col2, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, title);
}

// A rectangle of screen cells with both corners included.
struct Rect {
  int row1, col1, row2, col2;
  bool Contains(int r, int c) const { return r >= row1 && r <= row2 && c >= col1 && c <= col2; }
};

class WindowsTest : public ::testing::Test {
 protected:
  // The copy is taken last, so it holds the screen exactly as a test body finds it.
  void SetUp() override {
    ForgetMouseDriver();
    ResetMouse();
    testing::FillPattern();
    InitWindows();
    background = AllCells();
  }
  // Repeats the formula of FillPattern and has to change together with it. Under(5, 74) is 'f',
  // since 109 % 26 = 5, with attribute 0x10 + 227 % 96 = 0x33. Attributes stay within 0x10 to
  // 0x6F, so the pattern cannot be mistaken for Shadow (0x08) or Body (0x70).
  static Cell Under(int row, int col) { return {static_cast<std::uint8_t>('a' + (row * 7 + col) % 26),
                                                static_cast<std::uint8_t>(0x10 + (row + 3 * col) % 0x60)}; }
  // Text of an inner row of the current window.
  static std::string Inner(int row) {
    // Needs an open window, because the record is nullptr without one. Row 1 is the first row
    // inside the frame.
    const WindowRecord& w = *CurrentWindowRecord();
    return Cells(w.Row1 + row - 1, w.Col1, w.Col2);
  }

  platform::HeadlessConsole console;
  std::vector<Cell> background;
};

TEST_F(WindowsTest, OpenDrawsFrameAndShadowAndCloseRestoresEveryCell) {
  Open(1, 5, 8, 12, 72);
  EXPECT_EQ(GetCurrentWindow(), 1);
  // Frame style 1 is recorded as -8, the number for which GetFrameString returns the single-line
  // characters.
  EXPECT_EQ(Windows()[1].Kind, -8);
  EXPECT_EQ(Cells(4, 7, 9), "\xDA\xC4\xC4");
  EXPECT_EQ(Cells(13, 72, 73), "\xC4\xD9");
  EXPECT_EQ(GetCell(8, 40), (Cell{' ', Body}));
  for (int r = 1; r <= 25; ++r) {
    for (int c = 1; c <= 80; ++c) {
      // The inner area 5..12 by 8..72 gives a frame of 4..13 by 7..73. The shadow is two columns
      // wide at the right, starting one row below the frame's top, and one row high at the bottom,
      // starting two columns in.
      const bool frame = Rect{4, 7, 13, 73}.Contains(r, c);
      const bool shadow = Rect{5, 74, 13, 75}.Contains(r, c) || Rect{14, 9, 14, 75}.Contains(r, c);
      if (frame) {
        EXPECT_EQ(Attr(r, c), Body) << r << "," << c;
      } else if (shadow) {
        // A shadow changes the colour and leaves the character below it readable.
        EXPECT_EQ(GetCell(r, c), (Cell{Under(r, c).character, Shadow})) << r << "," << c;
      } else {
        EXPECT_EQ(GetCell(r, c), Under(r, c)) << r << "," << c;
      }
    }
  }
  CloseWindow(1);
  EXPECT_EQ(AllCells(), background);
  EXPECT_EQ(GetCurrentWindow(), 0);
  // A closed slot has handle -1, and the saved screen contents are released with it.
  EXPECT_EQ(Windows()[1].Handle, -1);
  EXPECT_TRUE(ScreenBuffers()[1][1].empty());
}

TEST_F(WindowsTest, ClosingTheBottomOfThreeWindowsLeavesTheOthersAsTheyWere) {
  const Rect a{3, 4, 13, 40}, b{7, 20, 18, 60}, c{11, 35, 21, 76};  // frame rectangles
  // The rectangles describe frames, so each corner moves one cell inwards for Open.
  Open(1, a.row1 + 1, a.col1 + 1, a.row2 - 1, a.col2 - 1, "A");
  Open(2, b.row1 + 1, b.col1 + 1, b.row2 - 1, b.col2 - 1, "B");
  Open(3, c.row1 + 1, c.col1 + 1, c.row2 - 1, c.col2 - 1, "C");
  // The 1 is the print mode and not a handle: the text goes into window 3, opened last.
  PrintInWindow(1, "top window");
  const auto three = AllCells();
  const Rect rightShadow{c.row1 + 1, c.col2 + 1, c.row2 + 1, c.col2 + 2}, bottomShadow{c.row2 + 1, c.col1 + 2, c.row2 + 1, c.col2 + 2};

  CloseWindow(1);
  EXPECT_EQ(GetCurrentWindow(), 3);
  EXPECT_EQ(WindowState().OpenCount, 2);
  // The stack counts from 1 at the bottom, so both remaining windows move down one place.
  EXPECT_EQ(WindowState().WindowStack[1], 2);
  EXPECT_EQ(WindowState().WindowStack[2], 3);
  const auto after = AllCells();
  for (int r = 1; r <= 25; ++r) {
    for (int col = 1; col <= 80; ++col) {
      // AllCells runs row by row from cell (1, 1), so row 2, column 1 has index 80.
      const auto i = static_cast<std::size_t>((r - 1) * 80 + col - 1);
      Cell expected = background[i];
      // Windows 2 and 3 must look as before, and around them only window 3 casts a shadow. The
      // cells right of window 2, such as (8, 61), are expected to show the plain background: the
      // top window alone has a shadow.
      if (c.Contains(r, col) || b.Contains(r, col)) {
        expected = three[i];
      } else if (rightShadow.Contains(r, col) || bottomShadow.Contains(r, col)) {
        expected.attribute = Shadow;
      }
      ASSERT_EQ(after[i], expected) << r << "," << col;
    }
  }
  // Handle 0 closes all the windows.
  CloseWindow(0);
  EXPECT_EQ(AllCells(), background);
  EXPECT_EQ(GetCurrentWindow(), 0);
}

TEST_F(WindowsTest, LiftingACoveredWindowAndClosingAllRestoresTheScreen) {
  ShowMousePointer();
  Open(1, 5, 5, 12, 40, "Lower");
  PrintInWindow(1, "lower text");
  Open(2, 8, 20, 16, 60, "Upper");
  BringWindowToFront(1);
  EXPECT_EQ(GetCurrentWindow(), 1);
  EXPECT_EQ(WindowState().WindowStack[2], 1);
  EXPECT_EQ(Cells(5, 5, 14), "lower text");  // no longer covered
  // Window 1's frame ends at column 41, so its shadow now falls on column 42, inside window 2.
  EXPECT_EQ(Attr(13, 42), Shadow);          // the shadow moved with it
  EXPECT_NE(Attr(18, 62), Shadow);          // window 2's shadow is gone
  CloseWindow(0);
  EXPECT_EQ(AllCells(), background);
  EXPECT_TRUE(platform::MousePointerVisible());  // every hide was matched by a show
}

// The shadow lies one row lower and two columns right of the frame, cut at the
// screen's edges.
TEST_F(WindowsTest, ShadowAtTheScreenEdges) {
  struct Case {
    int row2, col2;
    int rightFrom, rightTo;  // columns of the right strip; 0 for none
    int bottomRow;           // 0 for none
    int bottomTo;
  };
  // An inner column 78 puts the frame at 79 and leaves one shadow column, 80; with 79 the frame
  // takes column 80 and no right strip remains. An inner row 24 puts the frame on row 25, so there
  // is no bottom strip; with 23 the strip is row 25 itself.
  for (const Case& k : {Case{20, 78, 80, 80, 22, 80}, Case{20, 79, 0, 0, 22, 80}, Case{24, 60, 62, 63, 0, 0},
                        Case{23, 60, 62, 63, 25, 63}}) {
    const int row1 = 10, col1 = 40;
    Open(1, row1, col1, k.row2, k.col2);
    for (int r = 2; r <= 25; ++r) {
      for (int c = 1; c <= 80; ++c) {
        const bool frame = Rect{row1 - 1, col1 - 1, k.row2 + 1, k.col2 + 1}.Contains(r, c);
        const bool right = k.rightFrom != 0 && Rect{row1, k.rightFrom, k.row2 + 1, k.rightTo}.Contains(r, c);
        const bool bottom = k.bottomRow != 0 && r == k.bottomRow && c >= col1 + 1 && c <= k.bottomTo;
        // Comparing the two conditions for equality catches a missing shadow as well as a stray
        // one.
        if (!frame) {
          ASSERT_EQ(Attr(r, c) == Shadow, right || bottom) << k.row2 << "/" << k.col2 << " at " << r << "," << c;
        }
      }
    }
    CloseWindow(1);
    ASSERT_EQ(AllCells(), background) << k.row2 << "/" << k.col2;
  }
}

TEST_F(WindowsTest, CornersOutsideTheLimitsOpenNothing) {
  Open(1, 5, 5, 10, 20);
  // Each set of corners breaks one limit: first row 2, first column 1, last row 25, last column
  // 80. In each case the frame or the space kept around it would not fit.
  for (auto [r1, c1, r2, c2] : {std::array{2, 5, 10, 20}, {3, 1, 10, 20}, {3, 5, 25, 20}, {3, 5, 10, 80}}) {
    const auto before = AllCells();
    Open(2, r1, c1, r2, c2);
    EXPECT_EQ(Windows()[2].Handle, -1);
    EXPECT_EQ(GetCurrentWindow(), 1);
    EXPECT_EQ(AllCells(), before);
  }
  Open(0, 5, 5, 10, 20);  // handle 0 names no window
  EXPECT_EQ(GetCurrentWindow(), 1);
  // Corners given the wrong way round are put in order.
  Open(2, 10, 20, 5, 5);
  EXPECT_EQ(Windows()[2].Row1, 5);
  EXPECT_EQ(Windows()[2].Col2, 20);
}

TEST_F(WindowsTest, HandlesAndReopening) {
  // The current window is -1 before the first one is opened, but 0 once all have been closed
  // again.
  EXPECT_EQ(GetCurrentWindow(), -1);
  EXPECT_EQ(GetFreeWindowHandle(), 1);
  Open(1, 5, 5, 8, 20);
  Open(2, 6, 10, 9, 30);
  Open(4, 7, 15, 10, 40);
  // The lowest unused number is given, here the gap between 2 and 4.
  EXPECT_EQ(GetFreeWindowHandle(), 3);
  // Width and height are those of the inner area: 30 - 10 + 1 = 21 and 9 - 6 + 1 = 4. A handle
  // that is not open has width 0.
  EXPECT_EQ(GetWindowWidth(2), 21);
  EXPECT_EQ(GetWindowHeight(2), 4);
  EXPECT_EQ(GetWindowWidth(3), 0);
  // Reopening an open handle closes it first: closing all afterwards still
  // gives the screen as it was before the first window.
  Open(2, 12, 40, 20, 70);
  EXPECT_EQ(WindowState().OpenCount, 3);
  EXPECT_EQ(GetCurrentWindow(), 2);
  CloseWindow(7);  // not open: ignored
  EXPECT_EQ(WindowState().OpenCount, 3);
  CloseWindow(0);
  EXPECT_EQ(AllCells(), background);
  for (int h = 1; h <= 10; ++h) Open(h, 5, 5, 8, 20);
  // With handles 1 to 10 in use none is left, which 0 reports.
  EXPECT_EQ(GetFreeWindowHandle(), 0);
}

TEST_F(WindowsTest, FindWindowAtSearchesFromTheTopAndCountsTheFrameOnly) {
  Open(1, 5, 5, 12, 40);
  Open(2, 8, 20, 16, 60);
  // This cell belongs to both windows, and the upper one wins.
  EXPECT_EQ(FindWindowAt(8, 20), 2);
  EXPECT_EQ(FindWindowAt(4, 4), 1);   // frame corner of window 1
  EXPECT_EQ(FindWindowAt(17, 61), 2);  // frame corner of window 2
  EXPECT_EQ(FindWindowAt(18, 62), 0);  // its shadow
  EXPECT_EQ(FindWindowAt(3, 3), 0);
}

TEST_F(WindowsTest, TitleCentredOrCut) {
  Open(1, 5, 11, 10, 50, "0123456789");  // width 40
  EXPECT_EQ(Cells(4, 24, 37), "\xC4 0123456789 \xC4");  // first letter at Col1 + 15
  // The blanks around the title carry its colour; the line beyond them keeps the frame's.
  EXPECT_EQ(Attr(4, 25), Title);
  EXPECT_EQ(Attr(4, 24), Body);
  Open(2, 12, 11, 14, 50, "ABCDEFGHIJKLMNOPQRST");  // only 15 characters kept
  EXPECT_EQ(Windows()[2].Title, "ABCDEFGHIJKLMNO");
  // (40 - 15) / 2 is 12.5 and the half is dropped, so the first letter stands at Col1 + 12.
  EXPECT_EQ(Cells(11, 21, 39), "\xC4 ABCDEFGHIJKLMNO \xC4");
  Open(3, 16, 11, 18, 20, "ABCDEFGHIJKL");  // width 10: cut from the first column
  EXPECT_EQ(Cells(15, 10, 21), "\xDA ABCDEFGHI\xBF");
}

TEST_F(WindowsTest, FrameStrings) {
  // The string holds three characters each for the top, the middle (side, inside, side), the
  // bottom and the separator, followed by "ST". Numbers without a frame give twelve blanks there.
  EXPECT_EQ(GetFrameString(-8), "\xDA\xC4\xBF\xB3 \xB3\xC0\xC4\xD9\xC3\xC4\xB4ST");
  EXPECT_EQ(GetFrameString(1), " \xB0          ST");
  EXPECT_EQ(GetFrameString(6), "=       +   ST");
  EXPECT_EQ(GetFrameString(15), "=\xB0\xBF\xB3 \xB3\xC0\xC4+\xC3\xC4\xB4ST");
  EXPECT_EQ(GetFrameString(21), "\xC9\xB0\xBB\xBA \xBA\xC8\xCD+\xCC\xCD\xB9ST");
  EXPECT_EQ(GetFrameString(99), "            ST");
  EXPECT_EQ(GetFrameString(0), "            ST");
}

// Print modes, each on a fresh window: the inner rows and the cursor after.
TEST_F(WindowsTest, PrintModes) {
  struct Step {
    int mode;
    std::string text;
  };
  struct Case {
    const char* name;
    int width, height;
    std::vector<Step> steps;
    std::vector<std::string> rows;  // inner rows, trailing blanks cut
    int cursorRow, cursorCol;
  };
  // In the first case the fourth line fills the last row and the move to the next one scrolls
  // "one" out, leaving row 4 blank with the cursor on it. Centred text of 10 in a width of 40
  // starts in the window's column (40 - 10) / 2 = 15, after 14 blanks. With mode 2 a text that
  // fits moves the cursor one row down but back to the column where printing began.
  const std::vector<Case> cases = {
      {"cut, scrolling past the last row", 10, 4, {{1, "one"}, {1, "two"}, {1, "three"}, {1, "four"}},
       {"two", "three", "four", ""}, 4, 1},
      {"cut keeps the row", 10, 3, {{-1, "ab"}, {-1, "cd"}}, {"abcd", "", ""}, 1, 5},
      {"cut at the edge, cursor past it", 6, 2, {{-1, "abcdefgh"}}, {"abcdef", ""}, 1, 7},
      {"cut then next line", 6, 2, {{1, "abcdefgh"}}, {"abcdef", ""}, 2, 1},
      {"wrap at any character", 4, 4, {{2, "abcdefghij"}}, {"abcd", "efgh", "ij", ""}, 4, 1},
      {"wrap, staying after the text", 4, 3, {{-2, "abcdef"}}, {"abcd", "ef", ""}, 2, 3},
      {"wrap that fits keeps the column", 10, 3, {{-1, "ab"}, {2, "cd"}}, {"abcd", "", ""}, 2, 3},
      {"wrap at a blank", 6, 4, {{3, "abc def ghi"}}, {"abc", "def", "ghi", ""}, 4, 1},
      {"only the first width characters are searched", 7, 3, {{3, "ab cdef gh"}}, {"ab", "cdef gh", ""}, 3, 1},
      {"a word without blank is cut", 4, 3, {{-3, "abcdefg"}}, {"abcd", "efg", ""}, 2, 4},
      {"blanks after the cut are dropped", 4, 3, {{-3, "abc    de"}}, {"abc", "de", ""}, 2, 3},
      {"centred", 40, 2, {{4, "0123456789"}}, {"              0123456789", ""}, 2, 1},
      {"centred, half to the even column", 40, 2, {{4, "012345678"}}, {"               012345678", ""}, 2, 1},
      {"centred text too wide is cut", 40, 2, {{4, std::string(45, 'x')}}, {std::string(40, 'x'), ""}, 2, 1},
      {"unknown mode prints nothing", 10, 2, {{5, "abc"}, {-4, "abc"}, {0, "abc"}}, {"", ""}, 1, 1},
  };
  for (const Case& k : cases) {
    // From column 21 the second centred text would start on 35.5: the even
    // column 36 is the window's 16th.
    Open(1, 5, 21, 5 + k.height - 1, 21 + k.width - 1);
    for (const Step& s : k.steps) PrintInWindow(s.mode, s.text);
    for (int r = 1; r <= k.height; ++r) {
      std::string row = Inner(r);
      // For a row of blanks the search returns npos, and npos + 1 is 0, so the whole row is
      // erased.
      row.erase(row.find_last_not_of(' ') + 1);
      EXPECT_EQ(row, k.rows[static_cast<std::size_t>(r - 1)]) << k.name << ", row " << r;
    }
    EXPECT_EQ(Windows()[1].CursorRow, k.cursorRow) << k.name;
    EXPECT_EQ(Windows()[1].CursorCol, k.cursorCol) << k.name;
    // Closing gives the next case a blank window with its cursor at 1, 1.
    CloseWindow(1);
  }
}

TEST_F(WindowsTest, PrintUsesTheTextColoursAndScrollingBlanksInTheFrameBackground) {
  OpenWindow(1, 5, 10, 6, 20, 14, 1, 0, 7, 15, 0, 0, 0, -1, 1, "");
  PrintInWindow(1, "ab");
  EXPECT_EQ(Attr(5, 10), 0x1E);
  EXPECT_EQ(Attr(5, 12), 0x70);
  SetWindowTextColor(7, 0);
  // The first print left the cursor on row 2, so "cd" is written there and the scroll then carries
  // it up to row 1.
  PrintInWindow(1, "cd");  // passes the last row: scrolls
  EXPECT_EQ(Cells(5, 10, 11), "cd");
  EXPECT_EQ(Attr(5, 10), 0x07);
  // The row scrolled in takes the frame's colours (0x70), not the text colours just set (0x07).
  EXPECT_EQ(GetCell(6, 10), (Cell{' ', 0x70}));
  EXPECT_EQ(Windows()[1].CursorRow, 2);
}

TEST_F(WindowsTest, SeparatorAndInnerBox) {
  Open(1, 5, 10, 12, 30);
  DrawWindowSeparator(3);
  // Window row 3 is screen row 5 + 3 - 1 = 7. The line spans the 21 inner columns and joins the
  // frame at columns 9 and 31.
  EXPECT_EQ(Cells(7, 9, 31), "\xC3" + std::string(21, '\xC4') + "\xB4");
  const auto before = AllCells();
  // The window has rows 1 to 8, so 0 and 9 lie just outside and draw nothing.
  DrawWindowSeparator(0);
  DrawWindowSeparator(9);
  EXPECT_EQ(AllCells(), before);
  SetWindowCursor(2, 3);
  PrintInWindow(-1, "in");
  // The box corners count within the window: columns 2 to 8 are screen columns 11 to 17.
  DrawBoxInWindow(1, 2, 4, 8);
  EXPECT_EQ(Cells(5, 11, 17), "\xDA\xC4\xC4\xC4\xC4\xC4\xBF");
  EXPECT_EQ(Cells(6, 11, 17), "\xB3in   \xB3");  // unfilled: the inside stays
  // A window without frame lines draws the separator across the frame.
  OpenWindow(2, 15, 10, 18, 20, 0, 7, 0, 7, 15, 0, 0, 0, -1, 0, "");
  DrawWindowSeparator(1);
  EXPECT_EQ(Cells(15, 9, 21), std::string(13, '\xC4'));
}

TEST_F(WindowsTest, OperationsWithoutAWindowDoNothing) {
  PrintInWindow(1, "text");
  SetWindowCursor(2, 2);
  DrawWindowSeparator(1);
  ScrollWindow(0);
  RemoveShadow();
  DrawShadow();
  EXPECT_EQ(AllCells(), background);
  EXPECT_EQ(CurrentWindowRecord(), nullptr);
}

}  // namespace
}  // namespace toolkit

namespace toolkit {
namespace {

TEST_F(WindowsTest, ShadowOverOtherWindowsSnapshot) {
  // On an even ground of dots every shadow and every misplaced cell stands out in the snapshot.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) platform::PutCell(r, c, {'.', 0x1F});
  OpenWindow(1, 3, 3, 9, 30, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "Left");
  PrintInWindow(3, "The first window, with text wrapped at blanks.");
  OpenWindow(2, 5, 40, 12, 76, 14, 1, 11, 1, 15, 0, 0, 0, -1, 2, "Right");
  PrintInWindow(1, "A double frame.");
  OpenWindow(3, 7, 20, 11, 50, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "On top");
  PrintInWindow(4, "Centred");
  DrawWindowSeparator(3);
  // Rows 2 to 14 take in the three frames, the top window's shadow on row 13, and row 14, where
  // window 2's shadow would lie if it were still drawn.
  testing::ExpectSnapshot("window_shadow_over_windows.txt", testing::Snapshot(2, 1, 14, 80));
}

}  // namespace
}  // namespace toolkit
