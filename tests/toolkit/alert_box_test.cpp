#include "toolkit/alert_box.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "platform/clock.h"
#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/mouse_driver.h"
#include "platform/screen.h"
#include "screen_snapshot.h"
#include "toolkit/controls.h"
#include "toolkit/mouse.h"
#include "toolkit/windows.h"

namespace toolkit {
namespace {

using platform::Cell;
using platform::ExtendedKey;
using platform::GetCell;
using testing::AllCells;
using testing::Attr;
using testing::Cells;
namespace scan = platform::scan;

const std::string Esc = "\x1B", Enter = "\r", Tab = "\t", ShiftTab = ExtendedKey(scan::ShiftTab);
const std::string Up = ExtendedKey(scan::Up), Down = ExtendedKey(scan::Down), Home = ExtendedKey(scan::Home),
                  End = ExtendedKey(scan::End), PgUp = ExtendedKey(scan::PgUp), PgDn = ExtendedKey(scan::PgDn);

// A screen of dots in bright white on blue, where frames, text and shadows
// are easy to read in a snapshot.
void FillDots() {
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) platform::PutCell(r, c, {'.', 0x1F});
}

class DialogBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ForgetMouseDriver();
    ResetMouse();
    console.SetPatience(10);
    FillDots();
    InitWindows();
    background = AllCells();
  }
  void Push(const std::vector<std::string>& keys) {
    for (const auto& k : keys) console.PushKey(k);
  }
  // Shows the box and leaves it on the screen: the empty key script ends the
  // dialog loop inside.
  template <typename Show>
  void LeaveOpen(Show show) {
    EXPECT_THROW(show(), platform::ScriptExhausted);
  }
  static std::vector<std::string> Items(int count) {
    std::vector<std::string> items;
    for (int i = 1; i <= count; ++i) items.push_back("FILE" + std::to_string(i) + ".DAT");
    return items;
  }

  platform::HeadlessConsole console;
  std::vector<Cell> background;
};

TEST_F(DialogBoxTest, AlertBoxLayout) {
  LeaveOpen([] { ShowAlertBox(4, "First line|Second", 8, 18, 11, 62, "OK", "Cancel", ""); });
  // Inner width 45: gap 9, OK from inner column 10, Cancel from 25.
  EXPECT_EQ(Cells(11, 27, 32), "< OK >");
  EXPECT_EQ(Attr(11, 27), 0x7F);
  EXPECT_EQ(Cells(11, 42, 51), "< Cancel >");
  EXPECT_EQ(Attr(11, 42), 0x70);
  EXPECT_EQ(Cells(10, 17, 18), "\xC3\xC4");
  EXPECT_EQ(Cells(8, 35, 44), "First line");
  EXPECT_EQ(Cells(9, 37, 42), "Second");
  EXPECT_EQ(platform::CursorCol(), 28);  // on the focused button's second cell
}

TEST_F(DialogBoxTest, AlertBoxWithThreeButtonsSnapshot) {
  // Over a window of the program, so the shadow falls on it and on the dots.
  OpenWindow(1, 4, 6, 14, 50, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "Beneath");
  PrintInWindow(1, "A window underneath the alert box.");
  LeaveOpen([] { ShowAlertBox(4, "Data have been changed.|Save them first?", 8, 20, 12, 66, "Yes", "No", "Cancel"); });
  testing::ExpectSnapshot("alert_three_buttons.txt", testing::Snapshot(2, 1, 15, 70));
}

TEST_F(DialogBoxTest, AlertBoxChoices) {
  struct Case {
    std::vector<std::string> keys;
    std::vector<std::string> captions;
    int result;
  };
  const std::vector<Case> cases = {
      {{Esc}, {"OK", "Cancel", ""}, 2},
      {{Esc}, {"Yes", "No", "cancel"}, 3},
      {{Esc}, {"CANCEL", "Cancel", ""}, 2},
      {{Esc}, {"Yes", "No", ""}, 0},
      {{Enter}, {"Yes", "No", "Cancel"}, 1},
      {{Tab, Enter}, {"Yes", "No", "Cancel"}, 2},
      {{Tab, Tab, Tab, Enter}, {"Yes", "No", "Cancel"}, 1},
      {{ShiftTab, Enter}, {"Yes", "No", "Cancel"}, 3},
      {{ShiftTab, Enter}, {"Yes", "No", ""}, 2},
      {{"x", Tab, Enter}, {"", "No", "Cancel"}, 1},  // an empty caption1 leaves "OK" alone
      {{Tab, Enter}, {"Yes", "", "Cancel"}, 1},      // no button 2: no button 3 either
  };
  for (const Case& k : cases) {
    Push(k.keys);
    EXPECT_EQ(ShowAlertBox(1, "Question?", 8, 18, 11, 62, k.captions[0], k.captions[1], k.captions[2]), k.result)
        << k.captions[0] << "/" << k.captions[1] << "/" << k.captions[2] << " after " << k.keys.size() << " keys";
    EXPECT_EQ(AllCells(), background);
    EXPECT_EQ(GetCurrentWindow(), 0);
  }
  // The mouse: a click on the second button. Every hide of the pointer on
  // the way was matched by a show.
  ShowMousePointer();
  console.PushClick(11, 45);
  EXPECT_EQ(ShowAlertBox(4, "Question?", 8, 18, 11, 62, "OK", "Cancel", ""), 2);
  EXPECT_TRUE(platform::MousePointerVisible());
}

TEST_F(DialogBoxTest, AlertBoxThatCannotBeShownDrawsNothing) {
  // Too narrow for the buttons (3 + 9 + 13 = 25 cells needed), two rows high,
  // off the screen, and inside the screen but beyond the window limits.
  EXPECT_EQ(ShowAlertBox(4, "x", 8, 18, 11, 41, "OK", "Cancel", ""), 0);
  EXPECT_EQ(ShowAlertBox(4, "x", 8, 18, 9, 62, "OK", "", ""), 0);
  EXPECT_EQ(ShowAlertBox(4, "x", 1, 18, 9, 62, "OK", "", ""), 0);
  EXPECT_EQ(AllCells(), background);
  OpenWindow(1, 5, 5, 20, 70, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  const auto withWindow = AllCells();
  EXPECT_EQ(ShowAlertBox(4, "x", 2, 18, 9, 62, "OK", "", ""), 0);
  EXPECT_EQ(AllCells(), withWindow);
  EXPECT_EQ(ControlCount(), 0);
}

TEST_F(DialogBoxTest, ListBoxSnapshot) {
  const auto items = Items(15);
  Push({Down, Down});
  LeaveOpen([&] { ShowListBox(items, 15, 10); });  // width 10 is raised to 14
  testing::ExpectSnapshot("list_box.txt", testing::Snapshot(2, 20, 22, 60));
  EXPECT_EQ(Cells(3, 25, 25), "\xDA");  // frame columns 25 and 55
  EXPECT_EQ(Cells(3, 55, 55), "\xBF");
}

TEST_F(DialogBoxTest, ListBoxKeys) {
  struct Case {
    int count;
    std::vector<std::string> keys;
    int result;
  };
  const std::vector<Case> cases = {
      {5, {End, Enter}, 5},
      {5, {PgDn, Enter}, 5},
      {5, {Down, Down, Down, Down, Down, Down, Enter}, 5},
      {5, {Down, Up, Up, Enter}, 1},
      {40, {PgDn, Enter}, 13},
      {40, {PgDn, PgDn, PgDn, PgDn, Enter}, 40},
      {40, {End, Enter}, 40},
      {40, {End, Home, Enter}, 1},
      {40, {PgDn, Down, PgUp, Enter}, 2},
      {40, {PgDn, PgUp, PgUp, Enter}, 1},
      {40, {Esc}, 0},
      {40, {Down, Tab, Enter}, 2},
      {40, {Down, Tab, Tab, Enter}, 0},
      {40, {ShiftTab, ShiftTab, Enter}, 1},
      {40, {Tab, Down, Enter}, 1},  // the arrows move the list only while it has the focus
  };
  for (const Case& k : cases) {
    const auto items = Items(k.count);
    Push(k.keys);
    EXPECT_EQ(ShowListBox(items, k.count, 14), k.result) << k.count << " items, " << k.keys.size() << " keys";
    EXPECT_EQ(AllCells(), background);
  }
}

TEST_F(DialogBoxTest, ListBoxPagesAndThumb) {
  const auto items = Items(40);
  // Inner area rows 4-20 from column 26; the list from screen row 5, column
  // 33; the scroll bar in column 49, its track on rows 6-15.
  const auto thumbRow = [] {
    for (int r = 6; r <= 15; ++r)
      if (GetCell(r, 49).character == 219) return r - 5;
    return 0;
  };
  Push({PgDn});
  LeaveOpen([&] { ShowListBox(items, 40, 14); });
  EXPECT_EQ(Cells(5, 33, 42), "FILE13.DAT");
  EXPECT_EQ(Attr(5, 33), 0x07);
  EXPECT_EQ(Cells(16, 33, 42), "FILE24.DAT");

  InitWindows();
  Push({End});
  LeaveOpen([&] { ShowListBox(items, 40, 14); });
  EXPECT_EQ(Cells(5, 33, 42), "FILE29.DAT");
  EXPECT_EQ(Cells(16, 33, 42), "FILE40.DAT");
  EXPECT_EQ(Attr(16, 33), 0x07);
  EXPECT_EQ(thumbRow(), 10);

  InitWindows();
  Push(std::vector<std::string>(19, Down));
  LeaveOpen([&] { ShowListBox(items, 40, 14); });
  EXPECT_EQ(Cells(16, 33, 42), "FILE20.DAT");
  EXPECT_EQ(thumbRow(), 5);
}

TEST_F(DialogBoxTest, ListBoxMouse) {
  const auto items = Items(5);
  console.PushClick(11, 36);  // the list's row 7: only 5 items
  console.PushKey(Enter);
  EXPECT_EQ(ShowListBox(items, 5, 14), 5);

  const auto many = Items(40);
  console.PushClick(6, 49);   // the scroll bar's track, position 1... 
  console.PushClick(15, 49);  // ...and 10: the last item
  console.PushClick(5, 49);   // the up arrow
  console.PushClick(4, 34);   // the box's top edge: a line up as well
  console.PushKey(Enter);
  EXPECT_EQ(ShowListBox(many, 40, 14), 38);

  console.PushClick(17, 34);  // the bottom edge: a line down
  console.PushClick(16, 49);  // the down arrow
  console.PushClick(19, 44);  // Cancel
  EXPECT_EQ(ShowListBox(many, 40, 14), 0);
  console.PushClick(7, 33);
  console.PushClick(19, 33);  // OK
  EXPECT_EQ(ShowListBox(many, 40, 14), 3);
}

TEST_F(DialogBoxTest, ListBoxClosesEveryWindowAndRefusesAnEmptyList) {
  OpenWindow(2, 5, 5, 20, 70, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  OpenWindow(3, 6, 6, 10, 30, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
  const auto items = Items(3);
  console.PushKey(Esc);
  EXPECT_EQ(ShowListBox(items, 3, 14), 0);
  EXPECT_EQ(GetCurrentWindow(), 0);
  EXPECT_EQ(AllCells(), background);
  EXPECT_EQ(ShowListBox(items, 0, 14), 0);
  EXPECT_EQ(ShowListBox({}, 4, 14), 0);
  EXPECT_EQ(AllCells(), background);
}


// A console on the real clock: the button goes down on the list box's down
// arrow and comes up a second later, then Enter.
class HeldButtonConsole final : public platform::Console {
 public:
  void PollInput(std::deque<platform::InputEvent>& events) override {
    const auto now = platform::Clock::now();
    if (step_ == 0) {
      events.push_back(platform::MouseEvent{16, 49, true, false});
      pressedAt_ = now;
      step_ = 1;
    } else if (step_ == 1 && now - pressedAt_ >= std::chrono::seconds{1}) {
      events.push_back(platform::MouseEvent{16, 49, false, false});
      step_ = 2;
    } else if (step_ == 2) {
      events.push_back(platform::KeyEvent{Enter});
      step_ = 3;
    }
  }
  void WaitForInput(std::chrono::milliseconds timeout, const std::vector<int>&) override {
    std::this_thread::sleep_for(std::min(timeout, std::chrono::milliseconds{5}));
  }
  void Present() override {}
  void Bell() override {}
  bool MouseAvailable() const override { return true; }

 private:
  int step_ = 0;
  platform::Clock::time_point pressedAt_{};
};

TEST(ListBoxHeldArrow, RepeatsAtAReadablePace) {
  HeldButtonConsole console;
  platform::SetActiveConsole(&console);
  platform::ResetConsoleState();
  ForgetMouseDriver();
  ResetMouse();
  std::vector<std::string> items;
  for (int i = 1; i <= 40; ++i) items.push_back("FILE" + std::to_string(i) + ".DAT");
  const int chosen = ShowListBox(items, 40, 14);
  platform::SetActiveConsole(nullptr);
  // One line at once, then a repeat after 400 ms and every 80 ms: about 9
  // lines in the second, never the whole list at the speed of the loop.
  EXPECT_GE(chosen, 4);
  EXPECT_LE(chosen, 16);
}

}  // namespace
}  // namespace toolkit
