/*
 * Opens buttons, scroll bars and edit fields on a headless console and compares the screen cells,
 * colours and states that result. Each test starts with window 1 open, and positions count from 1
 * inside the current window: row r, column c of window 1 is screen row 7 + r, column 19 + c.
 * Handles are looked up in the current window as well, so opening or closing a window changes
 * which control a handle means.
 */
#include "toolkit/controls.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/screen.h"
#include "screen_snapshot.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace toolkit {
namespace {

using platform::Cell;
using platform::GetCell;
using testing::AllCells;
using testing::Attr;
using testing::Cells;

// Background in the high four bits, foreground in the low four: Body is the window's colour 0 on
// 7, Lit is 15 on 7 and Inverse is 7 on 0.
constexpr std::uint8_t Body = 0x70, Lit = 0x7F, Inverse = 0x07;

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetMouseDriver();
    testing::FillPattern();
    InitWindows();
    // Inner area from row 8, column 20.
    OpenWindow(1, 8, 20, 20, 70, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  }
  platform::HeadlessConsole console;
};

TEST_F(ControlsTest, PushButtonStatesAndClose) {
  // The last argument selects the kind of control, here 1 for a push button. Its state shows in
  // the two brackets: 1 plain, 2 lit, 3 inverse. The cells between them keep the body colour when
  // it is lit.
  OpenButton(1, 2, "OK", 5, 10, 0, 0, 1);
  EXPECT_EQ(Cells(12, 29, 34), "< OK >");
  EXPECT_EQ(Attr(12, 29), Lit);
  EXPECT_EQ(Attr(12, 34), Lit);
  EXPECT_EQ(Attr(12, 30), Body);
  EXPECT_EQ(Attr(12, 31), Body);
  SetButtonState(1, 3);
  EXPECT_EQ(Attr(12, 29), Inverse);
  EXPECT_EQ(Attr(12, 34), Inverse);
  SetButtonState(1, 1);
  EXPECT_EQ(Attr(12, 29), Body);
  SetButtonState(1, 4);  // not a push button state: unchanged, redrawn
  EXPECT_EQ(GetButtonState(1), 1);
  ToggleButton(1);
  EXPECT_EQ(GetButtonState(1), 2);
  EXPECT_EQ(Attr(12, 29), Lit);
  CloseButton(1);
  for (int c = 29; c <= 34; ++c) EXPECT_EQ(GetCell(12, c), (Cell{' ', Body})) << c;
  // State 0 means that no such button exists.
  EXPECT_EQ(GetButtonState(1), 0);
  EXPECT_EQ(ControlCount(), 0);
}

TEST_F(ControlsTest, CheckBoxAndOptionButton) {
  // Kind 2 is a check box and kind 3 an option button. For both, state 1 is off and 2 is on, so
  // toggling swaps them.
  OpenButton(1, 1, "Scan", 2, 3, 0, 0, 2);
  OpenButton(2, 2, "Busy", 3, 3, 0, 0, 3);
  EXPECT_EQ(Cells(9, 22, 29), "[ ] Scan");
  EXPECT_EQ(Cells(10, 22, 29), "(\x04) Busy");
  ToggleButton(1);
  ToggleButton(2);
  EXPECT_EQ(Cells(9, 22, 29), "[X] Scan");
  EXPECT_EQ(Cells(10, 22, 29), "( ) Busy");
  SetButtonState(1, 3);  // beyond a check box's states
  EXPECT_EQ(GetButtonState(1), 2);
}

TEST_F(ControlsTest, HandlesBelongToTheirWindow) {
  OpenButton(1, 2, "First", 1, 1, 0, 0, 1);
  OpenWindow(2, 12, 30, 16, 60, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  OpenButton(1, 1, "Second", 1, 1, 0, 0, 1);
  EXPECT_EQ(GetButtonState(1), 1);
  // Handle 1 now exists in both windows. The state just read was Second's, and its slot is 2
  // because First still occupies slot 1.
  EXPECT_EQ(FindButtonSlot(1), 2);
  EXPECT_EQ(ControlCount(), 2);
  CloseWindow(2);  // takes its own controls with it
  EXPECT_EQ(ControlCount(), 1);
  // Window 1 is current again, so handle 1 means First, still in the state 2 it was opened with.
  EXPECT_EQ(GetButtonState(1), 2);
  // Reopening a handle in the same window replaces it.
  OpenButton(1, 1, "Again", 1, 1, 0, 0, 1);
  EXPECT_EQ(ControlCount(), 1);
  EXPECT_EQ(Cells(8, 20, 28), "< Again >");
}

// A scroll bar's state is its thumb position, drawn on screen row 9 + state between the arrows on
// rows 9 and 20, so 5 lands on row 14. Values off the track are clamped: 0 becomes 1, while 15 and
// 40 become 10.
TEST_F(ControlsTest, VerticalScrollBarKeepsTheThumbOnTheTrack) {
  OpenButton(1, 0, "", 2, 5, 13, 5, 6);  // 10 thumb positions, rows 10-19 on screen
  EXPECT_EQ(GetButtonState(1), 1);
  EXPECT_EQ(GetCell(9, 24), (Cell{24, Body}));
  EXPECT_EQ(GetCell(10, 24), (Cell{219, Body}));
  EXPECT_EQ(GetCell(11, 24), (Cell{176, Body}));
  EXPECT_EQ(GetCell(20, 24), (Cell{25, Body}));
  OpenButton(1, 15, "", 2, 5, 13, 5, 6);
  EXPECT_EQ(GetButtonState(1), 10);
  EXPECT_EQ(GetCell(19, 24).character, 219);
  EXPECT_EQ(GetCell(10, 24).character, 176);
  SetButtonState(1, 5);
  EXPECT_EQ(GetCell(14, 24).character, 219);
  EXPECT_EQ(GetCell(19, 24).character, 176);
  SetButtonState(1, 40);  // kept on the track
  EXPECT_EQ(GetButtonState(1), 10);
  CloseButton(1);
  for (int r = 9; r <= 20; ++r) EXPECT_EQ(GetCell(r, 24), (Cell{' ', Body})) << r;
}

TEST_F(ControlsTest, HorizontalScrollBarAndAreas) {
  const auto before = AllCells();
  OpenButton(7, 4, "", 3, 2, 3, 2, 4);
  OpenButton(8, 4, "", 3, 2, 3, 2, 5);
  EXPECT_EQ(AllCells(), before);  // areas are never drawn
  // Eight cells, columns 21 to 28: an arrow at each end and six track positions between them.
  // State 3 puts the thumb in column 21 + 3 = 24.
  OpenButton(1, 3, "", 2, 2, 2, 9, 7);
  EXPECT_EQ(Cells(9, 21, 28), "\x1B\xB0\xB0\xDB\xB0\xB0\xB0\x1A");
  // Handle 0 closes all the controls opened here, the two undrawn areas included, which is why the
  // count falls to 0.
  CloseButton(0);
  EXPECT_EQ(Cells(9, 21, 28), std::string(8, ' '));
  EXPECT_EQ(ControlCount(), 0);
}

TEST_F(ControlsTest, EditFieldsShowPaddedTextAndReplaceByHandle) {
  OpenEditField(1, "ABC", 3, 5, 0, 0, 8, 8);
  EXPECT_EQ(Cells(10, 24, 31), "ABC     ");
  EXPECT_EQ(Attr(10, 24), Body);  // fore and back 0: the frame colours
  EXPECT_EQ(GetEditFieldText(1), "ABC");
  EXPECT_TRUE(platform::CursorVisible());
  EXPECT_EQ(platform::CursorCol(), 24);
  OpenEditField(1, "LONGER TEXT", 3, 5, 14, 1, 6, 6);
  EXPECT_EQ(EditFieldCount(), 1);
  EXPECT_EQ(Cells(10, 24, 31), "LONGER  ");  // the old field's cells were blanked
  // Explicit colours 14 on 1 give 1 * 16 + 14 = 0x1E.
  EXPECT_EQ(Attr(10, 24), 0x1E);
  // The six cells limit only what is displayed; the stored text keeps all 11 characters. An
  // unknown handle reads as an empty string.
  EXPECT_EQ(GetEditFieldText(1), "LONGER TEXT");
  EXPECT_EQ(GetEditFieldText(2), "");
  CloseEditField(1);
  EXPECT_EQ(Cells(10, 24, 29), std::string(6, ' '));
  EXPECT_EQ(EditFieldCount(), 0);
}

TEST_F(ControlsTest, ResizableWindowsTakeOnlyScrollBars) {
  OpenWindow(2, 12, 30, 16, 60, 0, 7, 0, 7, 15, 0, 0, 1, -1, 1, "");
  // The refusal is printed at the text cursor, so the cursor is first put in a known place.
  // Columns 31 to 80 hold 50 characters, which is why the text compared below stops at "can be".
  platform::Locate(14, 31);
  OpenEditField(1, "X", 1, 1, 0, 0, 4, 4);
  EXPECT_EQ(EditFieldCount(), 0);
  EXPECT_EQ(Cells(14, 31, 80), "EditField cannot be opened on a window that can be");
  OpenButton(1, 1, "OK", 1, 1, 0, 0, 1);
  EXPECT_EQ(ControlCount(), 0);
  // Kind 6, a vertical scroll bar, is accepted where the push button was refused.
  OpenButton(2, 1, "", 1, 5, 4, 5, 6);
  EXPECT_EQ(ControlCount(), 1);
}

}  // namespace
}  // namespace toolkit
