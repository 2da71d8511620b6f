#include "toolkit/dialog.h"

#include <gtest/gtest.h>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/screen.h"
#include "screen_snapshot.h"
#include "support/pty_terminal.h"
#include "toolkit/controls.h"
#include "toolkit/menu_bar.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace toolkit {
namespace {

using platform::ExtendedKey;
using testing::AllCells;
using testing::Attr;
using testing::Cells;
namespace scan = platform::scan;

constexpr std::uint8_t Body = 0x70, Inverse = 0x07;
const std::string Esc = "\x1B", Enter = "\r", Tab = "\t", Backspace = "\b";
const std::string Left = ExtendedKey(scan::Left), Right = ExtendedKey(scan::Right),
                  Delete = ExtendedKey(scan::Delete);

// The dialog window's inner area starts at row 8, column 20.
class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetMouseDriver();
    ResetMouse();
    console.SetPatience(30);
    testing::FillPattern();
    InitWindows();
    OpenWindow(1, 8, 20, 20, 70, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  }
  int Run(int button, int field, int kind, int decimalPos = 0) {
    RunDialog(button, field, kind, decimalPos);
    return GetDialogEvent(0);
  }
  void Push(const std::vector<std::string>& keys) {
    for (const auto& k : keys) console.PushKey(k);
  }

  platform::HeadlessConsole console;
};

TEST_F(DialogTest, FixedPointFieldJumpsOverThePoint) {
  OpenEditField(1, "000.0000", 2, 3, 0, 0, 8, 8);  // screen row 9, column 22
  Push({"1", "2", "3", Esc});
  EXPECT_EQ(Run(0, 1, 3, 4), 9);
  EXPECT_EQ(GetEditFieldText(1), "123.0000");
  EXPECT_EQ(platform::CursorCol(), 26);  // the first digit after the point
  EXPECT_EQ(Cells(9, 22, 29), "123.0000");
  EXPECT_EQ(Attr(9, 22), Inverse);

  Push({"1", "2", "3", Backspace, Esc});
  Run(0, 1, 3, 4);
  EXPECT_EQ(GetEditFieldText(1), "12 .0000");
  EXPECT_EQ(platform::CursorCol(), 24);

  const int bells = console.bells();
  Push({".", Right, Right, Left, Left, Left, Esc});  // "." off the point; Left stops at the first cell
  Run(0, 1, 3, 4);
  EXPECT_EQ(console.bells() - bells, 2);
  EXPECT_EQ(GetEditFieldText(1), "12 .0000");

  // With the point on the first cell the cursor starts on it: Delete leaves it
  // alone and "." steps past it.
  OpenEditField(2, ".000", 4, 3, 0, 0, 4, 4);
  Push({Delete, ".", "7", Esc});
  const int before = console.bells();
  Run(0, 2, 3, 1);
  EXPECT_EQ(console.bells(), before);
  EXPECT_EQ(GetEditFieldText(2), ".700");
}

// What each input kind makes of the keys typed into a field; every case ends
// with Esc, so the text is stored as edited.
TEST_F(DialogTest, InputKindFilters) {
  struct Case {
    int kind;
    std::string text;
    int length;
    std::vector<std::string> keys;
    std::string stored;
    int bells;
  };
  const std::vector<Case> cases = {
      {2, "", 4, {"b", "G", "1", "f"}, "B1F ", 1},
      {1, "", 4, {"1", "a", "(", ":", "!", "2"}, "12  ", 2},
      {1, "12", 4, {Backspace}, "12  ", 1},
      {1, "", 2, {Left, Right, Right}, "  ", 2},
      {4, "ABCDEFGH", 8, {Right, Right, "x"}, "ABXCDEFG", 0},
      {4, "ABCDEFGH", 8, {Right, Right, Right, Right, Right, Right, Right, "z"}, "ABCDEFGZ", 1},
      {4, "ABCDEFG", 8, {Right, Right, Right, Right, Right, Right, Right, "z"}, "ABCDEFGZ", 0},
      {4, "", 8, {"a", ".", ":", "\\", "~", "+", "\"", "?", "\xE9"}, "A.:\\~+  ", 0},
      {4, "ABCD", 6, {Right, Right, Backspace}, "ACD   ", 0},
      {4, "ABCD", 6, {Delete}, "BCD   ", 0},
      {5, "", 4, {"a", ".", "b"}, "AB  ", 1},
      {7, "", 4, {"a", "*", "+", ":", " ", "1"}, "A* 1", 1},
      {3, "", 3, {"1", "a", " "}, "1  ", 2},
      {0, "AB", 4, {"x", Left, Delete, Backspace, "+"}, "AB  ", 0},
      {6, "AB", 4, {"5"}, "", 1},
  };
  for (const Case& k : cases) {
    OpenEditField(1, k.text, 2, 3, 0, 0, k.length, k.length);
    Push(k.keys);
    console.PushKey(Esc);
    const int bells = console.bells();
    EXPECT_EQ(Run(0, 1, k.kind), 9) << k.kind << " " << k.text;
    EXPECT_EQ(GetEditFieldText(1), k.stored) << "kind " << k.kind << " from \"" << k.text << "\"";
    EXPECT_EQ(console.bells() - bells, k.bells) << "kind " << k.kind << " from \"" << k.text << "\"";
  }
}

TEST_F(DialogTest, EditModeEventsAndTheFieldsColours) {
  struct Case {
    std::string key;
    int event;
    bool inverse;  // the field stays drawn in inverse colours
  };
  const std::vector<Case> cases = {
      {Enter, 6, true},         {Esc, 9, true},
      {ExtendedKey(scan::F1), 30, true},   {ExtendedKey(scan::F10), 39, true},
      {ExtendedKey(103), 40, true},        {"\x10", 41, true},
      {"\x13", 42, true},                  {ExtendedKey(scan::Insert), 23, true},
      {ExtendedKey(scan::Home), 16, true}, {ExtendedKey(scan::End), 17, true},
      {ExtendedKey(scan::PgUp), 18, true}, {ExtendedKey(scan::PgDn), 19, true},
      {Tab, 7, false},                     {ExtendedKey(scan::ShiftTab), 8, false},
      {ExtendedKey(scan::Up), 10, false},  {ExtendedKey(scan::Down), 11, false},
      {" ", 14, true},  // digits only: Space is an event
  };
  OpenEditField(1, "42", 3, 5, 0, 0, 4, 4);  // screen row 10, column 24
  for (const Case& k : cases) {
    console.PushKey(k.key);
    EXPECT_EQ(Run(0, 1, 1), k.event) << k.event;
    EXPECT_EQ(Attr(10, 24), k.inverse ? Inverse : Body) << k.event;
    EXPECT_FALSE(platform::CursorVisible());
  }
}

TEST_F(DialogTest, FocusOnlyFieldReportsTheStepKeys) {
  OpenEditField(1, "ON", 3, 5, 0, 0, 4, 4);
  const std::vector<std::pair<std::string, int>> cases = {{" ", 14}, {"+", 21}, {"-", 22}, {Left, 12}, {Right, 13}};
  for (const auto& [key, event] : cases) {
    console.PushKey(key);
    EXPECT_EQ(Run(0, 1, 6), event);
    EXPECT_EQ(Attr(10, 24), Body);  // never drawn inverse
  }
  console.PushText("5");
  console.PushKey(Esc);
  const int bells = console.bells();
  EXPECT_EQ(Run(0, 1, 6), 9);
  EXPECT_EQ(console.bells() - bells, 1);
  EXPECT_EQ(Cells(10, 24, 25), "ON");
}

TEST_F(DialogTest, ButtonModeKeys) {
  OpenButton(1, 2, "OK", 12, 5, 0, 0, 1);
  const std::vector<std::pair<std::string, int>> cases = {
      {Enter, 6}, {Tab, 7}, {ExtendedKey(scan::ShiftTab), 8}, {Esc, 9}, {Left, 12}, {Right, 13},
      {"+", 21},  {"-", 22}, {ExtendedKey(scan::F4), 33}, {ExtendedKey(scan::PgDn), 19}};
  for (const auto& [key, event] : cases) {
    console.PushText("a ");  // a letter, and Space without input kind 1 or 6: ignored
    console.PushKey(key);
    EXPECT_EQ(Run(1, 0, 0), event);
  }
  console.PushText(" ");
  EXPECT_EQ(Run(1, 0, 1), 14);
  console.PushText(" ");
  EXPECT_EQ(Run(0, 0, 6), 14);
  // The text cursor stands on the button's second cell.
  console.PushKey(Esc);
  RunDialog(1, 0, 0, 0);
  EXPECT_EQ(platform::CursorRow(), 19);
  EXPECT_EQ(platform::CursorCol(), 25);
}

TEST_F(DialogTest, EventDataIsTakenOnce) {
  OpenButton(2, 1, "Cancel", 12, 10, 0, 0, 1);  // screen row 19, columns 29-38
  console.PushClick(19, 33);
  RunDialog(0, 0, 0, 0);
  EXPECT_EQ(GetDialogEvent(0), 1);
  EXPECT_EQ(GetDialogEvent(1), 2);
  EXPECT_EQ(GetDialogEvent(0), 1);
  EXPECT_EQ(GetDialogEvent(1), 0);
  EXPECT_EQ(GetDialogEvent(99), 0);
  // Without a window RunDialog returns at once and the old code stays.
  CloseWindow(0);
  RunDialog(1, 0, 0, 0);
  EXPECT_EQ(GetDialogEvent(0), 1);
}

TEST_F(DialogTest, MouseOnButtonsAreasScrollBarsAndFields) {
  OpenButton(1, 2, "OK", 12, 5, 0, 0, 1);       // row 19, columns 24-29
  OpenButton(2, 1, "Cancel", 12, 15, 0, 0, 1);  // row 19, columns 34-43
  OpenButton(3, 1, "", 2, 10, 4, 20, 4);        // rows 9-11, columns 29-39
  OpenButton(4, 1, "", 2, 40, 8, 40, 6);        // column 59, rows 9-15
  OpenEditField(5, "AB", 10, 3, 0, 0, 4, 4);    // row 17, columns 22-25

  // Pressed on OK, released over Cancel: Cancel is chosen, OK looks as before.
  console.PushMouse(19, 25, true);
  console.PushMouse(19, 36, true);
  console.PushMouse(19, 36, false);
  EXPECT_EQ(Run(1, 0, 0), 1);
  EXPECT_EQ(GetDialogEvent(1), 2);
  EXPECT_EQ(GetButtonState(1), 2);
  EXPECT_EQ(GetButtonState(2), 1);
  EXPECT_EQ(Attr(19, 24), 0x7F);

  // Released off every button: nothing happens.
  console.PushMouse(19, 25, true);
  console.PushMouse(14, 25, false);
  console.PushKey(Esc);
  EXPECT_EQ(Run(1, 0, 0), 9);
  EXPECT_EQ(GetButtonState(1), 2);

  console.PushClick(10, 31);
  EXPECT_EQ(Run(1, 0, 0), 1);
  EXPECT_EQ(GetDialogEvent(1), 3);
  EXPECT_EQ(GetDialogEvent(17), 2);
  EXPECT_EQ(GetDialogEvent(18), 3);

  for (auto [row, position] : {std::pair{9, -1}, {15, -2}, {12, 3}}) {
    console.PushClick(row, 59);
    EXPECT_EQ(Run(1, 0, 0), 1);
    EXPECT_EQ(GetDialogEvent(1), 4);
    EXPECT_EQ(GetDialogEvent(19), position) << row;
  }

  // A click on a field while another field is edited: the edited one goes
  // back to its own colours.
  OpenEditField(6, "CD", 9, 3, 0, 0, 4, 4);  // row 16
  console.PushClick(17, 23);
  EXPECT_EQ(Run(0, 6, 4), 2);
  EXPECT_EQ(GetDialogEvent(2), 5);
  EXPECT_EQ(Attr(16, 22), Body);
}

TEST_F(DialogTest, ModalWindowLeavesTheMenuBarAlone) {
  InitMenus();
  SetMenuEntry(1, 0, 1, "File", 1);
  SetMenuEntry(1, 1, 1, "Load", 1);
  LayoutMenuBar();
  DrawMenuBar();
  EnableMenuBar();
  const std::string bar = platform::ScreenRowText(1);
  console.PushAltKey('F');
  console.PushClick(1, 4);
  console.PushKey(Esc);
  EXPECT_EQ(Run(0, 0, 0), 9);
  EXPECT_EQ(platform::ScreenRowText(1), bar);
  EXPECT_EQ(QueryMenuChoice(2), 0);

  // Not modal: Alt+F and Enter choose the first item, a click in the window
  // beneath reports it.
  OpenWindow(2, 12, 40, 18, 75, 0, 7, 0, 7, 15, 0, 0, 0, 0, 1, "");
  console.PushAltKey('F');
  console.PushKey(Enter);
  EXPECT_EQ(Run(0, 0, 0), 20);
  EXPECT_EQ(QueryMenuChoice(0), 1);
  console.PushClick(9, 25);
  EXPECT_EQ(Run(0, 0, 0), 3);
  EXPECT_EQ(GetDialogEvent(3), 1);
}

TEST_F(DialogTest, DraggingAWindowAndItsCornerRestoresTheScreenOnClose) {
  CloseWindow(0);
  const auto background = AllCells();
  // Drag bar and resize corner: frame rows 9-16, columns 19-51.
  OpenWindow(2, 10, 20, 15, 50, 0, 7, 0, 7, 15, 1, 0, 1, 0, 1, "Move");
  PrintInWindow(1, "carried along");
  console.PushMouse(9, 30, true);
  console.PushMouse(11, 35, true);
  console.PushMouse(11, 35, false);
  EXPECT_EQ(Run(0, 0, 0), 15);
  const WindowRecord& w = Windows()[2];
  EXPECT_EQ(w.Row1, 12);
  EXPECT_EQ(w.Col1, 25);
  EXPECT_EQ(Cells(12, 25, 37), "carried along");
  EXPECT_EQ(Attr(13, 57), 0x08);  // the shadow came along

  console.PushMouse(18, 56, true);  // the resize corner
  console.PushMouse(20, 60, true);
  console.PushMouse(20, 60, false);
  EXPECT_EQ(Run(0, 0, 0), 5);
  EXPECT_EQ(w.Row2, 19);
  EXPECT_EQ(w.Col2, 59);
  EXPECT_EQ(Cells(20, 60, 60), "+");
  CloseWindow(2);
  EXPECT_EQ(AllCells(), background);
}

// A real terminal reports every move of the mouse, and the reports of a
// second of motion arrive together: a click among them still reaches the
// dialog, and so does a key behind them.
TEST(DialogOnTerminal, ClickAmongMouseMovesReachesTheDialog) {
  using testsupport::MouseMoveReport;
  testsupport::PtyTerminal pty;
  ASSERT_TRUE(pty.ok());
  ForgetMouseDriver();
  ResetMouse();
  InitWindows();
  OpenWindow(1, 8, 20, 20, 70, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  OpenButton(1, 2, "OK", 12, 5, 0, 0, 1);       // row 19, columns 24-29
  OpenButton(2, 1, "Cancel", 12, 15, 0, 0, 1);  // row 19, columns 34-43
  std::string moves, drags;
  for (int i = 0; i < 60; ++i) {
    moves += MouseMoveReport(1 + i % 25, 1 + i % 80);
    drags += testsupport::MouseDragReport(2 + i % 24, 1 + i % 80);
  }
  // Pressed on OK, dragged about, released on Cancel.
  pty.Type(moves + testsupport::MousePressReport(19, 25) + drags + testsupport::MouseReleaseReport(19, 36) + moves);
  RunDialog(1, 0, 0, 0);
  EXPECT_EQ(GetDialogEvent(0), 1);
  EXPECT_EQ(GetDialogEvent(1), 2);

  pty.Type(moves + "\x1b[27u" + moves);
  RunDialog(1, 0, 0, 0);
  EXPECT_EQ(GetDialogEvent(0), 9);
}

// Esc with the mouse moving on at once: the reports behind it don't take
// the Esc with them (Enter after them would end the dialog otherwise).
TEST(DialogOnTerminal, EscFollowedByMouseMovesReachesTheDialog) {
  testsupport::PtyTerminal pty;
  ASSERT_TRUE(pty.ok());
  ForgetMouseDriver();
  ResetMouse();
  InitWindows();
  OpenWindow(1, 8, 20, 20, 70, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  OpenButton(1, 2, "OK", 12, 5, 0, 0, 1);
  std::string moves;
  for (int i = 0; i < 20; ++i) moves += testsupport::MouseMoveReport(2 + i % 24, 1 + i % 80);
  pty.Type("\x1b" + moves + "\r");
  RunDialog(1, 0, 0, 0);
  EXPECT_EQ(GetDialogEvent(0), 9);
}

}  // namespace
}  // namespace toolkit
