/*
 * Checks the message boxes chosen by code, the wait box, and the helpers that find and move the
 * active button. A box is examined in one of two ways: without keys it stays open until the input
 * ends and is read from the screen, and with keys queued beforehand it closes and returns the
 * number of the button. The button helpers work on a plain window with three buttons and are
 * judged by the button states, 1 for normal and 2 for the default or pressed one.
 */
#include "main/message_boxes.h"

#include <string>
#include <vector>

#include "frame_fixture.h"
#include "toolkit/controls.h"

namespace mz::testing {
namespace {

using MessageBoxesTest = FrameTest;

struct MessageCase {
  int code;
  // Goes into the text of codes 3 and 7; the other codes are called with 0.
  int n;
  std::vector<std::string> shown;  // texts that stand on the screen while the box is open
  int buttonRow;                   // screen row of the buttons (the box's last inner row)
};

TEST_F(MessageBoxesTest, EveryCodedMessageShowsItsTextAndButtons) {
  const std::vector<MessageCase> cases = {
      {1, 0, {"No system available", "< OK >"}, 11},
      {2, 0, {"COM port is unavailable", "< Cancel >"}, 9},
      {3, 12, {"Invalid Group", "Group must be within the range [1..12]", "< Cancel >"}, 12},
      {3, 1, {"Group must be within the range [1..1]"}, 12},
      {4, 0, {"Out Of Memory", "< Cancel >"}, 12},
      {5, 0, {"Invalid Disconnect Code", "Code should only contain 0-9, *, #"}, 21},
      {6, 0, {"Delete this system ???", "< Yes >", "< No >"}, 11},
      {7, 3, {"Invalid Floating System", "Only 3 systems are now available"}, 20},
      {7, 12, {"Only 12 systems are now available"}, 20},
      {8, 0, {"Invalid FCC Code", "FCC Code must be within the", "range  [1-602,604-830]"}, 21},
      {9, 0, {"  At least one RX ID must be entered.", "     interconnect ID as the RX ID"}, 17},
      {10, 0, {"Delete this group ???", "< Yes >"}, 11},
      {11, 0, {"  ***** Deactivate the K7700 programmer *****", "   2. Turn On  the K7700 programmer.", "< Cancel >"}, 14},
      {12, 0, {"Invalid Floating Group", "< OK >"}, 19},
  };
  for (const MessageCase& c : cases) {
    SCOPED_TRACE("code " + std::to_string(c.code));
    // A console for each case starts its bell count at zero, so the count checked below belongs to
    // this message alone.
    platform::HeadlessConsole fresh;
    fresh.SetPatience(5);
    toolkit::InitWindows();
    EXPECT_TRUE(RunUntilInputEnds([&] { ShowMessageByCode(c.code, c.n); }));
    for (const std::string& text : c.shown) EXPECT_TRUE(ScreenHas(text)) << text;
    EXPECT_NE(Row(c.buttonRow).find("< "), std::string::npos) << Row(c.buttonRow);
    // Every code beeps first, except the programmer's instructions.
    EXPECT_EQ(fresh.bells(), c.code == 11 ? 0 : 1);
  }
}

TEST_F(MessageBoxesTest, ReturnsTheButtonChosenAndNothingForUnknownCodes) {
  PressEnter();
  EXPECT_EQ(ShowMessageByCode(6, 0), 1);
  // Tab moves from the first button to the second, so Enter returns 2 here.
  PressTab();
  PressEnter();
  EXPECT_EQ(ShowMessageByCode(10, 0), 2);
  PressEsc();  // Esc picks the button captioned "Cancel"
  EXPECT_EQ(ShowMessageByCode(11, 0), 2);

  const auto before = platform::ScreenText();
  // An unknown code still beeps, once per call, but opens no box and returns 0.
  const int bells = console.bells();
  EXPECT_EQ(ShowMessageByCode(0, 0), 0);
  EXPECT_EQ(ShowMessageByCode(13, 0), 0);
  EXPECT_EQ(console.bells(), bells + 2);
  EXPECT_EQ(platform::ScreenText(), before);
}

TEST_F(MessageBoxesTest, WaitBoxStaysOpenWithItsLinesCentred) {
  struct WidthCase {
    int width, col1, col2;
  };
  // The box reaches half the width plus 3 columns to each side of column 40: 24 gives 40 - 15 = 25
  // and 40 + 15 = 55, and 0 gives 37 and 43. An odd width loses its half, so 25 gives the same box
  // as 24.
  for (const WidthCase& w : {WidthCase{24, 25, 55}, WidthCase{25, 25, 55}, WidthCase{0, 37, 43}}) {
    SCOPED_TRACE(w.width);
    toolkit::InitWindows();
    State().WaitLine1 = "...Checking data...";
    State().WaitLine2 = "";
    State().WaitLine3 = "Please Wait   ";
    OpenWaitBox(w.width);
    const int handle = State().WaitBoxHandle;
    // The handle is used as an index below, so a wrong one ends the test. After InitWindows the
    // first window opened gets number 1.
    ASSERT_EQ(handle, 1);
    EXPECT_EQ(toolkit::GetCurrentWindow(), handle);
    const toolkit::WindowRecord& box = toolkit::Windows()[handle];
    EXPECT_EQ(box.Row1, 6);
    EXPECT_EQ(box.Row2, 12);
    EXPECT_EQ(box.Col1, w.col1);
    EXPECT_EQ(box.Col2, w.col2);
    EXPECT_EQ(State().Kbd, "Please Wait   ");
    // OpenWaitBox returns with the box open; closing it by its handle is left to the caller.
    toolkit::CloseWindow(handle);
  }
  // The lines sit on inner rows 2, 4 and 6, centred without their trailing
  // blanks.
  toolkit::InitWindows();
  // Uses the three lines set in the last pass of the loop above.
  OpenWaitBox(24);
  EXPECT_EQ(Text(7, 25, 31), std::string(5, ' ') + "...Checking data..." + std::string(7, ' '));
  EXPECT_EQ(Text(9, 25, 31), std::string(31, ' '));
  EXPECT_EQ(Text(11, 25, 31), std::string(9, ' ') + "Please Wait" + std::string(11, ' '));
}

class ButtonRowTest : public FrameTest {
 protected:
  ButtonRowTest() {
    toolkit::OpenWindow(1, 5, 10, 15, 70, 0, 7, 0, 7, 15, 0, 0, 0, -1, 1, "");
    toolkit::OpenButton(1, toolkit::ButtonNormal, "OK", 10, 2, 0, 0, 1);
    toolkit::OpenButton(2, toolkit::ButtonNormal, "Cancel", 10, 12, 0, 0, 1);
    toolkit::OpenButton(3, toolkit::ButtonNormal, "Help", 10, 24, 0, 0, 1);
  }
  static std::vector<int> States(int n) {
    std::vector<int> states;
    for (int i = 1; i <= n; ++i) states.push_back(toolkit::GetButtonState(i));
    return states;
  }
};

TEST_F(ButtonRowTest, FindPressedButtonReleasesTheFirstPressedOne) {
  toolkit::SetButtonState(2, toolkit::ButtonDefault);
  EXPECT_EQ(FindPressedButton(3), 2);
  EXPECT_EQ(States(3), (std::vector<int>{1, 1, 1}));
  // With no button pressed the result is one past the last, 3 + 1 = 4. A count of 0 or less looks
  // at no button and gives 1.
  EXPECT_EQ(FindPressedButton(3), 4);
  EXPECT_EQ(FindPressedButton(0), 1);
  EXPECT_EQ(FindPressedButton(-2), 1);
}

TEST_F(ButtonRowTest, TabWalksFromTheFieldAlongTheButtonsAndBack) {
  // Both variables are changed by the call, and one of them is 0 at a time: field and button go
  // from 1, 0 to 0, 1, then 0, 2 and back to 1, 0.
  int field = 1, button = 0;
  FocusNextButton(field, button, 2, 1, 1);
  EXPECT_EQ(field, 0);
  EXPECT_EQ(button, 1);
  EXPECT_EQ(States(2), (std::vector<int>{2, 1}));

  FocusNextButton(field, button, 2, 1, 1);
  EXPECT_EQ(button, 2);
  EXPECT_EQ(States(2), (std::vector<int>{1, 2}));

  FocusNextButton(field, button, 2, 1, 1);
  EXPECT_EQ(field, 1);
  EXPECT_EQ(button, 0);
  // Back in the field, the first button is again the one Enter acts on.
  EXPECT_EQ(States(2), (std::vector<int>{2, 1}));
}

}  // namespace
}  // namespace mz::testing
